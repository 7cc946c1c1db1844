// The BIFF8 stream check the workbook fuzz target relies on: a stream the
// writer makes passes, and each kind of damage is named.
#include "biff_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "export/xls/workbook.h"

namespace pitdesk::xls {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Two sheets and a text long enough to need CONTINUE records.
Bytes GoodStream() {
  // biffStream gives the bytes of the Workbook stream itself, which is what WriteOleFile is given
  // elsewhere, so the check walks exactly what a file would hold.
  Workbook book;
  book.addSheet("One").writeText(0, 0, std::string(9000, 'x'));
  Sheet& two = book.addSheet("Two");
  two.writeInteger(1, 2, 42);
  two.writeNumber(3, 4, 1.5, "0.00");
  return book.biffStream();
}

// The offset of the first record with this id.
std::size_t FindRecord(const Bytes& b, std::uint16_t id) {
  // Each step skips the 4-byte header plus the little-endian length in bytes 2 and 3; the walk
  // stops once fewer than 4 bytes remain.
  for (std::size_t at = 0; at + 4 <= b.size(); at += 4 + (b[at + 2] | b[at + 3] << 8))
    if ((b[at] | b[at + 1] << 8) == id) return at;
  // The test goes on after this failure, and damage aimed at offset 0 then lands on the first
  // record.
  ADD_FAILURE() << "no record " << id;
  return 0;
}

TEST(BiffCheck, TheWritersStreamIsWellFormed) {
  const Bytes good = GoodStream();
  EXPECT_EQ(BiffStreamFault(good), std::nullopt);
}

TEST(BiffCheck, EachDamageIsNamed) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* fault;
  };
  // BOF data begins at offset 4, so b[5] is the high byte of its version and b[6] the low byte of
  // its substream type. A length of 0x2021 is 8225. The last EOF has no data: removing 4 bytes
  // drops it, and removing 1 leaves 3 header bytes.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "no substream"},
      {"half a header at the end", [](Bytes& b) { b.pop_back(); }, "3 bytes left over"},
      {"a record cut short", [](Bytes& b) { b.resize(b.size() - 5); }, "runs past the end"},
      {"a byte left over", [](Bytes& b) { b.push_back(0); }, "left over"},
      {"last EOF missing", [](Bytes& b) { b.resize(b.size() - 4); }, "has no EOF"},
      {"record too long", [](Bytes& b) { b[2] = 0x21, b[3] = 0x20; }, "8225 bytes, more than 8224"},
      {"no BOF first", [](Bytes& b) { b[0] = 0x42, b[1] = 0; }, "outside a substream"},
      {"globals not first", [](Bytes& b) { b[6] = 0x10; }, "substream type 0x0010 where 0x0005"},
      {"not BIFF8", [](Bytes& b) { b[5] = 0x05; }, "not BIFF8"},
      {"BOUNDSHEET off by one", [](Bytes& b) { ++b[FindRecord(b, 0x0085) + 4]; }, "BOUNDSHEET 1 points here"},
      {"last sheet dropped",
       [](Bytes& b) {
         // The record right after the first BOUNDSHEET is taken as the second one. Its first data
         // bytes hold the offset of sheet Two's BOF.
         std::size_t at = FindRecord(b, 0x0085);
         const std::size_t second = 4 + (b[at + 2] | b[at + 3] << 8) + at;
         // Cutting the stream at that offset keeps the globals and sheet One whole, so two
         // BOUNDSHEETs remain for one worksheet.
         b.resize(b[second + 4] | b[second + 5] << 8 | b[second + 6] << 16);
       },
       "2 BOUNDSHEET records for 1 worksheet"},
  };
  // Every case damages its own fresh copy of the good stream, so one case never sees another
  // case's damage.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = GoodStream();
    c.damage(b);
    const auto fault = BiffStreamFault(b);
    // The test stops here when damage goes unnoticed, because fault must not be dereferenced when
    // it is empty.
    ASSERT_TRUE(fault.has_value());
    // This is a substring match, so the message may also carry the offset; the whole message is
    // printed when the match fails.
    EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
  }
}

}  // namespace
}  // namespace pitdesk::xls
