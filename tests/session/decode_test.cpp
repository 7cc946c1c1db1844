/*
 * Tests how TimerDocument decodes images made by ImageBuilder for both device models, Orvane and
 * Celvo. Each test builds an image from device settings, grid rows, session plans or raw pokes and
 * loads it with loadBytes. It then reads back captions, grids, session records and the lap and
 * split tables. Several tests load a second image, or a rejected file, into the same document to
 * check that nothing of the first one remains. The byte-level tests poke range words and entries
 * directly to check the bounds the decoder keeps.
 */
#include <gtest/gtest.h>

#include "session/builder/image_builder.h"
#include "session/document.h"
#include "session/layout.h"

namespace pitdesk {
namespace {

namespace L = layout;

// A caption exists only for items the model has; an unset one reads as <unset> so every check
// compares strings.
std::string Caption(const TimerDocument& doc, InfoItem item) {
  const auto& c = doc.decoded().captions[item];
  return c ? c->str() : "<unset>";
}

// A one-driver session at MONZA in the given slot, with a lap count of 3 and fixed time and day
// words. Tests change only the fields they check.
SessionPlan Monza(int slot) {
  SessionPlan s;
  s.slot = slot;
  s.trackName = "MONZA";
  s.trackLength = 1250;
  s.timeOfDay = CombineWords(1065, 1);
  s.dayNumber = CombineWords(0x2E4D, 0x000B);
  s.drivers = {{.name = "Anna", .lapCount = 3}};
  return s;
}

TEST(DecodeOrvane, DeviceInformationCaptions) {
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane)
                    .device({.serial = 4711, .version = 105, .manufacture = {0, 3, 7}, .owner = "Søren", .flags = 0x01 | 0x10 | 0x40})
                    .bytes());
  EXPECT_EQ(Caption(doc, InfoItem::Model), "Model:  Orvane");
  // The version word is shown with two decimals: 105 as 1.05, and later 1234 as 12.34.
  EXPECT_EQ(Caption(doc, InfoItem::Version), "Version:  1.05");
  EXPECT_EQ(Caption(doc, InfoItem::Serial), "Serial No:  4711");
  EXPECT_EQ(Caption(doc, InfoItem::ManufactureDate), "Manufacture Date:   1/03-07");
  EXPECT_EQ(Caption(doc, InfoItem::Owner), "Owner:  Søren");
  EXPECT_EQ(Caption(doc, InfoItem::Speed), "Speed:  KMH");
  EXPECT_EQ(Caption(doc, InfoItem::Clock), "Clock:  12 hour");
  EXPECT_EQ(Caption(doc, InfoItem::Multistart), "Multistart:  off");
  EXPECT_EQ(Caption(doc, InfoItem::Temperature), "Temperature:  Celsius");
  EXPECT_EQ(Caption(doc, InfoItem::Beep), "Beeper:  off");
  EXPECT_EQ(Caption(doc, InfoItem::Led), "LED feedback:  on");
  // An Orvane image carries no language, so that caption stays unset.
  EXPECT_EQ(Caption(doc, InfoItem::Language), "<unset>");

  // A second load into the same document with other flags: each setting caption takes the new
  // value.
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).device({.version = 1234, .flags = 0x02 | 0x04 | 0x20}).bytes());
  EXPECT_EQ(Caption(doc, InfoItem::Version), "Version:  12.34");
  EXPECT_EQ(Caption(doc, InfoItem::Speed), "Speed:  MPH");
  EXPECT_EQ(Caption(doc, InfoItem::Clock), "Clock:  24 hour");
  EXPECT_EQ(Caption(doc, InfoItem::Multistart), "Multistart:  on");
  EXPECT_EQ(Caption(doc, InfoItem::Temperature), "Temperature:  Fahrenheit");
  EXPECT_EQ(Caption(doc, InfoItem::Beep), "Beeper:  on");
}

