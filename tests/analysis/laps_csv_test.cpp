/*
 * Checks LapsCsv and WriteLapsCsv, which write the laps of a decoded document, for one slot or
 * all, as CSV rows with CRLF line ends and hundredths shown as seconds with two decimals.
 * OrvaneSession builds one session with a track name that needs quoting, a non-ASCII driver, mixed
 * speeds and split entries for lap 1. The tests compare whole texts against kHeader plus the
 * expected rows, then cover a Celvo, a date and time out of range, and writing to a file.
 */
#include <gtest/gtest.h>

#include "../session/temp_dir.h"
#include "analysis/laps_csv.h"
#include "analysis_fixtures.h"
#include "session/atomic_file.h"
#include "session/image.h"

namespace pitdesk::analysis {
namespace {

// There are eight numbered split columns plus split_last, so every row has 17 fields.
constexpr const char* kHeader =
    "session,date,time,track,driver,lap,lap_time,split_1,split_2,split_3,split_4,split_5,split_6,split_7,split_8,"
    "split_last,speed\r\n";

TimerDocument OrvaneSession() {
  // The track name holds quotes and a comma, so each row wraps it in quotes and doubles the inner
  // ones.
  SessionPlan s = SessionOf(2, "Ring \"Nord\", 1", {"Søren", "Bo"}, {{6543, kNoTime, 6000}, {5900}});
  s.timeOfDay = 18 * 3600 + 30 * 60 + 15;
  s.dayNumber = DayNumberOf(2006, 3, 14);
  s.entries[0].speed = 9876;
  s.entries[1].speed = 0xFFFF;  // no speed
  // A speed of 0 still prints as 0.00, unlike 0xFFFF, which leaves the field empty.
  s.entries[2].speed = 0;
  s.entries[3].speed = 10000;
  // Lap 1's splits: kind 1 fills split_1 with 30.00, kind 2 stays empty, and kind 0's 3543 fills
  // split_last with 35.43.
  s.entries.push_back({.driver = 1, .kind = 1, .lap = 1, .time = 3000});
  s.entries.push_back({.driver = 1, .kind = 2, .lap = 1, .time = kNoTime});
  s.entries.push_back({.driver = 1, .kind = 0, .lap = 1, .time = 3543});
  return Loaded(ImageBuilder(DeviceModel::Orvane).session(s));
}

TEST(LapsCsv, OneRowPerLapQuotedWhereNeeded) {
  const TimerDocument doc = OrvaneSession();
  const LapsCsvText csv = LapsCsv(doc.decoded());
  // Søren has three rows, including his untimed lap, and Bo has one.
  EXPECT_EQ(csv.laps, 4);
  EXPECT_EQ(csv.text, std::string(kHeader) +
                          "2,2006-03-14,18:30:15,\"Ring \"\"Nord\"\", 1\",Søren,1,65.43,30.00,,,,,,,,35.43,98.76\r\n"
                          "2,2006-03-14,18:30:15,\"Ring \"\"Nord\"\", 1\",Søren,2,,,,,,,,,,,\r\n"
                          "2,2006-03-14,18:30:15,\"Ring \"\"Nord\"\", 1\",Søren,3,60.00,,,,,,,,,,0.00\r\n"
                          "2,2006-03-14,18:30:15,\"Ring \"\"Nord\"\", 1\",Bo,1,59.00,,,,,,,,,,100.00\r\n");
  // Slot 2 is the only recorded session, so asking for it gives the same text.
  EXPECT_EQ(LapsCsv(doc.decoded(), 2).text, csv.text);
  EXPECT_EQ(LapsCsv(doc.decoded(), 1).text, kHeader);  // not recorded
}

TEST(LapsCsv, NoDateTimeTrackOrSpeedWhereTheTimerHasNone) {
  const TimerDocument celvo =
      Loaded(ImageBuilder(DeviceModel::Celvo).session(SessionOf(1, "", {"", ""}, {{}, {6000}})));
  // Driver 1 has no laps, so only driver 2 gets a row, named by his number.
  EXPECT_EQ(LapsCsv(celvo.decoded()).text, std::string(kHeader) + "1,,,,2,1,60.00,,,,,,,,,,\r\n");
  // A day number before the year 1 and a time of day past midnight.
  SessionPlan s = SessionOf(1, "T", {"A"}, {{6000}});
  s.dayNumber = 354;
  s.timeOfDay = 86400;
  s.entries[0].speed = 0xFFFF;
  const TimerDocument early = Loaded(ImageBuilder(DeviceModel::Orvane).session(s));
  // Date and time come out empty, while the track still prints.
  EXPECT_EQ(LapsCsv(early.decoded()).text, std::string(kHeader) + "1,,,T,A,1,60.00,,,,,,,,,,\r\n");
}

TEST(LapsCsv, WrittenAtomically) {
  const testing_support::TempDir dir;
  const TimerDocument doc = OrvaneSession();
  EXPECT_EQ(WriteLapsCsv(doc.decoded(), dir / "laps.csv"), 4);
  EXPECT_EQ(testing_support::ReadFile(dir / "laps.csv"), LapsCsv(doc.decoded()).text);
  // A directory cannot be written as a file, so this throws FileWriteError.
  EXPECT_THROW(WriteLapsCsv(doc.decoded(), dir.path()), FileWriteError);
}

}  // namespace
}  // namespace pitdesk::analysis
