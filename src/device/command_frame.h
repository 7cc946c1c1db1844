#pragma once
// The 8-byte command frame through which every exchange with a timer begins:
// 78 87, the code, its complement, then two 16-bit arguments high byte first.
// No answer is read after a frame.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "device/clock.h"
#include "device/usb_link.h"

namespace pitdesk::device {

inline constexpr std::uint8_t CmdBegin = 0;        // first frame of a receive or upload
inline constexpr std::uint8_t CmdReadImage = 1;    // the timer answers with its image
inline constexpr std::uint8_t CmdWriteBlocks = 14; // start offset, number of 64-byte blocks
inline constexpr std::uint8_t CmdSetTime = 20;     // hour, second * 256 + minute
inline constexpr std::uint8_t CmdSetDate = 21;     // year, day * 256 + month

inline constexpr std::size_t kFrameSize = 8;
inline constexpr std::uint8_t kFrameMark0 = 0x78;
inline constexpr std::uint8_t kFrameMark1 = 0x87;

using CommandFrame = std::array<std::uint8_t, kFrameSize>;

struct FrameContent {
  std::uint8_t code = 0;
  std::uint16_t argument1 = 0;
  std::uint16_t argument2 = 0;
  bool operator==(const FrameContent&) const = default;
};

CommandFrame BuildFrame(std::uint8_t code, std::uint16_t argument1, std::uint16_t argument2);

// The frame's content when `bytes` is exactly one well-formed frame.
std::optional<FrameContent> ParseFrame(std::span<const std::uint8_t> bytes);

// Builds the frame and writes it to the open link in one 8-byte write.
// Returns the link's status; the exchanges do not act on it.
SiStatus SendCommand(UsbLink& link, DeviceHandle handle, std::uint8_t code,
                     std::uint16_t argument1, std::uint16_t argument2);

// The clock set's two frames for a local date and time.
FrameContent DateFrameContent(const LocalDateTime& t);
FrameContent TimeFrameContent(const LocalDateTime& t);

}  // namespace pitdesk::device