TEST(DecodeOrvane, DriverAndTrackGrids) {
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane)
                    .driver(1, "", 1234)
                    .driver(2, "Anna", 1234)
                    .driver(3, "Bo", 0xFFFF)
                    .driver(24, "Last", 7)
                    .track(1, "Ugledige", 0xFFFF)
                    .track(2, "Padborg", 0)
                    .track(3, "Rødby", 1230)
                    .bytes());
  const auto& d = doc.decoded();
  // Row 0 of each grid holds the column headings, so row n belongs to driver or track n.
  EXPECT_EQ(d.driverGrid[0][0], "Name");
  EXPECT_EQ(d.driverGrid[0][1], "Odometer");
  EXPECT_EQ(d.trackGrid[0][1], "Length");
  EXPECT_EQ(d.driverGrid[1][0], "");
  EXPECT_EQ(d.driverGrid[1][1], "");  // no name: no odometer either
  EXPECT_EQ(d.driverGrid[2][0], "Anna");
  // The odometer is shown in tenths: 1234 as 123.4, and 7 as 0.7 on row 24.
  EXPECT_EQ(d.driverGrid[2][1], "123.4");
  // 0xFFFF gives an empty cell, while track 2's 0 is shown as 0.
  EXPECT_EQ(d.driverGrid[3][1], "");
  EXPECT_EQ(d.driverGrid[24][0], "Last");
  EXPECT_EQ(d.driverGrid[24][1], "0.7");
  EXPECT_EQ(d.trackGrid[1][1], "");
  EXPECT_EQ(d.trackGrid[2][1], "0");
  EXPECT_EQ(d.trackGrid[3][0], "Rødby");
  // The raw word is kept even though the grid hides it for a nameless driver.
  EXPECT_EQ(d.DriverOdometers[1], 1234);
}

TEST(DecodeOrvane, SessionListAddressesSessionsBySlot) {
  SessionPlan unrecorded = Monza(2);
  // Slot 2 stays in the image but is not recorded, so it is left out of the count and the list.
  unrecorded.recorded = 0;
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(Monza(1)).session(unrecorded).session(Monza(3)).bytes());
  const auto& d = doc.decoded();
  // Two recorded sessions, in slots 1 and 3.
  EXPECT_EQ(d.SessionCount, 2);
  EXPECT_TRUE(d.sessionItems[1].visible);
  EXPECT_FALSE(d.sessionItems[2].visible);
  EXPECT_TRUE(d.sessionItems[3].visible);
  EXPECT_FALSE(d.sessionItems[2].caption.has_value());
  EXPECT_EQ(d.sessionItems[3].caption->str(), "Session 3:  14/3-2006 18:30 MONZA");
  const SelectorRange range = SessionRange(d, doc.deviceModel());
  EXPECT_EQ(range.minimum, 1);
  EXPECT_EQ(range.maximum, 3);  // the highest recorded slot stays reachable

  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).bytes());
  // With no session at all, the range's maximum is 0.
  EXPECT_EQ(SessionRange(doc.decoded(), doc.deviceModel()).maximum, 0);
  // A new image starts from empty views: nothing of session 3 remains.
  EXPECT_FALSE(doc.decoded().sessionItems[3].visible);
  EXPECT_FALSE(doc.decoded().sessionItems[3].caption.has_value());
}

TEST(DecodeOrvane, SessionRecordFields) {
  SessionPlan s = Monza(5);
  s.envTemp = 220;
  // 10000 reads as 0.0, as the tyre value 10000 does below, while 220 and 235 are read in tenths
  // of a degree.
  s.trackTemp = 10000;
  s.drivers = {{.name = "A", .lapCount = 7, .bestLapNo = 4, .best = {1200, 1500}, .tyreTemp = {235, 10000, 0, 301}}};
  // Stored as given, though only one driver is planned.
  s.driverCount = 3;
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(s).bytes());
  const SESSIONREC& r = doc.decoded().Sessions[5];
  EXPECT_EQ(r.SessionNo, 5);
  EXPECT_EQ(r.DriverCount, 3);
  EXPECT_EQ(r.TrackLength, 1250);
  EXPECT_DOUBLE_EQ(r.EnvTemp, 22.0);
  EXPECT_DOUBLE_EQ(r.TrackTemp, 0.0);
  EXPECT_EQ(r.TimeOfDay, 66600u);
  EXPECT_EQ(r.LapCount[1], 7);
  EXPECT_EQ(r.BestLapNo[1], 4);
  // The first index is the driver and the second picks the second value of best, 1500.
  EXPECT_EQ(r.BestTime[1][1], 1500);
  EXPECT_DOUBLE_EQ(r.TyreTemp[1][1], 23.5);
  EXPECT_DOUBLE_EQ(r.TyreTemp[1][2], 0.0);
  EXPECT_DOUBLE_EQ(r.TyreTemp[1][4], 30.1);
}

