// The Orvane's driver and track lists: sorting, converting the typed values,
// where names and values land in the image, and edits that are refused
// without touching it.
#include "upload/name_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/builder/image_builder.h"
#include "session/document.h"
#include "session/layout.h"
#include "image_bytes.h"

namespace pitdesk::upload {
namespace {

namespace O = layout::orvane;

// Entries are numbered from 1, matching the decoded tables.
std::size_t DriverName(int entry) { return O::TableNameOffset(O::kDriverNames, entry); }
// Each odometer is a two-byte word; entry 1 sits at kOdometers, so entry 4 starts at kOdometers +
// 6.
std::size_t Odometer(int entry) { return O::kOdometers + 2 * static_cast<std::size_t>(entry - 1); }

using image_bytes::Bytes;
using image_bytes::WholeImage;

std::vector<std::string> Names(const std::vector<NameRow>& rows) {
  std::vector<std::string> names;
  for (const NameRow& row : rows) names.push_back(row.name);
  return names;
}

// Returns the EditError's message, or <no error> if the edit returns; any other exception reaches
// the test.
std::string EditMessage(const std::function<void()>& edit) {
  try {
    edit();
  } catch (const EditError& e) {
    return e.what();
  }
  return "<no error>";
}

// An Orvane image whose lists hold earlier entries, so a test can see what an
// edit replaces and what it leaves.
std::string FilledOrvane() {
  // Each entry starts with a named driver at 999 and a named track at 4321, so a field an edit
  // leaves alone can be told apart from one it zeroes.
  ImageBuilder b(DeviceModel::Orvane);
  for (int i = 1; i <= kListEntries; ++i)
    b.driver(i, "Old driver " + std::to_string(i), 999).track(i, "Old track " + std::to_string(i), 4321);
  return b.bytes();
}

TEST(NameLists, SortedRowsLandInTheImageAndTheDecodedTables) {
  TimerDocument doc;
  doc.loadBytes(FilledOrvane());
  const std::vector<NameRow> sorted =
      ApplyNameList(doc, NameList::Drivers, {{"bob", "1"}, {"Alice", "2"}, {"", "3"}, {"carl", "4"}});

  // Letter case is ignored, and the empty name goes last while keeping its value 3.
  EXPECT_EQ(sorted, (std::vector<NameRow>{{"Alice", "2"}, {"bob", "1"}, {"carl", "4"}, {"", "3"}}));
  const ImageBuffer& image = doc.image();
  // "Alice" and its 0; the rest of "Old driver 1" behind the 0 stays.
  EXPECT_EQ(Bytes(image, DriverName(1), 8), (std::vector<std::uint8_t>{'A', 'l', 'i', 'c', 'e', 0, 'i', 'v'}));
  EXPECT_EQ(ReadImageText(image, DriverName(2), 21), "bob");
  EXPECT_EQ(ReadImageText(image, DriverName(3), 21), "carl");
  EXPECT_EQ(image[DriverName(4)], 0);
  EXPECT_EQ(image[DriverName(4) + 1], 'l');  // of "Old driver 4"
  // Values follow their names: Alice's 2 becomes 20 tenths in entry 1, bob's 1 becomes 10, carl's
  // 4 becomes 40, and the empty name's 3 becomes 30.
  const std::uint16_t odometers[] = {20, 10, 40, 30};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(ReadWordLE(image, Odometer(i)), odometers[i - 1]) << "entry " << i;
  // Entries the rows do not reach are emptied.
  for (int i = 5; i <= kListEntries; ++i) {
    EXPECT_EQ(image[DriverName(i)], 0) << "entry " << i;
    EXPECT_EQ(ReadWordLE(image, Odometer(i)), 0) << "entry " << i;
  }

  const DecodedImage& decoded = doc.decoded();
  EXPECT_EQ(decoded.DriverNames[1], "Alice");
  EXPECT_EQ(decoded.DriverOdometers[1], 20);
  // The decoded grid shows the tenths as a decimal again, so 20 reads as 2.0.
  EXPECT_EQ(decoded.driverGrid[1][1], "2.0");
  EXPECT_EQ(decoded.DriverNames[4], "");
  // A driver without a name still keeps its odometer; a track without a name loses its length, as
  // TrackLengthsInMetres shows.
  EXPECT_EQ(decoded.DriverOdometers[4], 30);
  EXPECT_EQ(decoded.DriverNames[5], "");
  // The other list is not touched.
  EXPECT_EQ(decoded.TrackNames[1], "Old track 1");
}

TEST(NameLists, ValuesAreStoredLittleEndian) {
  TimerDocument doc;
  doc.loadBytes(FilledOrvane());
  // Each list is applied on its own, and the second call must not undo the first.
  ApplyNameList(doc, NameList::Drivers, {{"Ann", "123.4"}});
  ApplyNameList(doc, NameList::Tracks, {{"Monza", "5793"}});
  // 123.4 becomes 1234 tenths, and 5793 is stored as metres just as typed; each word is written
  // low byte first.
  EXPECT_EQ(Bytes(doc.image(), O::kOdometers, 2), (std::vector<std::uint8_t>{0xD2, 0x04}));
  EXPECT_EQ(Bytes(doc.image(), O::kTrackLengths, 2), (std::vector<std::uint8_t>{0xA1, 0x16}));
  EXPECT_EQ(doc.decoded().driverGrid[1][1], "123.4");
  EXPECT_EQ(doc.decoded().trackGrid[1][0], "Monza");
  EXPECT_EQ(doc.decoded().trackGrid[1][1], "5793");
}

// Names are cut to the timer's 21 bytes, counted in Windows-1252, and each
// name's closing 0 goes where the text writer puts it: on the next name's
// first byte, which that name overwrites, or on the spare byte of the group.
TEST(NameLists, LongNamesKeepTwentyOneBytes) {
  TimerDocument doc;
  // Marks the group's spare byte with 0xEE, so the test can see the closing 0 land there.
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).poke(O::kDriverNames + 63, 0xEE).bytes());
  const std::string a25 = "A" + std::string(24, 'a');
  const std::string b21 = "B" + std::string(20, 'b');
  const std::string c21 = "C" + std::string(19, 'c') + "é";  // 21 characters, 22 bytes of UTF-8
  // Sorted, the rows run from the 25-character A name through B and C to D.
  ApplyNameList(doc, NameList::Drivers, {{c21, "1"}, {a25, "2"}, {b21, "3"}, {"D", "4"}});

