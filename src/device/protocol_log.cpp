/*
 * Keeps a timestamped text record of USB exchanges. LoggedLink passes each UsbLink call to an
 * inner link and hands its status and outputs back unchanged. Opens, closes, writes and reads also
 * add a line to the ProtocolLog; the other calls add none. Each line starts with the milliseconds
 * since the log was built, and text() joins the lines, each ending in a newline.
 */
#include "device/protocol_log.h"

#include <chrono>
#include <cstdio>

namespace pitdesk::device {

namespace {

// Empty for success, so a successful call's line carries no suffix; a status of 4 gives " (status
// 0x04)".
std::string StatusText(SiStatus status) {
  if (status == SI_SUCCESS) return {};
  char text[32];
  std::snprintf(text, sizeof text, " (status 0x%02X)", static_cast<unsigned>(status));
  return text;
}

}  // namespace

ProtocolLog::ProtocolLog(Clock& clock) : clock_(clock), start_(clock.now()) {}

void ProtocolLog::note(const std::string& text) {
  // duration_cast truncates, so 1234.9 ms after construction stamps "1234".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now() - start_).count();
  lines_.push_back(std::to_string(ms) + " " + text);
}

void ProtocolLog::sent(std::span<const std::uint8_t> bytes, SiStatus status) {
  std::string line = "sent";
  for (std::uint8_t b : bytes) {
    char hex[4];
    // Four chars hold the space, two hex digits and the terminator; sending {0x0A, 0xFF} logs
    // "sent 0A FF".
    std::snprintf(hex, sizeof hex, " %02X", b);
    line += hex;
  }
  note(line + StatusText(status));
}

void ProtocolLog::read(std::uint32_t count, SiStatus status) {
  note("read " + std::to_string(count) + " bytes" + StatusText(status));
}

std::string ProtocolLog::text() const {
  std::string out;
  for (const std::string& line : lines_) out += line + '\n';
  return out;
}

SiStatus LoggedLink::SI_GetNumDevices(std::uint32_t& count) { return link_.SI_GetNumDevices(count); }

SiStatus LoggedLink::SI_GetProductString(std::uint32_t device, std::span<char> buffer, ProductString which) {
  return link_.SI_GetProductString(device, buffer, which);
}

SiStatus LoggedLink::SI_Open(std::uint32_t device, DeviceHandle& handle) {
  const SiStatus s = link_.SI_Open(device, handle);
  log_.note("open" + StatusText(s));
  return s;
}

SiStatus LoggedLink::SI_Close(DeviceHandle handle) {
  const SiStatus s = link_.SI_Close(handle);
  log_.note("close" + StatusText(s));
  return s;
}

SiStatus LoggedLink::SI_SetBaudRate(DeviceHandle handle, std::uint32_t baud) {
  return link_.SI_SetBaudRate(handle, baud);
}

SiStatus LoggedLink::SI_SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
  return link_.SI_SetTimeouts(readMs, writeMs);
}

SiStatus LoggedLink::SI_FlushBuffers(DeviceHandle handle, std::uint8_t transmit, std::uint8_t receive) {
  return link_.SI_FlushBuffers(handle, transmit, receive);
}

SiStatus LoggedLink::SI_Write(DeviceHandle handle, std::span<const std::uint8_t> bytes, std::uint32_t& written) {
  const SiStatus s = link_.SI_Write(handle, bytes, written);
  // The whole requested span is logged, even when the write failed or moved fewer bytes.
  log_.sent(bytes, s);
  return s;
}

SiStatus LoggedLink::SI_Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& read) {
  const SiStatus s = link_.SI_Read(handle, buffer, read);
  // A failing read is logged as 0 bytes, whatever `read` holds.
  log_.read(s == SI_SUCCESS ? read : 0, s);
  return s;
}

SiStatus LoggedLink::SI_CheckRXQueue(DeviceHandle handle, std::uint32_t& waiting, std::uint32_t& queueStatus) {
  return link_.SI_CheckRXQueue(handle, waiting, queueStatus);
}

}  // namespace pitdesk::device