TEST(DecodeOrvane, LapEntries) {
  SessionPlan s = Monza(1);
  s.entries = {
      {.driver = 1, .kind = 9, .lap = 1, .time = 6543, .speed = 8000},
      {.driver = 1, .kind = 3, .lap = 1, .time = 2000},
      {.driver = 2, .kind = 9, .lap = 0, .time = 5000},  // lap 0: an empty entry
      {.driver = 1, .kind = 9, .lap = 1, .time = 6000},  // a later entry wins
      {.driver = 5, .kind = 9, .lap = 1, .time = 1},     // no fifth driver
      {.driver = 1, .kind = 12, .lap = 1, .time = 1},    // no kind 12
  };
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(s).bytes());
  const auto& d = doc.decoded();
  EXPECT_EQ(d.laps.at(1, 1, 1).Time, 6000);
  // The later entry wins whole: it has no speed, so the earlier 8000 is not kept.
  EXPECT_EQ(d.laps.at(1, 1, 1).Speed, 0);
  EXPECT_EQ(d.laps.at(1, 1, 1).LapNo, 1);
  EXPECT_EQ(d.laps.at(1, 1, 1).SessionFlag, 1);
  EXPECT_EQ(d.splits.at(1, 1, 1, 3).Time, 2000);
  // The split count comes from the kind 3 of the one split entry, not from the number of split
  // entries.
  EXPECT_EQ(d.Sessions[1].SplitCount[1], 3);
  // Driver 2's lap-0 entry is dropped, so its lap 1 stays empty.
  EXPECT_EQ(d.laps.at(2, 1, 1).LapNo, 0);
}

TEST(DecodeOrvane, RangeOfFortyBytesHoldsTwoEntries) {
  SessionPlan s = Monza(1);
  for (int lap = 1; lap <= 3; ++lap) s.entries.push_back({.driver = 1, .kind = 9, .lap = lap, .time = 100});
  const std::size_t block = L::orvane::SessionBlock(1);
  TimerDocument doc;
  // With the word at block + 10 set to 40, the lap 1 and 2 entries are read and the lap 3 entry is
  // not.
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(s).pokeWordLE(block + 10, 40).bytes());
  EXPECT_EQ(doc.decoded().laps.at(1, 1, 2).LapNo, 2);
  EXPECT_EQ(doc.decoded().laps.at(1, 1, 3).LapNo, 0);
}

TEST(DecodeOrvane, RangeEndingBelowItsStartStopsAtTheImageEnd) {
  SessionPlan s = Monza(1);
  const std::size_t block = L::orvane::SessionBlock(1);
  ImageBuilder image(DeviceModel::Orvane);
  // Start word 0x7FF0 at block + 8 and end word 0x0010 at block + 10. The end lies below the
  // start, so reading runs from the start to the image's end.
  image.session(s).pokeWordLE(block + 8, 0x7FF0).pokeWordLE(block + 10, 0x0010);
  // An entry in the image's last 16 bytes is still read.
  image.poke(0x7FF0 + 1, 0x09).poke(0x7FF0 + 2, 1).pokeWordLE(0x7FF0 + 12, 4242);
  TimerDocument doc;
  doc.loadBytes(image.bytes());
  EXPECT_EQ(doc.decoded().laps.at(1, 1, 1).Time, 4242);
}

TEST(DecodeCelvo, SingleSessionFromTheCelvoLayout) {
  SessionPlan s;
  // Only drivers 2 and 4 have laps. Driver 2 has lap count 3, best lap 2 and a best of 10000 at
  // index 9.
  s.drivers = {{.lapCount = 0}, {.lapCount = 3, .bestLapNo = 2, .best = {0, 0, 0, 0, 0, 0, 0, 0, 0, 10000}}, {.lapCount = 0}, {.lapCount = 5}};
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Celvo)
                    .device({.serial = 99, .version = 210, .manufacture = {5, 6, 7}, .owner = "Bo", .language = 1, .flags = 0x01 | 0x04})
                    .session(s)
                    .bytes());
  const auto& d = doc.decoded();
  EXPECT_EQ(Caption(doc, InfoItem::Model), "Model:  Celvo");
  EXPECT_EQ(Caption(doc, InfoItem::Version), "Version:  2.10");
  EXPECT_EQ(Caption(doc, InfoItem::Serial), "Serial No:  99");
  EXPECT_EQ(Caption(doc, InfoItem::Language), "Language:  DK");
  EXPECT_EQ(Caption(doc, InfoItem::ManufactureDate), "Manufacture Date:   5/06-07");
  EXPECT_EQ(Caption(doc, InfoItem::Owner), "Owner:  Bo");
  EXPECT_EQ(Caption(doc, InfoItem::Clock), "Clock:  24 hour");
  EXPECT_EQ(Caption(doc, InfoItem::Multistart), "Multistart:  off");
  EXPECT_EQ(Caption(doc, InfoItem::Led), "LED feedback:  on");
  EXPECT_EQ(Caption(doc, InfoItem::Speed), "<unset>");
  EXPECT_EQ(d.SessionCount, 1);
  // Counts the two drivers with laps, not the four planned.
  EXPECT_EQ(d.Sessions[1].DriverCount, 2);
  // Celvo sessions hold no names, so driver 3 is named by its number.
  EXPECT_EQ(d.Sessions[1].DriverName[3], "3");
  EXPECT_EQ(d.Sessions[1].BestTime[2][9], 10000);
  EXPECT_EQ(d.Sessions[1].DriverOrder[2], 2);
  // A Celvo image holds a single session, so the range ends at 1.
  EXPECT_EQ(SessionRange(d, doc.deviceModel()).maximum, 1);

  doc.loadBytes(ImageBuilder(DeviceModel::Celvo).device({.language = 8}).bytes());
  // A language value the decoder does not know is shown as ?.
  EXPECT_EQ(Caption(doc, InfoItem::Language), "Language:  ?");
}