  const ImageBuffer& image = doc.image();
  EXPECT_EQ(ReadImageText(image, DriverName(1), 21), a25.substr(0, 21));
  EXPECT_EQ(ReadImageText(image, DriverName(2), 21), b21);
  // In UTF-8 é takes two bytes but in Windows-1252 only one, so the C name's 21 characters fit
  // whole and end in its byte 0xE9.
  EXPECT_EQ(ReadImageText(image, DriverName(3), 21), "C" + std::string(19, 'c') + "\xE9");
  EXPECT_EQ(image[DriverName(3) + 20], 0xE9);
  EXPECT_EQ(image[O::kDriverNames + 63], 0);  // the spare byte after entry 3
  // D's 0 lands right after it; the 21-byte B name's 0 went onto the C name's first byte, which
  // the C name then overwrote.
  EXPECT_EQ(Bytes(image, DriverName(4), 2), (std::vector<std::uint8_t>{'D', 0}));
  EXPECT_EQ(doc.decoded().DriverNames[1], a25.substr(0, 21));
  // The decoder turns 0xE9 back into é, so the stored name reads as it was typed.
  EXPECT_EQ(doc.decoded().DriverNames[3], c21);
}

TEST(NameLists, SortIgnoresLetterCaseAndPutsEmptyNamesLast) {
  struct Case {
    std::vector<std::string> in, out;
  };
  // Names are compared by their Windows-1252 bytes after capitals are folded, with empty names
  // last, so adam, Zoë, Ærø and émile sort as a, z, æ, é. × and ÷ sit where a capital and its
  // small letter would; folding × would turn it into ÷, and "÷" would then sort before "÷a".
  const Case cases[] = {
      {{"bob", "", "Alice", "carl"}, {"Alice", "bob", "carl", ""}},
      // Equal keys keep their order.
      {{"BOB", "bob", "Bob"}, {"BOB", "bob", "Bob"}},
      {{"", "b", "", "a"}, {"a", "b", "", ""}},
      // Windows-1252 capitals fold to their small letters.
      {{"Éb", "éa"}, {"éa", "Éb"}},
      {{"Ÿb", "ÿa"}, {"ÿa", "Ÿb"}},
      {{"Šb", "ša"}, {"ša", "Šb"}},
      {{"Æb", "æa"}, {"æa", "Æb"}},
      // × and ÷ are no letters: × stays before ÷.
      {{"÷", "×a"}, {"×a", "÷"}},
      {{"Zoë", "émile", "Ærø", "adam"}, {"adam", "Zoë", "Ærø", "émile"}},
  };
  for (const Case& c : cases) {
    std::vector<NameRow> rows;
    // Each row's value is its input index, which keeps the rows distinct even though only the
    // names are compared.
    for (const std::string& name : c.in) rows.push_back({name, std::to_string(rows.size())});
    SortRows(rows);
    EXPECT_EQ(Names(rows), c.out);
  }
}

