#pragma once
// The operations the program needs from a USB link to a timer. They follow
// the USBXpress device library the timers were built for: device index 0,
// one open link at a time, status 0 for success. Two implementations sit
// behind it: LibusbLink for real timers and SimulatedTimer.
#include <cstdint>
#include <span>

namespace pitdesk::device {

using SiStatus = int;
inline constexpr SiStatus SI_SUCCESS = 0x00;
inline constexpr SiStatus SI_INVALID_HANDLE = 0x01;
inline constexpr SiStatus SI_READ_ERROR = 0x02;
inline constexpr SiStatus SI_WRITE_ERROR = 0x04;
inline constexpr SiStatus SI_INVALID_PARAMETER = 0x11;
inline constexpr SiStatus SI_GLOBAL_DATA_ERROR = 0x06;
inline constexpr SiStatus SI_DEVICE_NOT_FOUND = 0xFF;

// A link handle, valid between SI_Open and SI_Close.
using DeviceHandle = int;
inline constexpr DeviceHandle kNoHandle = -1;

// What SI_GetProductString returns.
enum class ProductString : std::uint8_t {
  SerialNumber = 0,  // the timers' identification: "9001" or "9002"
  Description = 1,
  LinkName = 2,
  VendorId = 3,      // hex text
  ProductId = 4,     // hex text
};

inline constexpr std::size_t kProductStringSize = 256;
inline constexpr std::uint32_t kTimerBaudRate = 921600;

// SI_CheckRXQueue's queue status.
inline constexpr std::uint32_t SI_RX_EMPTY = 0x00;
inline constexpr std::uint32_t SI_RX_OVERRUN = 0x01;
inline constexpr std::uint32_t SI_RX_READY = 0x02;

class UsbLink {
 public:
  virtual ~UsbLink() = default;

  // The number of attached timers. A count of zero comes back as
  // SI_DEVICE_NOT_FOUND, the way the device library reports it.
  virtual SiStatus SI_GetNumDevices(std::uint32_t& count) = 0;
  // Writes a zero-terminated text into `buffer` (at most its size - 1 bytes).
  virtual SiStatus SI_GetProductString(std::uint32_t device, std::span<char> buffer,
                                       ProductString which) = 0;
  virtual SiStatus SI_Open(std::uint32_t device, DeviceHandle& handle) = 0;
  virtual SiStatus SI_Close(DeviceHandle handle) = 0;
  virtual SiStatus SI_SetBaudRate(DeviceHandle handle, std::uint32_t baud) = 0;
  // Global, in milliseconds. The read timeout bounds each later SI_Read.
  virtual SiStatus SI_SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) = 0;
  // Nonzero arguments flush the transmit and the receive side.
  virtual SiStatus SI_FlushBuffers(DeviceHandle handle, std::uint8_t transmit,
                                   std::uint8_t receive) = 0;
  virtual SiStatus SI_Write(DeviceHandle handle, std::span<const std::uint8_t> bytes,
                            std::uint32_t& written) = 0;
  // Returns at once with what is waiting (up to the buffer's size); when
  // nothing is waiting, waits up to the read timeout for the first bytes.
  // Status 0 with a count of 0 means nothing arrived in time; any other
  // status means the link failed (the timer is gone).
  virtual SiStatus SI_Read(DeviceHandle handle, std::span<std::uint8_t> buffer,
                           std::uint32_t& read) = 0;
  // The bytes waiting in the host-side buffer; no USB traffic.
  virtual SiStatus SI_CheckRXQueue(DeviceHandle handle, std::uint32_t& waiting,
                                   std::uint32_t& queueStatus) = 0;
};

// Closes an open link when it goes out of scope, so that every path of an
// exchange ends with the link closed.
class LinkCloser {
 public:
  LinkCloser(UsbLink& link, DeviceHandle handle) : link_(link), handle_(handle) {}
  ~LinkCloser() { link_.SI_Close(handle_); }
  LinkCloser(const LinkCloser&) = delete;
  LinkCloser& operator=(const LinkCloser&) = delete;

 private:
  UsbLink& link_;
  DeviceHandle handle_;
};

}  // namespace pitdesk::device
