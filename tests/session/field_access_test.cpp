/*
 * Checks the low-level image helpers: reading 16-bit words in both byte orders, reading and
 * writing zero-terminated text fields with a maximum length, turning stored words into a clock
 * time and a day number into a calendar date, and converting between Windows-1252 and UTF-8. Each
 * image test starts from the zeroed buffer that Blank returns, so every byte a test does not set
 * reads as zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "session/image.h"
#include "session/text_encoding.h"

namespace pitdesk {
namespace {

// The buffer is heap-allocated and zero-filled, so text that a test copies in ends at a zero byte,
// and reads past it see zero.
std::unique_ptr<ImageBuffer> Blank() {
  auto image = std::make_unique<ImageBuffer>();
  image->fill(0);
  return image;
}

TEST(FieldAccess, WordsInBothByteOrders) {
  auto image = Blank();
  (*image)[0x7F00] = 0x34;
  (*image)[0x7F01] = 0x12;
  // Little-endian takes the byte at 0x7F00 as the low byte, giving 0x34 + 0x12 * 256 = 0x1234.
  // Big-endian takes it as the high byte, giving 0x3412.
  EXPECT_EQ(ReadWordLE(*image, 0x7F00), 0x1234);
  EXPECT_EQ(ReadWordBE(*image, 0x7F00), 0x3412);
  // Reads that reach past the buffer see zero bytes instead of other memory.
  (*image)[kImageBufferSize - 1] = 0xAB;
  // At the last byte, only one half of the word comes from the buffer. That byte is the low half
  // in little-endian (0x00AB) and the high half in big-endian (0xAB00).
  EXPECT_EQ(ReadWordLE(*image, kImageBufferSize - 1), 0x00AB);
  EXPECT_EQ(ReadWordBE(*image, kImageBufferSize - 1), 0xAB00);
  EXPECT_EQ(ReadWordLE(*image, kImageBufferSize + 10), 0);
}

// One parameter set for ReadTextTest. The name becomes the test's suffix through the lambda passed
// to INSTANTIATE_TEST_SUITE_P.
struct TextCase {
  const char* name;
  std::vector<std::uint8_t> field;  // bytes from the field's start
  std::string expected;
};

class ReadTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ReadTextTest, ReadsTheFieldAsTheTimerMeansIt) {
  auto image = Blank();
  const auto& c = GetParam();
  for (std::size_t i = 0; i < c.field.size(); ++i) (*image)[100 + i] = c.field[i];
  // With a maximum of 21, the expected results show reading stops at the first zero byte or after
  // 21 bytes.
  EXPECT_EQ(ReadImageText(*image, 100, 21), c.expected);
}

// Builds n copies of b followed by tail, for fields that fill or overrun the 21-byte maximum.
std::vector<std::uint8_t> Repeat(std::uint8_t b, int n, std::vector<std::uint8_t> tail = {}) {
  std::vector<std::uint8_t> v(n, b);
  v.insert(v.end(), tail.begin(), tail.end());
  return v;
}

// A run of 0xFF reads as empty when the 22nd byte is also 0xFF. It reads as 21 0xFF characters
// when the 22nd byte is 'A', so the byte after the maximum decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextTest,
    testing::Values(TextCase{"terminated", {'A', 'B', 'C', 0, 'X'}, "ABC"},
                    TextCase{"leading_zero", {0, 'A', 'B'}, ""},
                    TextCase{"erased_field", Repeat(0xFF, 22), ""},
                    TextCase{"full_field_then_other_byte", Repeat(0xFF, 21, {0x41}), std::string(21, '\xFF')},
                    TextCase{"single_repeated_letter", {'A', 0}, "A"},
                    TextCase{"full_length_name", Repeat('x', 10, Repeat('y', 11, {'z'})),
                             std::string(10, 'x') + std::string(11, 'y')}),
    [](const auto& info) { return info.param.name; });

TEST(FieldAccess, WriteTextPutsOneZeroAfterTheText) {
  auto image = Blank();
  // The 0xEE filler shows which bytes each write changes and which it leaves alone.
  for (std::size_t i = 0x7D80; i < 0x7DA0; ++i) (*image)[i] = 0xEE;
  // Twenty-five 'N's fill 0x7D80 to 0x7D98, and the zero goes to 0x7D80 + 25 = 0x7D99.
  WriteImageText(*image, std::string(25, 'N'), 0x7D80, 25);
  EXPECT_EQ((*image)[0x7D98], 'N');
  EXPECT_EQ((*image)[0x7D99], 0);  // the byte after the field

  WriteImageText(*image, "ABC", 0x7D80, 25);
  EXPECT_EQ(ReadImageText(*image, 0x7D80, 25), "ABC");
  EXPECT_EQ((*image)[0x7D83], 0);
  EXPECT_EQ((*image)[0x7D84], 'N');  // the rest is left alone

  // Only "ABCD" is written, and a zero follows at 0x7D84 over the old 'N', which is why the
  // 25-byte read stops there.
  WriteImageText(*image, "ABCDEFGH", 0x7D80, 4);  // cut at the maximum
  EXPECT_EQ(ReadImageText(*image, 0x7D80, 25), "ABCD");
}

TEST(FieldAccess, ClockAndCalendar) {
  // The expected values make CombineWords(1065, 1) equal 66600 seconds, which is 18 * 3600 + 30 *
  // 60, so 18:30:00.
  const ClockTime t = SplitSeconds(CombineWords(1065, 1));
  EXPECT_EQ(CombineWords(1065, 1), 66600u);
  EXPECT_EQ(t.hours, 18);
  EXPECT_EQ(t.minutes, 30);
  EXPECT_EQ(t.seconds, 0);
  const ClockTime u = SplitSeconds(CombineWords(0, 1));
  // CombineWords(0, 1) is 65535 seconds: 18 * 3600 + 12 * 60 + 15.
  EXPECT_EQ(u.hours * 10000 + u.minutes * 100 + u.seconds, 181215);

  struct DateCase {
    std::uint32_t day;
    CalendarDate expected;
  };
  // Day 355 is 1 January of year 1, and any day number below it gives the all-zero date. 693948 is
  // 30 December 1899, and DayNumberOf must invert DateFromDayNumber on a leap day.
  for (const auto& c : {DateCase{CombineWords(0x2E4D, 0x000B), {2006, 3, 14}}, DateCase{693948, {1899, 12, 30}},
                        DateCase{355, {1, 1, 1}}, DateCase{354, {0, 0, 0}}, DateCase{0, {0, 0, 0}},
                        DateCase{DayNumberOf(2024, 2, 29), {2024, 2, 29}}}) {
    const CalendarDate d = DateFromDayNumber(c.day);
    EXPECT_EQ(d.year, c.expected.year) << c.day;
    EXPECT_EQ(d.month, c.expected.month) << c.day;
    EXPECT_EQ(d.day, c.expected.day) << c.day;
  }
}

TEST(TextEncoding, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // The loop covers bytes 1 to 255. An undefined byte maps to the C1 control of the same value, so
  // it comes back unchanged.
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Cp1252ToUtf8("\xE6\xF8\xE5"), "æøå");
  EXPECT_EQ(Cp1252ToUtf8("\xB0"), "°");
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "€");
  EXPECT_EQ(Cp1252ToUtf8("\x81"), "\u0081");  // undefined byte: C1 control of the same value
  EXPECT_EQ(Utf8ToCp1252("Søren Ω"), "S\xF8ren ?");  // no Greek in Windows-1252
  // Characters Windows-1252 lacks, and a UTF-8 sequence cut short, each become '?'.
  EXPECT_EQ(Utf8ToCp1252("bad \xC3"), "bad ?");     // cut-off UTF-8
}

}  // namespace
}  // namespace pitdesk