TEST(DecodeCelvo, LapEntryBytes) {
  ImageBuilder image(DeviceModel::Celvo);
  // With the lap data length at 8, only these poked bytes form lap data.
  image.poke(0, 0x05).poke(1, 0x19).poke(2, 0x10).poke(3, 0x27).pokeWordBE(L::celvo::kLapDataLength, 8);
  TimerDocument doc;
  doc.loadBytes(image.bytes());
  const TimeRec& r = doc.decoded().laps.at(2, 1, 5);
  EXPECT_EQ(r.LapNo, 5);
  EXPECT_EQ(r.Driver, 2);
  EXPECT_EQ(r.Kind, 9);
  EXPECT_EQ(r.Time, 10000);
}

TEST(DecodeCelvo, NothingOfAnEarlierOrvaneImageShowsThrough) {
  SessionPlan s = Monza(1);
  s.entries = {{.driver = 1, .kind = 9, .lap = 1, .time = 6000, .speed = 900}, {.driver = 1, .kind = 2, .lap = 1, .time = 300}};
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(s).bytes());
  ASSERT_EQ(doc.decoded().laps.at(1, 1, 1).Time, 6000);
  doc.loadBytes(ImageBuilder(DeviceModel::Celvo).bytes());
  const auto& d = doc.decoded();
  // Each table and record is zero after the Celvo load, though the Celvo image never writes these
  // fields.
  EXPECT_EQ(d.laps.at(1, 1, 1).Time, 0);
  EXPECT_EQ(d.laps.at(1, 1, 1).Speed, 0);
  EXPECT_EQ(d.splits.at(1, 1, 1, 2).Time, 0);
  EXPECT_EQ(d.Sessions[1].TrackName, "");
  EXPECT_EQ(d.Sessions[1].TrackLength, 0);
  EXPECT_EQ(Caption(doc, InfoItem::Model), "Model:  Celvo");
}

TEST(DecodeCelvo, LapDataLengthBeyondTheImageIsCut) {
  TimerDocument doc;
  // 0xFFFF asks for more lap data than the image holds; the decoder cuts it short and still finds
  // the one session.
  doc.loadBytes(ImageBuilder(DeviceModel::Celvo).pokeWordBE(L::celvo::kLapDataLength, 0xFFFF).bytes());
  EXPECT_EQ(doc.decoded().SessionCount, 1);
}

TEST(Decode, ARejectedImageLeavesNothingOfTheEarlierOne) {
  // Without a signature or of a wrong size: nothing is decoded, and no
  // session of the earlier image stays to pass for the rejected file's.
  for (const std::string& rejected : {ImageBuilder(DeviceModel::Orvane).noSignature().bytes(), std::string(20000, 'x')}) {
    TimerDocument doc;
    doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(Monza(1)).bytes());
    // Both the missing signature and the wrong size count as a wrong file.
    ASSERT_TRUE(IsWrongFile(doc.loadBytes(rejected).status));
    EXPECT_EQ(doc.deviceModel(), DeviceModel::None);
    EXPECT_EQ(doc.decoded().SessionCount, 0);
    EXPECT_FALSE(doc.decoded().captions[InfoItem::Model].has_value());
    // After the rejection the document holds no image at all, not the earlier one.
    EXPECT_FALSE(doc.holdsImage());
  }
}

TEST(Decode, AnOrvaneAfterACelvoShowsNoLanguage) {
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Celvo).bytes());
  ASSERT_TRUE(doc.decoded().captions[InfoItem::Language].has_value());
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).bytes());
  // Loading the Orvane clears the Celvo's language caption, since an Orvane image carries none.
  EXPECT_FALSE(doc.decoded().captions[InfoItem::Language].has_value());
}

}  // namespace
}  // namespace pitdesk
