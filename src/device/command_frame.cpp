/*
 * Builds, parses and sends the timers' 8-byte command frames and fills the clock set's two frames.
 * BuildFrame and ParseFrame mirror each other: each writes or checks the two marks, the code with
 * its complement, and two big-endian arguments. SendCommand builds a frame and writes it in one
 * call.
 */
#include "device/command_frame.h"

namespace pitdesk::device {

CommandFrame BuildFrame(std::uint8_t code, std::uint16_t argument1, std::uint16_t argument2) {
  // For CmdSetDate (21) with year 2006 the bytes start 78 87 15 EA 07 D6.
  return {kFrameMark0,
          kFrameMark1,
          code,
          static_cast<std::uint8_t>(0xFF - code),
          static_cast<std::uint8_t>(argument1 >> 8),
          static_cast<std::uint8_t>(argument1 & 0xFF),
          static_cast<std::uint8_t>(argument2 >> 8),
          static_cast<std::uint8_t>(argument2 & 0xFF)};
}

std::optional<FrameContent> ParseFrame(std::span<const std::uint8_t> bytes) {
  // A frame whose complement byte does not match its code is rejected like one of the wrong size.
  if (bytes.size() != kFrameSize || bytes[0] != kFrameMark0 || bytes[1] != kFrameMark1 ||
      bytes[3] != static_cast<std::uint8_t>(0xFF - bytes[2]))
    return std::nullopt;
  return FrameContent{bytes[2], static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]),
                      static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7])};
}

SiStatus SendCommand(UsbLink& link, DeviceHandle handle, std::uint8_t code,
                     std::uint16_t argument1, std::uint16_t argument2) {
  const CommandFrame frame = BuildFrame(code, argument1, argument2);
  std::uint32_t written = 0;
  return link.SI_Write(handle, frame, written);
}

FrameContent DateFrameContent(const LocalDateTime& t) {
  return {CmdSetDate, static_cast<std::uint16_t>(t.year),
          static_cast<std::uint16_t>(t.day * 256 + t.month)};
}

FrameContent TimeFrameContent(const LocalDateTime& t) {
  // Hour alone in the first argument; second in the high byte of the second argument and minute in
  // its low byte.
  return {CmdSetTime, static_cast<std::uint16_t>(t.hour),
          static_cast<std::uint16_t>(t.second * 256 + t.minute)};
}

}  // namespace pitdesk::device
