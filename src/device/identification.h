#pragma once
// The identification text an attached timer gives in its serial-number
// string: "9001" is the Orvane, "9002" the Celvo.
#include <cstdint>
#include <string>
#include <string_view>

#include "device/usb_link.h"
#include "session/device_model.h"

namespace pitdesk::device {

inline constexpr std::string_view kOrvaneIdentification = "9001";
inline constexpr std::string_view kCelvoIdentification = "9002";

// The text up to the first zero byte of a zero-filled 256-byte buffer; the
// query's status is not looked at, so a failing query reads as "".
std::string ReadIdentification(UsbLink& link, std::uint32_t device = 0);

// Exact comparison; anything else is no known timer.
DeviceModel ModelOfIdentification(std::string_view text);
std::string_view IdentificationOf(DeviceModel model);

}  // namespace pitdesk::device