TEST(NameLists, OdometersInTenthsRoundedHalfToEven) {
  struct Case {
    const char* typed;
    std::uint16_t tenths;
  };
  // The typed number is multiplied by ten and rounded on its decimal digits, and a comma counts as
  // the point. 0.25 is 2.5 tenths and goes to 2, 0.35 is 3.5 and goes to 4, and 0.450001 is past
  // the half and goes to 5. 6553.45 rounds to 65534 and stays in range.
  const Case cases[] = {
      {"123.4", 1234}, {"123,4", 1234}, {"0.1", 1}, {"007.0", 70}, {"+1.5", 15}, {".5", 5}, {"5.", 50},
      // Blanks around the value; nothing at all is 0.
      {" 7 ", 70}, {"\t7\t", 70}, {"", 0}, {"   ", 0}, {"-0", 0}, {"-0.00", 0},
      // Exactly one half goes to the even tenth, anything more goes up.
      {"0.05", 0}, {"0.15", 2}, {"0.25", 2}, {"0.35", 4}, {"0.45", 4}, {"1.15", 12}, {"123.45", 1234},
      {"0.3500", 4}, {"0.450001", 5}, {"0.04999", 0}, {"2.251", 23},
      {"6553.4", 65534}, {"6553.45", 65534},
      // Decided on the digits: a double would see exactly one half here.
      {"0.25000000000000000001", 3},
  };
  for (const Case& c : cases) {
    // ConvertRows turns rows into entries without an image, so parsing is tested apart from
    // writing.
    const NameEntries entries = ConvertRows(NameList::Drivers, {{"Ann", c.typed}});
    EXPECT_EQ(entries[0].value, c.tenths) << "'" << c.typed << "'";
  }
}

TEST(NameLists, TrackLengthsInMetres) {
  struct Case {
    NameRow row;
    std::uint16_t metres;
  };
  // Lengths are whole metres up to 65534; with an empty name the length is 0 and the value goes
  // unchecked, so even 99999 passes.
  const Case cases[] = {
      {{"Monza", "500"}, 500},   {{"Monza", "+500"}, 500}, {{"Monza", " 65534 "}, 65534},
      {{"Monza", ""}, 0},        {{"Monza", "-0"}, 0},     {{"Monza", "00042"}, 42},
      // A track without a name has no length, whatever the value says.
      {{"", "500"}, 0},          {{"", "no number"}, 0},   {{"", "99999"}, 0},
  };
  for (const Case& c : cases) {
    const NameEntries entries = ConvertRows(NameList::Tracks, {c.row});
    EXPECT_EQ(entries[0].value, c.metres) << "'" << c.row.name << "', '" << c.row.value << "'";
  }
}

TEST(NameLists, NamesAreConvertedToWindows1252) {
  const NameEntries entries = ConvertRows(NameList::Drivers, {{"Søren €", "1"}, {"日本", "2"}});
  EXPECT_EQ(entries[0].name, "S\xF8ren \x80");
  // Each character that has no Windows-1252 byte becomes one '?'.
  EXPECT_EQ(entries[1].name, "??");
  // Entries past the given rows still exist and equal a default NameEntry.
  EXPECT_EQ(entries[2], NameEntry{});
}

