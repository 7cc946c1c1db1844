#pragma once
// The timer's memory image and the small operations that read and write its
// fields. Offsets are indices into the buffer; a read outside the buffer
// yields zero bytes and a write outside it is dropped, so a damaged image can
// never make the program touch memory that is not the buffer's.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pitdesk {

constexpr std::size_t kImageBufferSize = 100001;
constexpr std::size_t kCelvoImageSize = 16384;
constexpr std::size_t kOrvaneImageSize = 32768;
constexpr std::size_t kSavedImageSize = 65536;

using ImageBuffer = std::array<std::uint8_t, kImageBufferSize>;

std::uint8_t ReadByte(const ImageBuffer& image, std::size_t offset);
// byte[offset] + 256 * byte[offset + 1]
std::uint16_t ReadWordLE(const ImageBuffer& image, std::size_t offset);
// 256 * byte[offset] + byte[offset + 1]
std::uint16_t ReadWordBE(const ImageBuffer& image, std::size_t offset);
void WriteWordLE(ImageBuffer& image, std::size_t offset, std::uint16_t value);
void WriteWordBE(ImageBuffer& image, std::size_t offset, std::uint16_t value);

// The raw Windows-1252 bytes of a text field of at most maxLength bytes. The
// text ends at the first zero byte or at maxLength. An erased field, whose
// bytes and the byte right after it all equal its first byte, reads as empty.
std::string ReadImageText(const ImageBuffer& image, std::size_t offset, std::uint16_t maxLength);
// The same into a caller's buffer of at least maxLength bytes; returns the
// text's length. Decoding uses this one so that it never allocates.
std::size_t ReadImageText(const ImageBuffer& image, std::size_t offset, std::uint16_t maxLength,
                          char* out);

// Copies at most maxLength bytes of `bytes` (Windows-1252) to offset and puts
// one zero byte right after them, which for a full-length text is the first
// byte after the field.
void WriteImageText(ImageBuffer& image, std::string_view bytes, std::size_t offset,
                    std::uint16_t maxLength);

struct ClockTime {
  std::uint8_t hours = 0;  // seconds div 3600, kept in a byte
  std::uint8_t minutes = 0;
  std::uint8_t seconds = 0;
};
ClockTime SplitSeconds(std::uint32_t seconds);

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};
// The timers count days so that day number 693948 is 30 December 1899. Day
// numbers of 354 or less fall before 1 January of year 1 and give 0/0/0.
CalendarDate DateFromDayNumber(std::uint32_t dayNumber);
// The day number of a date from 1 January of year 1 on.
std::uint32_t DayNumberOf(int year, int month, int day);

// Two 16-bit words combined the way the timers do it: second * 65535 + first.
constexpr std::uint32_t CombineWords(std::uint16_t first, std::uint16_t second) {
  return static_cast<std::uint32_t>(second) * 65535u + first;
}

}  // namespace pitdesk
