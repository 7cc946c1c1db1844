/*
 * Gives bounds-checked byte, word and text access to the timer's memory image, and turns stored
 * seconds and day numbers into clock times and calendar dates. Every read goes through ReadByte
 * and every write through WriteByte, so the word and text helpers share their rule: offsets past
 * the buffer read as zero, and writes there are dropped. A date is found by shifting a timer day
 * number by the day number of 30 December 1899. That shift is then added to that date's count of
 * days from 1970-01-01.
 */
#include "session/image.h"

#include <algorithm>

namespace pitdesk {

std::uint8_t ReadByte(const ImageBuffer& image, std::size_t offset) {
  return offset < image.size() ? image[offset] : 0;
}

// Built from two ReadByte calls, so a word that starts at the last index gets zero as its high
// byte; the bytes 0x34 then 0x12 give 0x1234.
std::uint16_t ReadWordLE(const ImageBuffer& image, std::size_t offset) {
  return static_cast<std::uint16_t>(ReadByte(image, offset) | (ReadByte(image, offset + 1) << 8));
}

std::uint16_t ReadWordBE(const ImageBuffer& image, std::size_t offset) {
  return static_cast<std::uint16_t>((ReadByte(image, offset) << 8) | ReadByte(image, offset + 1));
}

namespace {
void WriteByte(ImageBuffer& image, std::size_t offset, std::uint8_t value) {
  if (offset < image.size()) image[offset] = value;
}
}  // namespace

// Each byte is written on its own, so a word that straddles the buffer's end keeps its low byte
// and loses the high one.
void WriteWordLE(ImageBuffer& image, std::size_t offset, std::uint16_t value) {
  WriteByte(image, offset, static_cast<std::uint8_t>(value & 0xFF));
  WriteByte(image, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

void WriteWordBE(ImageBuffer& image, std::size_t offset, std::uint16_t value) {
  WriteByte(image, offset, static_cast<std::uint8_t>(value >> 8));
  WriteByte(image, offset + 1, static_cast<std::uint8_t>(value & 0xFF));
}

std::size_t ReadImageText(const ImageBuffer& image, std::size_t offset, std::uint16_t maxLength,
                          char* out) {
  // The text is returned only when some byte up to and including the one
  // that ended it differs from the first: an erased field (all one value,
  // typically 0xFF, even past its end) reads as empty.
  const std::uint8_t first = ReadByte(image, offset);
  std::uint8_t current = first;
  std::size_t count = 0;
  bool differs = false;
  // For example, the bytes 'A', 'B', 0 give count 2, and 'B' sets differs. A lone 'A' followed by
  // a zero also counts, because the zero differs. An erased 0xFF field with maxLength 3 stops at
  // the length with every byte equal and returns 0.
  while (current != 0 && count < maxLength) {
    out[count] = static_cast<char>(current);
    ++count;
    current = ReadByte(image, offset + count);
    if (current != first) differs = true;
  }
  return differs ? count : 0;
}

std::string ReadImageText(const ImageBuffer& image, std::size_t offset, std::uint16_t maxLength) {
  // Sized to maxLength first so that the buffer overload may write that many bytes, then shrunk to
  // the length it reports.
  std::string text(maxLength, '\0');
  text.resize(ReadImageText(image, offset, maxLength, text.data()));
  return text;
}

void WriteImageText(ImageBuffer& image, std::string_view bytes, std::size_t offset,
                    std::uint16_t maxLength) {
  // A text longer than maxLength is cut, not rejected, and the terminating zero is still written.
  const std::size_t n = std::min<std::size_t>(bytes.size(), maxLength);
  for (std::size_t i = 0; i < n; ++i) WriteByte(image, offset + i, static_cast<std::uint8_t>(bytes[i]));
  WriteByte(image, offset + n, 0);
}

// For example, 3725 seconds splits into 1 hour, 2 minutes and 5 seconds.
ClockTime SplitSeconds(std::uint32_t seconds) {
  return {static_cast<std::uint8_t>(seconds / 3600), static_cast<std::uint8_t>((seconds % 3600) / 60),
          static_cast<std::uint8_t>(seconds % 60)};
}

namespace {

// Days from 1970-01-01 to the given proleptic Gregorian date, and back
// (Howard Hinnant's algorithms).
constexpr long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

CalendarDate CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr std::uint32_t kDayNumberOf18991230 = 693948;
constexpr std::uint32_t kFirstValidDayNumber = 355;  // 1 January of year 1
constexpr long kEpoch18991230 = DaysFromCivil(1899, 12, 30);

}  // namespace

CalendarDate DateFromDayNumber(std::uint32_t dayNumber) {
  // Below the first valid day number, the zeroed CalendarDate is returned instead of a date before
  // year 1.
  if (dayNumber < kFirstValidDayNumber) return {};
  // For example, 693949 is one day after the epoch and gives 31 December 1899.
  const long days = static_cast<long>(dayNumber) - static_cast<long>(kDayNumberOf18991230);
  return CivilFromDays(kEpoch18991230 + days);
}

std::uint32_t DayNumberOf(int year, int month, int day) {
  const long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch18991230;
  return static_cast<std::uint32_t>(static_cast<long>(kDayNumberOf18991230) + days);
}

}  // namespace pitdesk
