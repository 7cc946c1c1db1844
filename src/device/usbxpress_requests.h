#pragma once
// Vendor requests of the two kinds of USBXpress device: an MCU running the
// USBXpress firmware (the timers), and a CP210x bridge in USBXpress mode. A
// device stalls the other kind's requests. Shared by the libusb link and the
// emulated timer that answers it.
#include <cstdint>

namespace pitdesk::device::usbxpress {

// bmRequestType 0x40: vendor request, host to device, device recipient.
inline constexpr std::uint8_t kVendorOut = 0x40;
inline constexpr std::uint8_t kMcuRequest = 0x02;
inline constexpr std::uint16_t kMcuOpen = 0x0002;
inline constexpr std::uint16_t kMcuClose = 0x0004;
inline constexpr std::uint16_t kMcuPurge = 0x0001;
inline constexpr std::uint8_t kCp210xEnable = 0x00;
inline constexpr std::uint16_t kCp210xUartOn = 0xFFFF;
inline constexpr std::uint16_t kCp210xUartOff = 0x0000;
inline constexpr std::uint8_t kCp210xPurge = 0x12;
inline constexpr std::uint16_t kCp210xPurgeBoth = 0x000C;
inline constexpr std::uint8_t kCp210xSetBaud = 0x1E;

}  // namespace pitdesk::device::usbxpress
