/*
 * Checks LapSeries, which turns one session slot of a decoded timer document into per-driver lap
 * lists with split times, best splits, a theoretical best, speeds and out- and in-lap flags. Each
 * test builds a session with the fixture helpers, loads it through ImageBuilder into a
 * TimerDocument and reads the series back. LapNumbers flattens a driver's laps to their numbers
 * for comparison. The cases cover drivers and entries past the counts, laps without a time, ties
 * for fastest, and a Celvo, which stores no track or speed.
 */
#include <gtest/gtest.h>

#include "analysis/lap_series.h"
#include "analysis_fixtures.h"

namespace pitdesk::analysis {
namespace {

// Keeps the laps in the series' order; with outOrInOnly set, only laps flagged as out or in laps
// are kept.
std::vector<int> LapNumbers(const DriverSeries& d, bool outOrInOnly = false) {
  std::vector<int> laps;
  for (const LapPoint& p : d.laps)
    if (!outOrInOnly || p.outOrIn) laps.push_back(p.lap);
  return laps;
}

TEST(LapSeries, TheLapRowsOfTheSplitTimesTable) {
  // Slot 3 at Monza: Anna gets four lap times, the second kNoTime, and Bo gets one.
  SessionPlan s = SessionOf(3, "Monza", {"Anna", "Bo"}, {{6000, kNoTime, 6100, 5900}, {6200}});
  s.driverCount = 2;
  s.drivers[0].lapCount = 3;  // lap 4 lies past Anna's count
  // Split 0's best is 1200 and split 1's is 1500, with kNoTime at index 2; the test expects
  // splitCount 2 and a theoretical best of 1200 + 1500 = 2700.
  SetBests(s.drivers[0], {1200, 1500, kNoTime, 0, 0, 0, 0, 0, 0, 6000});
  // Split entries for Anna, driver 1, on lap 1: kind 1 holds 1500, kind 2 no time, and kind 0
  // holds 1200. They read back as split(1), split(2) and split(0).
  s.entries.push_back({.driver = 1, .kind = 1, .lap = 1, .time = 1500});
  s.entries.push_back({.driver = 1, .kind = 2, .lap = 1, .time = kNoTime});
  s.entries.push_back({.driver = 1, .kind = 0, .lap = 1, .time = 1200});
  s.entries.push_back({.driver = 3, .kind = 9, .lap = 1, .time = 5000});  // past the driver count
  // entries[0] is Anna's first lap, so 9876 shows as laps[0].speed.
  s.entries[0].speed = 9876;
  // entries[2] is her third lap, and 0xFFFF reads back there as no speed.
  s.entries[2].speed = 0xFFFF;
  const TimerDocument doc = Loaded(ImageBuilder(DeviceModel::Orvane).session(s));

  const SessionSeries series = LapSeries(doc.decoded(), 3);
  EXPECT_EQ(series.slot, 3);
  EXPECT_EQ(series.model, DeviceModel::Orvane);
  EXPECT_EQ(series.track, "Monza");
  ASSERT_EQ(series.drivers.size(), 2u);
  const DriverSeries& anna = series.drivers[0];
  EXPECT_EQ(anna.name, "Anna");
  // Lap 4 is dropped by lapCount 3, while the untimed lap 2 stays in the list.
  EXPECT_EQ(LapNumbers(anna), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(anna.laps[1].timed());
  EXPECT_EQ(anna.timedLaps(), 2);
  EXPECT_EQ(anna.splitCount, 2);
  EXPECT_EQ(anna.theoreticalBest, 2700);  // 1200 + 1500; split 2 has no best
  EXPECT_EQ(anna.bestSplits[0], 1200);
  EXPECT_EQ(anna.bestSplits[1], 1500);
  EXPECT_EQ(anna.bestSplits[2], std::nullopt);
  EXPECT_EQ(anna.bestSplits[3], std::nullopt);  // past her splits
  EXPECT_EQ(anna.laps[0].split(1), 1500);
  EXPECT_EQ(anna.laps[0].split(2), std::nullopt);
  EXPECT_EQ(anna.laps[0].split(0), 1200);
  EXPECT_EQ(anna.laps[0].speed, 9876);
  EXPECT_EQ(anna.laps[2].speed, std::nullopt);
  // Lap 1 at 6000 beats lap 3 at 6100, and the untimed lap 2 is not counted.
  EXPECT_EQ(anna.fastest()->lap, 1);
  EXPECT_EQ(series.drivers[1].theoreticalBest, std::nullopt);  // Bo has no splits

  EXPECT_TRUE(LapSeries(doc.decoded(), 2).drivers.empty());  // not recorded
  // A slot past the last one also yields no drivers.
  EXPECT_TRUE(LapSeries(doc.decoded(), 21).drivers.empty());
}

// A's first lap has no time and a 0 counts as none too, so laps 2 and 5 are the first and last
// timed.
TEST(LapSeries, OutAndInLapsAreTheFirstAndLastTimedOfFourOrMore) {
  const TimerDocument doc = Loaded(ImageBuilder(DeviceModel::Orvane)
                                       .session(SessionOf(1, "T", {"A", "B"},
                                                          {{kNoTime, 6000, 6100, 6200, 6300, 0}, {6000, 0, 6100, 6200}})));
  const SessionSeries series = LapSeries(doc.decoded(), 1);
  EXPECT_EQ(LapNumbers(series.drivers[0], true), (std::vector<int>{2, 5}));
  EXPECT_TRUE(LapNumbers(series.drivers[1], true).empty());  // three laps with a time
}

// Laps 2 and 4 both take 6000, and the earlier one, lap 2, is the fastest.
TEST(LapSeries, FastestIsTheEarliestOfEqualLaps) {
  const TimerDocument doc =
      Loaded(ImageBuilder(DeviceModel::Orvane).session(SessionOf(1, "T", {"A"}, {{6100, 6000, 6200, 6000}})));
  EXPECT_EQ(LapSeries(doc.decoded(), 1).drivers[0].fastest()->lap, 2);
}

// Drivers 1 and 3 have no laps and are left out; the others keep their numbers and, having empty
// names, are named by them.
TEST(LapSeries, CelvoListsTheDriversWhoDroveWithoutTrackOrSpeed) {
  SessionPlan s = SessionOf(1, "", {"", "", "", ""}, {{}, {6000, 6100}, {}, {5900}});
  s.entries[0].speed = 1234;  // a Celvo stores no speed
  const TimerDocument doc = Loaded(ImageBuilder(DeviceModel::Celvo).session(s));
  const SessionSeries series = LapSeries(doc.decoded(), 1);
  EXPECT_EQ(series.model, DeviceModel::Celvo);
  EXPECT_EQ(series.track, "");
  ASSERT_EQ(series.drivers.size(), 2u);
  EXPECT_EQ(series.drivers[0].driver, 2);
  EXPECT_EQ(series.drivers[0].name, "2");
  EXPECT_EQ(series.drivers[1].name, "4");
  EXPECT_EQ(series.drivers[0].laps[0].speed, std::nullopt);
}

}  // namespace
}  // namespace pitdesk::analysis
