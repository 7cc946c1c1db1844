// The owner's name: capitals for the Orvane, as typed for the Celvo, where
// it lands in the image, and what is refused.
#include "upload/owner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/builder/image_builder.h"
#include "session/document.h"
#include "session/layout.h"
#include "image_bytes.h"
#include "upload/name_lists.h"

namespace pitdesk::upload {
namespace {

using image_bytes::Bytes;
using image_bytes::WholeImage;

// When there is no owner caption this gives <unset>, so a missing caption fails with a readable
// value.
std::string OwnerCaption(const TimerDocument& doc) {
  const auto& caption = doc.decoded().captions[InfoItem::Owner];
  return caption ? caption->str() : "<unset>";
}

TEST(Owner, OrvaneTakesCapitalsCelvoAsTyped) {
  struct Case {
    DeviceModel model;
    std::string_view typed;
    std::string bytes;  // Windows-1252
  };
  // Orvane names are raised to Windows-1252 capitals: ÿ becomes Ÿ at 0x9F, and š, œ and ž become
  // their capitals, while ß, µ and the signs stay. The Celvo and None keep the letters as typed,
  // and a character with no Windows-1252 byte becomes '?'.
  const Case cases[] = {
      {DeviceModel::Orvane, "Jane Doe-99", "JANE DOE-99"},
      {DeviceModel::Orvane, "æøå", "\xC6\xD8\xC5"},
      {DeviceModel::Orvane, "é à þ", "\xC9 \xC0 \xDE"},
      {DeviceModel::Orvane, "ÿ", "\x9F"},
      {DeviceModel::Orvane, "š œ ž", "\x8A \x8C \x8E"},
      // No capital in Windows-1252, or no letter at all.
      {DeviceModel::Orvane, "ß µ ÷ × €", "\xDF \xB5 \xF7 \xD7 \x80"},
      {DeviceModel::Orvane, "ÆØÅ Ÿ", "\xC6\xD8\xC5 \x9F"},
      {DeviceModel::Orvane, "日", "?"},
      {DeviceModel::Celvo, "Jane æøå ÿ", "Jane \xE6\xF8\xE5 \xFF"},
      {DeviceModel::None, "Jane é", "Jane \xE9"},
  };
  for (const Case& c : cases) EXPECT_EQ(OwnerBytes(c.model, c.typed), c.bytes) << c.typed;
}

TEST(Owner, SegmentOfEachModel) {
  EXPECT_EQ(OwnerSegment(DeviceModel::Orvane), (Segment{0x7D80, 1}));
  EXPECT_EQ(OwnerSegment(DeviceModel::Celvo), (Segment{0x3FC0, 1}));
  // None has no owner field, so it throws instead of giving a segment.
  EXPECT_THROW(OwnerSegment(DeviceModel::None), EditError);
}

// 25 characters, one of them two bytes in UTF-8: all 25 are written and the
// 0 goes right after them; what follows keeps its bytes.
TEST(Owner, TwentyFiveCharactersThenOneZero) {
  const std::size_t at = layout::orvane::kOwner;
  TimerDocument doc;
  // The 0xEE at at + 26 shows whether anything is written past the closing 0.
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).poke(at + 26, 0xEE).bytes());
  ApplyOwner(doc, "abcdefghijklmnopqrstuvwxé");
  EXPECT_EQ(Bytes(doc.image(), at, 27), (std::vector<std::uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I',
                                                                    'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
                                                                    'S', 'T', 'U', 'V', 'W', 'X', 0xC9, 0, 0xEE}));
  // The caption shows the stored capitals decoded again, after the label and two spaces.
  EXPECT_EQ(OwnerCaption(doc), "Owner:  ABCDEFGHIJKLMNOPQRSTUVWXÉ");
}

TEST(Owner, EmptyNameIsOneZeroByte) {
  const std::size_t at = layout::orvane::kOwner;
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).device({.owner = "OLD OWNER"}).bytes());
  ApplyOwner(doc, "");
  // An empty name writes only its 0, and the rest of OLD OWNER stays behind it.
  EXPECT_EQ(Bytes(doc.image(), at, 3), (std::vector<std::uint8_t>{0, 'L', 'D'}));
  EXPECT_EQ(OwnerCaption(doc), "Owner:  ");
}

TEST(Owner, CelvoKeepsTheNameAsTyped) {
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Celvo).device({.owner = "Someone Else"}).bytes());
  ApplyOwner(doc, "Søren");
  // Six bytes: five Windows-1252 characters, with ø as 0xF8, then the closing 0.
  EXPECT_EQ(Bytes(doc.image(), layout::celvo::kOwner, 6), (std::vector<std::uint8_t>{'S', 0xF8, 'r', 'e', 'n', 0}));
  EXPECT_EQ(OwnerCaption(doc), "Owner:  Søren");
}

TEST(Owner, RefusedNamesLeaveTheImageUnchanged) {
  std::string accented26;
  for (int i = 0; i < 26; ++i) accented26 += "é";
  // 26 characters are refused whether each takes one byte of UTF-8 or two, so the limit counts
  // characters.
  for (const std::string& typed : {std::string(26, 'a'), accented26}) {
    TimerDocument doc;
    doc.loadBytes(ImageBuilder(DeviceModel::Orvane).device({.owner = "OLD OWNER"}).bytes());
    const std::vector<std::uint8_t> before = WholeImage(doc);
    try {
      ApplyOwner(doc, typed);
      ADD_FAILURE() << "accepted " << typed;
    } catch (const EditError& e) {
      EXPECT_STREQ(e.what(), "The owner's name takes at most 25 characters");
    }
    EXPECT_EQ(WholeImage(doc), before);
    // The refusal leaves the decoded caption as it was, as well as the image.
    EXPECT_EQ(OwnerCaption(doc), "Owner:  OLD OWNER");
  }

  TimerDocument empty;
  try {
    ApplyOwner(empty, "Jane");
    ADD_FAILURE() << "accepted a document without an image";
  } catch (const EditError& e) {
    EXPECT_STREQ(e.what(), "There is no timer image to edit");
  }
}

// A Celvo plugged in while an Orvane file is shown changes the document's
// model, not the image: the edits go by the image's own signature.
TEST(Owner, EditsGoByTheImageNotByTheAttachedTimer) {
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).bytes());
  // Only the document's model changes; the image still carries the Orvane signature.
  doc.setDeviceModel(DeviceModel::Celvo);
  ApplyOwner(doc, "Jane");
  EXPECT_EQ(ReadImageText(doc.image(), layout::orvane::kOwner, 25), "JANE");
  // The Celvo owner field stays empty, and the driver list, which a Celvo image refuses, is
  // accepted.
  EXPECT_EQ(ReadImageText(doc.image(), layout::celvo::kOwner, 25), "");
  ApplyNameList(doc, NameList::Drivers, {{"Ann", "1"}});
  EXPECT_EQ(ReadImageText(doc.image(), layout::orvane::kDriverNames, 21), "Ann");
}

}  // namespace
}  // namespace pitdesk::upload
