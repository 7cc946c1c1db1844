#pragma once
// A record of one exchange with a timer: every frame and block sent, every
// read with the bytes it brought, each with its time since the exchange
// began. It is kept beside the data of a transfer that was cut off, so a
// failure can be looked into after the fact.
//
// LoggedLink puts the record in the path of an exchange: it passes every
// call on to the real link and notes what went over it.
#include <string>
#include <vector>

#include "device/clock.h"
#include "device/usb_link.h"

namespace pitdesk::device {

class ProtocolLog {
 public:
  explicit ProtocolLog(Clock& clock);
  // One line: milliseconds since the start, then the text.
  void note(const std::string& text);
  void sent(std::span<const std::uint8_t> bytes, SiStatus status);
  void read(std::uint32_t count, SiStatus status);
  // The whole record, one line each, LF-terminated.
  std::string text() const;

 private:
  Clock& clock_;
  Clock::TimePoint start_;
  std::vector<std::string> lines_;
};

class LoggedLink final : public UsbLink {
 public:
  LoggedLink(UsbLink& link, ProtocolLog& log) : link_(link), log_(log) {}

  SiStatus SI_GetNumDevices(std::uint32_t& count) override;
  SiStatus SI_GetProductString(std::uint32_t device, std::span<char> buffer, ProductString which) override;
  SiStatus SI_Open(std::uint32_t device, DeviceHandle& handle) override;
  SiStatus SI_Close(DeviceHandle handle) override;
  SiStatus SI_SetBaudRate(DeviceHandle handle, std::uint32_t baud) override;
  SiStatus SI_SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
  SiStatus SI_FlushBuffers(DeviceHandle handle, std::uint8_t transmit, std::uint8_t receive) override;
  SiStatus SI_Write(DeviceHandle handle, std::span<const std::uint8_t> bytes, std::uint32_t& written) override;
  SiStatus SI_Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& read) override;
  SiStatus SI_CheckRXQueue(DeviceHandle handle, std::uint32_t& waiting, std::uint32_t& queueStatus) override;

 private:
  UsbLink& link_;
  ProtocolLog& log_;
};

}  // namespace pitdesk::device
