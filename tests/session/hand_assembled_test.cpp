// One Orvane and one Celvo image put together byte by byte, with the offsets
// and byte orders of the timers' memory written out here as numbers, and
// decoded by the real decoder. Nothing here comes from the decoder's layout
// header or the image builder, so the decoder is checked against images it
// had no part in making.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "session/document.h"
#include "session/split_times.h"

namespace pitdesk {
namespace {

// A timer's memory as raw bytes.
class RawImage {
 public:
  explicit RawImage(std::size_t size) : bytes_(size, '\0') {}
  void byte(std::size_t at, std::uint8_t v) { bytes_.at(at) = static_cast<char>(v); }
  void bytes(std::size_t at, std::initializer_list<std::uint8_t> vs) {
    for (std::uint8_t v : vs) byte(at++, v);
  }
  void wordLE(std::size_t at, std::uint16_t v) { bytes(at, {std::uint8_t(v & 0xFF), std::uint8_t(v >> 8)}); }
  void wordBE(std::size_t at, std::uint16_t v) { bytes(at, {std::uint8_t(v >> 8), std::uint8_t(v & 0xFF)}); }
  // A text field: its characters and the zero after them.
  void text(std::size_t at, const std::string& s) {
    for (char c : s) byte(at++, static_cast<std::uint8_t>(c));
    byte(at, 0);
  }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

// The device-information captions, "<unset>" for one the model has not.
void ExpectCaptions(const DecodedImage& d, std::initializer_list<std::pair<InfoItem, std::string>> expected) {
  for (const auto& [item, text] : expected) {
    const auto& c = d.captions[item];
    EXPECT_EQ(c ? c->str() : "<unset>", text) << "item " << static_cast<int>(item);
  }
}

// A row of the split-times table as its texts, best cells starred.
std::vector<std::string> Row(const SplitTimesView& view, std::size_t r) {
  std::vector<std::string> cells;
  for (const GridCell& c : view.rows.at(r)) cells.push_back(c.best ? c.text + "*" : c.text);
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// Orvane: 32,768 bytes, little-endian words, signature 0x1234 at 0x7F00,
// session blocks of 256 bytes from 0x5DC0, 16-byte lap entries.
std::string OrvaneImage() {
  RawImage m(32768);
  m.bytes(0x7F00, {0x34, 0x12});   // signature
  m.bytes(0x7F08, {0x67, 0x12});   // serial 4711
  m.bytes(0x7F0C, {0xCF, 0x00});   // firmware 207
  m.byte(0x7F0B, 12);              // manufacture date 12/05-09
  m.byte(0x7F0A, 5);
  m.byte(0x7E08, 9);
  m.byte(0x7E02, 0x01 | 0x02 | 0x10);  // km/h, 24-hour clock, Celsius
  m.text(0x7D80, "Karl Hansen");

  // Driver table: names of 21 bytes, three to a 64-byte group.
  m.text(0x71C0, "Anna");                 // driver 1
  m.text(0x71C0 + 21, "Bo");              // driver 2
  m.text(0x71C0 + 64, "Carl");            // driver 4: the next group
  m.bytes(0x7DC0, {0x39, 0x30});          // odometer 1: 12345 tenths
  m.bytes(0x7DC2, {0xFF, 0xFF});          // odometer 2: none
  m.bytes(0x7DC6, {0x0A, 0x00});          // odometer 4: 10 tenths
  m.text(0x73C0, "Ring Djursland");       // track 1
  m.bytes(0x75C0, {0xE2, 0x04});          // length 1: 1250 m

  // Session 1, block at 0x5DC0: two drivers at MONZA.
  const std::size_t b = 0x5DC0;
  m.byte(b + 0, 1);                        // recorded
  m.byte(b + 1, 2);                        // drivers
  m.bytes(b + 2, {0xE2, 0x04});            // track length 1250
  m.bytes(b + 4, {0xD7, 0x00});            // environment 21.5 °C
  m.bytes(b + 6, {0x10, 0x27});            // track temperature 10000: no reading
  m.bytes(b + 8, {0x00, 0x00});            // entries from 0x0000 ...
  m.bytes(b + 10, {0xB0, 0x00});           // ... to 0x00B0: eleven entries
  m.bytes(b + 12, {0x29, 0x04, 0x01, 0x00});  // time words 1065, 1: 18:30:00
  m.bytes(b + 16, {0x4D, 0x2E, 0x0B, 0x00});  // date words 0x2E4D, 0x000B: 14 March 2006
  m.text(b + 20, "MONZA");
  m.text(b + 41, "Anna");
  m.text(b + 62, "Bo");
  m.bytes(b + 125, {2, 2});                // best lap numbers
  m.bytes(b + 129, {2, 2});                // lap counts
  // Best times of driver 1 (k = 0 last split, 1..8 split k, 9 lap).
  m.bytes(b + 134, {0xB0, 0x04});          // last split 1200
  m.bytes(b + 136, {0xDC, 0x05});          // split 1 1500
  m.bytes(b + 138, {0xA4, 0x06});          // split 2 1700
  m.bytes(b + 152, {0x62, 0x11});          // lap 4450
  m.bytes(b + 154 + 18, {0x24, 0x13});     // driver 2's best lap 4900
  // Tyre temperatures of driver 1: 23.5, 24.0, none, 25.0; driver 2: 19.9.
  m.bytes(b + 214, {0xEB, 0x00, 0xF0, 0x00, 0x10, 0x27, 0xFA, 0x00});
  m.bytes(b + 222, {0xC7, 0x00});

  // Lap entries: byte 1 driver - 1 (high nibble) and kind (low), byte 2 the
  // lap, bytes 12-13 the time, 14-15 the speed of a lap.
  auto entry = [&m](int n, std::uint8_t driverKind, std::uint8_t lap, std::uint16_t time, std::uint16_t speed) {
    const std::size_t e = std::size_t(16 * n);
    m.byte(e + 1, driverKind);
    m.byte(e + 2, lap);
    m.wordLE(e + 12, time);
    m.wordLE(e + 14, speed);
  };
  entry(0, 0x01, 1, 1500, 0);      // driver 1, lap 1: split 1
  entry(1, 0x02, 1, 1800, 0);      //                  split 2
  entry(2, 0x00, 1, 1250, 0);      //                  last split
  entry(3, 0x09, 1, 4550, 9876);   //                  lap, 98.76
  entry(4, 0x19, 1, 5000, 9000);   // driver 2, lap 1
  entry(5, 0x01, 2, 1550, 0);      // driver 1, lap 2
  entry(6, 0x02, 2, 1700, 0);
  entry(7, 0x00, 2, 1200, 0);
  entry(8, 0x09, 2, 4450, 10100);
  entry(9, 0x19, 2, 4900, 9200);   // driver 2, lap 2
  entry(10, 0x09, 0, 1234, 0);     // lap byte 0: an empty entry

  // Session 2 not recorded; session 3 recorded without entries.
  const std::size_t b3 = 0x5DC0 + 2 * 256;
  m.byte(b3 + 0, 1);
  m.text(b3 + 20, "Padborg");
  return m.str();
}

TEST(HandAssembledImage, OrvaneDecodes) {
  TimerDocument doc;
  ASSERT_EQ(doc.loadBytes(OrvaneImage()).status, LoadStatus::Loaded);
  ASSERT_EQ(doc.imageModel(), DeviceModel::Orvane);
  const DecodedImage& d = doc.decoded();

  ExpectCaptions(d, {{InfoItem::Model, "Model:  Orvane"},
                     {InfoItem::Version, "Version:  2.07"},
                     {InfoItem::Serial, "Serial No:  4711"},
                     {InfoItem::ManufactureDate, "Manufacture Date:  12/05-09"},
                     {InfoItem::Owner, "Owner:  Karl Hansen"},
                     {InfoItem::Speed, "Speed:  KMH"},
                     {InfoItem::Clock, "Clock:  24 hour"},
                     {InfoItem::Multistart, "Multistart:  off"},
                     {InfoItem::Temperature, "Temperature:  Celsius"},
                     {InfoItem::Beep, "Beeper:  off"},
                     {InfoItem::Led, "LED feedback:  off"}});

  EXPECT_EQ(d.driverGrid[1][0], "Anna");
  EXPECT_EQ(d.driverGrid[1][1], "1234.5");
  EXPECT_EQ(d.driverGrid[2][0], "Bo");
  EXPECT_EQ(d.driverGrid[2][1], "");
  EXPECT_EQ(d.driverGrid[3][0], "");
  EXPECT_EQ(d.driverGrid[4][0], "Carl");
  EXPECT_EQ(d.driverGrid[4][1], "1.0");
  EXPECT_EQ(d.trackGrid[1][0], "Ring Djursland");
  EXPECT_EQ(d.trackGrid[1][1], "1250");

  EXPECT_EQ(d.SessionCount, 2);
  EXPECT_TRUE(d.sessionItems[1].visible);
  EXPECT_FALSE(d.sessionItems[2].visible);
  EXPECT_TRUE(d.sessionItems[3].visible);
  ASSERT_TRUE(d.sessionItems[1].caption);
  EXPECT_EQ(d.sessionItems[1].caption->str(), "Session 1:  14/3-2006 18:30 MONZA");

  const SESSIONREC& s = d.Sessions[1];
  EXPECT_EQ(s.DriverCount, 2);
  EXPECT_EQ(s.TrackLength, 1250);
  EXPECT_DOUBLE_EQ(s.EnvTemp, 21.5);
  EXPECT_DOUBLE_EQ(s.TrackTemp, 0);
  EXPECT_EQ(s.TimeOfDay, 66600u);
  EXPECT_EQ(s.TrackName, "MONZA");
  EXPECT_EQ(s.DriverName[1], "Anna");
  EXPECT_EQ(s.DriverName[2], "Bo");
  EXPECT_EQ(s.SplitCount[1], 2);
  EXPECT_EQ(s.SplitCount[2], 0);
  EXPECT_EQ(s.BestTime[1][9], 4450);
  EXPECT_DOUBLE_EQ(s.TyreTemp[1][1], 23.5);
  EXPECT_DOUBLE_EQ(s.TyreTemp[1][3], 0);
  EXPECT_DOUBLE_EQ(s.TyreTemp[2][1], 19.9);
  EXPECT_EQ(d.laps.at(1, 1, 1).Time, 4550);
  EXPECT_EQ(d.laps.at(1, 1, 1).Speed, 9876);
  EXPECT_EQ(d.laps.at(1, 1, 1).SessionFlag, 1);
  EXPECT_EQ(d.splits.at(1, 1, 2, 0).Time, 1200);
  EXPECT_EQ(d.laps.at(2, 1, 2).Time, 4900);
  EXPECT_EQ(d.Sessions[3].TrackName, "Padborg");

  const auto view = ShowSplitTimes(d, DeviceModel::Orvane, 1, 1);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->columns, 8);
  ASSERT_EQ(view->rows.size(), 6u);
  EXPECT_EQ(Row(*view, 0), (std::vector<std::string>{"Lap No.", "Session", "Driver", "Lap Times", "Split 1",
                                                      "Split 2", "Split Last"}));
  EXPECT_EQ(Row(*view, 1), (std::vector<std::string>{"1", "1", "Anna", "0:45:50", "0:15:00*", "0:18:00", "0:12:50"}));
  EXPECT_EQ(Row(*view, 2), (std::vector<std::string>{"1", "1", "Bo", "0:50:00"}));
  EXPECT_EQ(Row(*view, 3), (std::vector<std::string>{"2", "1", "Anna", "0:44:50*", "0:15:50", "0:17:00*", "0:12:00*"}));
  EXPECT_EQ(Row(*view, 4), (std::vector<std::string>{"2", "1", "Bo", "0:49:00*"}));
  // 1200 + 1500 + 1700: the stored bests, not a lap.
  EXPECT_EQ(Row(*view, 5), (std::vector<std::string>{"Theo. best", "1", "Anna", "0:44:00", "0:15:00", "0:17:00",
                                                      "0:12:00"}));
  ASSERT_EQ(view->tyreRows.size(), 3u);
  EXPECT_EQ(view->tyreRows[1][0], "Anna");
  EXPECT_EQ(view->tyreRows[1][1].substr(0, 4), "23.5");
  EXPECT_EQ(view->tyreRows[1][2].substr(0, 4), "24.0");
  EXPECT_EQ(view->tyreRows[1][3], "");
  EXPECT_EQ(view->tyreRows[2][1].substr(0, 4), "19.9");
}

// Celvo: 16,384 bytes, big-endian words except the lap entries' time,
// signature 0x1234 at 0x3F00, one session, 8-byte lap entries.
std::string CelvoImage() {
  RawImage m(16384);
  m.bytes(0x3F00, {0x12, 0x34});   // signature
  m.bytes(0x3F04, {0x03, 0x2F});   // serial 815
  m.bytes(0x3F08, {0x01, 0x36});   // firmware 310
  m.byte(0x3F07, 0);               // manufacture date: 0 is shown as 1
  m.byte(0x3F06, 2);
  m.byte(0x3F83, 11);
  m.byte(0x3F81, 1);               // language DK
  m.byte(0x3F82, 0x01 | 0x04);     // 24-hour clock, LED feedback
  m.text(0x3FC0, "Mette");

  m.bytes(0x3E50, {0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01});  // lap counts 0, 2, 0, 1
  m.bytes(0x3E58, {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01});  // best lap numbers
  m.bytes(0x3E68, {1, 3, 0, 2});   // driver order: 2, 4, 1, 3
  // Best times of driver 2 (from 0x3E14) and driver 4 (from 0x3E3C).
  m.bytes(0x3E14, {0x03, 0x84});   // last split 900
  m.bytes(0x3E16, {0x04, 0x4C});   // split 1 1100
  m.bytes(0x3E26, {0x08, 0x02});   // lap 2050
  m.bytes(0x3E4E, {0x27, 0x10});   // driver 4's lap 10000

  // Entries: lap, driver - 1 and kind, time little-endian.
  m.bytes(0x00, {1, 0x11, 0x4C, 0x04});   // driver 2, lap 1, split 1 1100
  m.bytes(0x08, {1, 0x10, 0xB6, 0x03});   //                  last split 950
  m.bytes(0x10, {1, 0x19, 0x02, 0x08});   //                  lap 2050
  m.bytes(0x18, {1, 0x39, 0x10, 0x27});   // driver 4, lap 1: 10000
  m.bytes(0x20, {2, 0x11, 0x88, 0x04});   // driver 2, lap 2, split 1 1160
  m.bytes(0x28, {2, 0x10, 0x84, 0x03});   //                  last split 900
  m.bytes(0x30, {2, 0x19, 0x0C, 0x08});   //                  lap 2060
  m.bytes(0x38, {1, 0x09, 0x00, 0x10});   // driver 1 drove no laps: not shown
  m.bytes(0x3F0A, {0x00, 0x40});           // eight entries, 64 bytes
  return m.str();
}

TEST(HandAssembledImage, CelvoDecodes) {
  TimerDocument doc;
  ASSERT_EQ(doc.loadBytes(CelvoImage()).status, LoadStatus::Loaded);
  ASSERT_EQ(doc.imageModel(), DeviceModel::Celvo);
  const DecodedImage& d = doc.decoded();

  ExpectCaptions(d, {{InfoItem::Model, "Model:  Celvo"},
                     {InfoItem::Version, "Version:  3.10"},
                     {InfoItem::Serial, "Serial No:  815"},
                     {InfoItem::ManufactureDate, "Manufacture Date:   1/02-11"},
                     {InfoItem::Owner, "Owner:  Mette"},
                     {InfoItem::Language, "Language:  DK"},
                     {InfoItem::Clock, "Clock:  24 hour"},
                     {InfoItem::Multistart, "Multistart:  off"},
                     {InfoItem::Led, "LED feedback:  on"},
                     {InfoItem::Speed, "<unset>"}});

  EXPECT_EQ(d.SessionCount, 1);
  const SESSIONREC& s = d.Sessions[1];
  EXPECT_EQ(s.DriverCount, 2);
  EXPECT_EQ(s.DriverName[1], "1");
  EXPECT_EQ(s.DriverName[4], "4");
  EXPECT_EQ(s.LapCount[2], 2);
  EXPECT_EQ(s.BestLapNo[4], 1);
  EXPECT_EQ(s.DriverOrder, (std::array<std::uint8_t, 5>{0, 2, 4, 1, 3}));
  EXPECT_EQ(s.SplitCount[2], 1);
  EXPECT_EQ(s.BestTime[2][0], 900);
  EXPECT_EQ(s.BestTime[2][9], 2050);
  EXPECT_EQ(d.laps.at(4, 1, 1).Time, 10000);
  EXPECT_EQ(d.splits.at(2, 1, 2, 1).Time, 1160);

  // The first position shows driver 2, whose split count sizes the table.
  const auto view = ShowSplitTimes(d, DeviceModel::Celvo, 1, 1);
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->tyreGridVisible);
  EXPECT_EQ(view->columns, 7);
  ASSERT_EQ(view->rows.size(), 5u);
  EXPECT_EQ(Row(*view, 0), (std::vector<std::string>{"Lap No.", "Session", "Driver", "Lap Times", "Split 1",
                                                      "Split Last"}));
  EXPECT_EQ(Row(*view, 1), (std::vector<std::string>{"1", "1", "2", "0:20:50*", "0:11:00*", "0:09:50"}));
  EXPECT_EQ(Row(*view, 2), (std::vector<std::string>{"1", "1", "4", "1:40:00*"}));
  EXPECT_EQ(Row(*view, 3), (std::vector<std::string>{"2", "1", "2", "0:20:60", "0:11:60", "0:09:00*"}));
  EXPECT_EQ(Row(*view, 4), (std::vector<std::string>{"Theo. best", "1", "2", "0:20:00", "0:11:00", "0:09:00"}));
}

}  // namespace
}  // namespace pitdesk
