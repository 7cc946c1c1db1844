/*
 * Reads the timer's serial-number string over the USB link and maps that text to a device model
 * and back. ReadIdentification's result feeds ModelOfIdentification, and IdentificationOf turns a
 * known model back into its text.
 */
#include "device/identification.h"

#include <array>
#include <cstring>

namespace pitdesk::device {

std::string ReadIdentification(UsbLink& link, std::uint32_t device) {
  std::array<char, kProductStringSize> buffer{};
  link.SI_GetProductString(device, buffer, ProductString::SerialNumber);
  buffer.back() = '\0';  // a misbehaving layer cannot make the text run past the buffer
  return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

DeviceModel ModelOfIdentification(std::string_view text) {
  if (text == kOrvaneIdentification) return DeviceModel::Orvane;
  if (text == kCelvoIdentification) return DeviceModel::Celvo;
  return DeviceModel::None;
}

std::string_view IdentificationOf(DeviceModel model) {
  switch (model) {
    case DeviceModel::Orvane: return kOrvaneIdentification;
    case DeviceModel::Celvo: return kCelvoIdentification;
    // Any other model, None included, gives an empty view.
    default: return {};
  }
}

}  // namespace pitdesk::device