// Each refused edit names the problem and leaves the image as it was, even
// when the rows before the bad one were fine.
TEST(NameLists, RefusedEditsLeaveTheImageUnchanged) {
  struct Case {
    NameList list;
    NameRow bad;
    std::string message;
  };
  const std::string z26 = "Z" + std::string(25, 'z');
  std::string zAccented = "Z";
  for (int i = 0; i < 25; ++i) zAccented += "é";  // 26 characters
  // Each case puts a good row before the bad one, so the refusal must come before anything is
  // written. Format errors quote the value trimmed, ' 1e3 ' as '1e3'; range errors quote it as
  // typed, comma and all. 6553.45 rounds to 65534 and passes, but a digit past the half, as in
  // 6553.45000000000000001, rounds up to 65535 and is refused. A number too long for any type
  // counts as out of range, not as a bad format.
  const Case cases[] = {
      {NameList::Drivers, {"Zed", "abc"}, "'abc' is not a valid floating point value"},
      {NameList::Drivers, {"Zed", " 1e3 "}, "'1e3' is not a valid floating point value"},
      {NameList::Drivers, {"Zed", "inf"}, "'inf' is not a valid floating point value"},
      {NameList::Drivers, {"Zed", "nan"}, "'nan' is not a valid floating point value"},
      {NameList::Drivers, {"Zed", "0x10"}, "'0x10' is not a valid floating point value"},
      {NameList::Drivers, {"Zed", "1.2.3"}, "'1.2.3' is not a valid floating point value"},
      {NameList::Drivers, {"Zed", "1 2"}, "'1 2' is not a valid floating point value"},
      {NameList::Drivers, {"Zed", "."}, "'.' is not a valid floating point value"},
      {NameList::Drivers, {"Zed", "-"}, "'-' is not a valid floating point value"},
      {NameList::Drivers, {"Zed", "6553.5"}, "Odometer 6553.5 is out of range: 0 to 6553.4"},
      {NameList::Drivers, {"Zed", "6553.46"}, "Odometer 6553.46 is out of range: 0 to 6553.4"},
      {NameList::Drivers, {"Zed", "6553,6"}, "Odometer 6553,6 is out of range: 0 to 6553.4"},
      {NameList::Drivers, {"Zed", "6553.45000000000000001"},
       "Odometer 6553.45000000000000001 is out of range: 0 to 6553.4"},
      {NameList::Drivers, {"Zed", "70000"}, "Odometer 70000 is out of range: 0 to 6553.4"},
      {NameList::Drivers, {"Zed", "99999999999999999999"},
       "Odometer 99999999999999999999 is out of range: 0 to 6553.4"},
      {NameList::Drivers, {"Zed", "-1"}, "Odometer -1 is out of range: 0 to 6553.4"},
      {NameList::Drivers, {"Zed", "-0.01"}, "Odometer -0.01 is out of range: 0 to 6553.4"},
      {NameList::Tracks, {"Zandvoort", "12.5"}, "'12.5' is not a valid integer value"},
      {NameList::Tracks, {"Zandvoort", "1e3"}, "'1e3' is not a valid integer value"},
      {NameList::Tracks, {"Zandvoort", "65535"}, "Length 65535 is out of range: 0 to 65534"},
      {NameList::Tracks, {"Zandvoort", "-5"}, "Length -5 is out of range: 0 to 65534"},
      {NameList::Tracks, {"Zandvoort", "123456789012"}, "Length 123456789012 is out of range: 0 to 65534"},
      {NameList::Drivers, {z26, "1"}, "Name '" + z26 + "' is longer than 25 characters"},
      {NameList::Tracks, {zAccented, "1"}, "Name '" + zAccented + "' is longer than 25 characters"},
  };
  for (const Case& c : cases) {
    TimerDocument doc;
    doc.loadBytes(FilledOrvane());
    // The whole image is copied, so a write anywhere would show, not only one inside the lists.
    const std::vector<std::uint8_t> before = WholeImage(doc);
    EXPECT_EQ(EditMessage([&] { ApplyNameList(doc, c.list, {{"Ann", "12"}, c.bad}); }), c.message);
    EXPECT_EQ(WholeImage(doc), before) << c.message;
  }
}

TEST(NameLists, TwentyFiveCharactersFitButNotTwentyFiveRows) {
  std::string accented25;
  for (int i = 0; i < 25; ++i) accented25 += "é";
  // 25 é characters are 50 bytes of UTF-8 but 25 in Windows-1252, so the limit counts characters;
  // ConvertRows keeps all 25, and only the write cuts the name to 21.
  EXPECT_EQ(ConvertRows(NameList::Drivers, {{accented25, "1"}})[0].name, std::string(25, '\xE9'));

  TimerDocument doc;
  doc.loadBytes(FilledOrvane());
  const std::vector<std::uint8_t> before = WholeImage(doc);
  // Every row is valid, so only the row count is refused, and that happens before any write.
  const std::vector<NameRow> rows(25, {"Ann", "1"});
  EXPECT_EQ(EditMessage([&] { ApplyNameList(doc, NameList::Drivers, rows); }),
            "The list holds 25 entries; the timer keeps 24");
  EXPECT_EQ(WholeImage(doc), before);
}

TEST(NameLists, OnlyAnOrvaneImageTakesTheLists) {
  TimerDocument empty;
  EXPECT_EQ(EditMessage([&] { ApplyNameList(empty, NameList::Drivers, {{"Ann", "1"}}); }),
            "There is no timer image to edit");

  TimerDocument celvo;
  // A Celvo image loads, but both lists are refused and no byte changes.
  celvo.loadBytes(ImageBuilder(DeviceModel::Celvo).bytes());
  const std::vector<std::uint8_t> before = WholeImage(celvo);
  for (NameList list : {NameList::Drivers, NameList::Tracks}) {
    EXPECT_EQ(EditMessage([&] { ApplyNameList(celvo, list, {{"Ann", "1"}}); }),
              "The Celvo keeps no driver or track list");
  }
  EXPECT_EQ(WholeImage(celvo), before);
}

TEST(NameLists, SegmentsCoverTheNamesAndValues) {
  // Drivers cover two segments, their names and their odometers; tracks cover one.
  EXPECT_EQ(SegmentsOf(NameList::Drivers), (std::vector<Segment>{{0x71C0, 8}, {0x7DC0, 1}}));
  EXPECT_EQ(SegmentsOf(NameList::Tracks), (std::vector<Segment>{{0x73C0, 9}}));
}

}  // namespace
}  // namespace pitdesk::upload
