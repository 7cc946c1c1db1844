// The few BIFF8 records whose exact bytes matter most; everything else is
// checked by reading whole workbooks back (readback_test.py).
#include <gtest/gtest.h>

#include "export/xls/biff_stream.h"
#include "export/xls/records.h"

namespace pitdesk::xls {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(XlsRecords, SmallIntegersAreRkRecordsAndLargeOnesNumbers) {
  struct Case {
    std::int32_t value;
    std::uint16_t id;
    std::size_t length;
  } cases[] = {
      {5, record::kRk, 10},
      {-536870912, record::kRk, 10},
      {536870911, record::kRk, 10},
      {536870912, record::kNumber, 14},
      {-536870913, record::kNumber, 14},
  };
  for (const Case& c : cases) {
    BiffStream s;
    WriteInteger(s, 3, 2, 16, c.value);
    const Bytes& b = s.data();
    ASSERT_EQ(b.size(), 4 + c.length) << c.value;
    EXPECT_EQ(U16(b, 0), c.id) << c.value;
    EXPECT_EQ(U16(b, 4), 3);   // row
    EXPECT_EQ(U16(b, 6), 2);   // column
    EXPECT_EQ(U16(b, 8), 16);  // XF
  }
  BiffStream s;
  WriteInteger(s, 0, 0, 15, 5);
  EXPECT_EQ(s.data()[10], (5 << 2) | 2);  // integer RK
}

TEST(XlsRecords, LongStringsContinueWithAFreshFlagsByte) {
  BiffStream s;
  const std::u16string narrow(9000, u'x');
  const std::u16string wide(5000, u'\x03c9');
  WriteSst(s, {narrow, wide}, 2);
  const Bytes& b = s.data();
  // SST: 8 bytes of counts, 3 of string header, then as many characters as fit.
  ASSERT_EQ(U16(b, 0), record::kSst);
  ASSERT_EQ(U16(b, 2), 8224);
  std::size_t at = 4 + 8224;
  ASSERT_EQ(U16(b, at), record::kContinue);
  const std::size_t firstRest = 9000 - (8224 - 8 - 3);
  EXPECT_EQ(b[at + 4], 0x00) << "compressed flags repeated";
  // The wide string's header follows the narrow rest; its characters never
  // straddle two records.
  const std::size_t continueLength = U16(b, at + 2);
  const std::size_t wideInFirst = (8224 - 1 - firstRest - 3) / 2;
  EXPECT_EQ(continueLength, 1 + firstRest + 3 + 2 * wideInFirst) << "an odd byte stays free";
  EXPECT_EQ(b[at + 4 + 1 + firstRest + 2], 0x01) << "wide flags";
  at += 4 + continueLength;
  ASSERT_EQ(U16(b, at), record::kContinue);
  EXPECT_EQ(b[at + 4], 0x01);
  EXPECT_EQ(U16(b, at + 2), 1 + 2 * (5000 - wideInFirst));
  EXPECT_EQ(at + 4 + U16(b, at + 2), b.size());
}

TEST(XlsRecords, BoldFontSetsWeightAndFlag) {
  BiffStream s;
  WriteFont(s, Font{"Ariel", 200, true, 1});
  const Bytes& b = s.data();
  EXPECT_EQ(U16(b, 4), 200);
  EXPECT_EQ(U16(b, 6) & 1, 1);
  EXPECT_EQ(U16(b, 10), 700);
  EXPECT_EQ(b[16], 1);  // character set
  EXPECT_EQ(b[18], 5);  // name length
  EXPECT_EQ(std::string(b.begin() + 20, b.end()), "Ariel");
}

}  // namespace
}  // namespace pitdesk::xls
