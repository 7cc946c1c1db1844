/*
 * Checks per-driver session statistics against figures worked out by hand, with all times in
 * hundredths. Each test builds an image from a SessionPlan, loads it and runs SessionStats over
 * the LapSeries of one slot. The cases fix which laps are clean (out and in laps, laps over 1.5
 * times the median of all laps), how mean, median and consistency follow from those laps, and how
 * the theoretical best and gap come from the stored bests.
 */
#include <gtest/gtest.h>

#include "analysis/driver_stats.h"
#include "analysis/stats_cells.h"
#include "analysis_fixtures.h"

namespace pitdesk::analysis {
namespace {

std::vector<DriverStats> StatsOfSession(const ImageBuilder& image, int slot, StatsOptions options = {}) {
  const TimerDocument doc = Loaded(image);
  return SessionStats(LapSeries(doc.decoded(), slot), options);
}

// One driver's laps and the figures worked out by hand (hundredths).
struct Case {
  const char* what;
  std::vector<std::uint16_t> times;
  bool allLaps;
  int laps;
  std::uint16_t best;
  int bestLap;
  double mean;
  double median;
  // Left as nullopt where there are too few laps for the figure, as with a single lap.
  std::optional<double> consistency;
  std::vector<int> clean;
};

TEST(DriverStats, HandWorkedCases) {
  // Consistency is the sample standard deviation: for 6000, 6100 and 6250 the mean is 6116.667,
  // the squared deviations sum to 31666.7, and 31666.7 / 2 = 15833.3, whose root is 125.831. With
  // three laps the first and last stay clean; with four or more they are left out.
  const Case cases[] = {
      {"a single lap", {6543}, false, 1, 6543, 1, 6543, 6543, std::nullopt, {1}},
      {"odd count", {6000, 6100, 6250}, false, 3, 6000, 1, 6116.667, 6100, 125.831, {1, 2, 3}},
      // Median of all 6600, so all four are within 1.5 times it; the out
      // and in laps 1 and 4 are not clean.
      {"even count, out and in laps", {7000, 6000, 6200, 7500}, false, 4, 6000, 2, 6100, 6100, 141.421, {2, 3}},
      {"even count, all laps", {7000, 6000, 6200, 7500}, true, 4, 6000, 2, 6675, 6600, 699.405, {1, 2, 3, 4}},
      {"0, 0xFFFE and 0xFFFF are no laps", {6000, 0, 0xFFFE, kNoTime, 6100}, false, 2, 6000, 1, 6050, 6050, 70.711,
       {1, 5}},
      // Median of all 6100: 20000 is over 9150.
      {"a lap over 1.5 x the median", {6000, 6100, 20000, 6200, 6050}, false, 5, 6000, 1, 6150, 6150, 70.711, {2, 4}},
      {"exactly 1.5 x the median is clean", {4000, 4000, 6000}, false, 3, 4000, 1, 4666.667, 4000, 1154.701, {1, 2, 3}},
      // Five clean laps: the fastest four count for consistency.
      {"fastest 80 % of the clean laps", {7000, 6000, 6100, 6200, 6300, 6600, 7200}, false, 7, 6000, 2, 6240, 6200,
       129.099, {2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One driver in slot 1 of an Orvane image, with allLaps the only option set.
    const auto stats = StatsOfSession(ImageBuilder(DeviceModel::Orvane).session(SessionOf(1, "T", {"A"}, {c.times})),
                                      1, {.allLaps = c.allLaps});
    ASSERT_EQ(stats.size(), 1u);
    const DriverStats& s = stats[0];
    EXPECT_EQ(s.laps, c.laps);
    EXPECT_EQ(s.best, c.best);
    EXPECT_EQ(s.bestLap, c.bestLap);
    EXPECT_NEAR(s.mean.value_or(-1), c.mean, 0.001);
    EXPECT_NEAR(s.median.value_or(-1), c.median, 0.001);
    // Using value_or(-1) on both sides makes a missing figure match only a missing one.
    EXPECT_NEAR(s.consistency.value_or(-1), c.consistency.value_or(-1), 0.001);
    EXPECT_EQ(s.cleanLaps, c.clean);
    EXPECT_EQ(s.theoreticalBest, std::nullopt);  // no splits
    EXPECT_EQ(s.gap, std::nullopt);
  }
}

TEST(DriverStats, NoCleanLapLeavesMeanMedianAndConsistencyOut) {
  // Median of all 5500: the fast laps are the out and in laps.
  const auto stats = StatsOfSession(
      ImageBuilder(DeviceModel::Orvane).session(SessionOf(1, "T", {"A"}, {{1000, 10000, 10000, 1000}})), 1);
  ASSERT_EQ(stats.size(), 1u);
  // 1.5 × 5500 is 8250, so both 10000 laps are over the bound.
  EXPECT_TRUE(stats[0].cleanLaps.empty());
  EXPECT_EQ(stats[0].mean, std::nullopt);
  EXPECT_EQ(stats[0].median, std::nullopt);
  EXPECT_EQ(stats[0].consistency, std::nullopt);
}

// Bea's only time is kNoTime, so she gets no row; the others keep driver numbers 1, 2 and 4, and
// Al's three laps give a median of 6250.
TEST(DriverStats, FourDriversInNumberOrderOnlyThoseWithALap) {
  const auto stats = StatsOfSession(ImageBuilder(DeviceModel::Orvane)
                                        .session(SessionOf(2, "T", {"Dora", "Cleo", "Bea", "Al"},
                                                           {{6100, 6000}, {5900}, {kNoTime}, {6300, 6200, 6250}})),
                                    2);
  ASSERT_EQ(stats.size(), 3u);
  EXPECT_EQ(stats[0].driver, 1);
  EXPECT_EQ(stats[0].name, "Dora");
  EXPECT_EQ(stats[0].bestLap, 2);
  EXPECT_EQ(stats[1].driver, 2);
  EXPECT_EQ(stats[1].best, 5900);
  EXPECT_EQ(stats[2].driver, 4);
  EXPECT_EQ(stats[2].median, 6250);
}

TEST(DriverStats, TheoreticalBestAsTheTableSumsItAndTheGap) {
  SessionPlan s = SessionOf(1, "T", {"A", "B"}, {{6000, 5950}, {6000}});
  SetBests(s.drivers[0], {2000, 1900, kNoTime, 0, 0, 0, 0, 0, 0, 5950});  // last split, split 1, split 2
  s.entries.push_back({.driver = 1, .kind = 2, .lap = 1, .time = 2100});
  // Driver 2 has a split but no best for any: a sum of nothing.
  s.entries.push_back({.driver = 2, .kind = 1, .lap = 1, .time = 2000});
  const auto stats = StatsOfSession(ImageBuilder(DeviceModel::Orvane).session(s), 1);
  ASSERT_EQ(stats.size(), 2u);
  // 3900 is 2000 + 1900, with the kNoTime best left out; the gap is the best lap of 5950 minus
  // 3900.
  EXPECT_EQ(stats[0].theoreticalBest, 3900);
  EXPECT_EQ(stats[0].gap, 2050);
  EXPECT_EQ(stats[1].theoreticalBest, std::nullopt);
  EXPECT_EQ(stats[1].gap, std::nullopt);
}

TEST(DriverStats, CelvoSession) {
  SessionPlan s = SessionOf(1, "", {"", "", "", ""}, {{}, {}, {6000, 6200, 6100, 6400}, {5800}});
  SetBests(s.drivers[2], {3000, 2900, 0, 0, 0, 0, 0, 0, 0, 6000});
  s.entries.push_back({.driver = 3, .kind = 1, .lap = 2, .time = 2900});
  // Drivers 1 and 2 have no laps and get no row. Driver 3's four laps lose laps 1 and 4, leaving
  // 6200 and 6100 (deviation 70.711). The bests 3000 + 2900 give 5900, which is 100 under the best
  // lap of 6000. An empty name shows as the driver number.
  const auto stats = StatsOfSession(ImageBuilder(DeviceModel::Celvo).session(s), 1);
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0].name, "3");
  EXPECT_EQ(stats[0].cleanLaps, (std::vector<int>{2, 3}));
  EXPECT_EQ(stats[0].theoreticalBest, 5900);
  EXPECT_EQ(stats[0].gap, 100);
  EXPECT_NEAR(stats[0].consistency.value_or(-1), 70.711, 0.001);
  EXPECT_EQ(stats[1].name, "4");
  EXPECT_EQ(stats[1].laps, 1);
}

TEST(DriverStats, MedianOfEvenAndOddCounts) {
  EXPECT_EQ(Median({}), std::nullopt);
  EXPECT_EQ(Median({7}), 7);
  EXPECT_EQ(Median({9, 1, 5}), 5);
  // An even count gives the mean of the two middle values: (6000 + 6001) / 2.
  EXPECT_EQ(Median({6001, 6000}), 6000.5);
}

TEST(DriverStats, CellsOfATableRow) {
  SessionPlan s = SessionOf(1, "T", {"Anna", "Bo"}, {{7000, 6000, 6200, 7500}, {6543}});
  SetBests(s.drivers[0], {2050, 3950, 0, 0, 0, 0, 0, 0, 0, 6000});
  s.entries.push_back({.driver = 1, .kind = 1, .lap = 2, .time = 3950});
  const auto stats = StatsOfSession(ImageBuilder(DeviceModel::Orvane).session(s), 1);
  ASSERT_EQ(stats.size(), 2u);
  // Times show as minutes:seconds:hundredths (6000 → 1:00:00, 6543 → 1:05:43), the gap as seconds
  // with two decimals, and consistency 141.421 hundredths as 1.414. A lone lap shows '-' for each
  // missing figure.
  EXPECT_EQ(StatsCells(stats[0]),
            (StatsRow{"1 Anna", "4", "1:00:00", "2", "1:00:00", "0.00", "1:01:00", "1:01:00", "1.414", "2"}));
  EXPECT_EQ(StatsCells(stats[1]), (StatsRow{"2 Bo", "1", "1:05:43", "1", "-", "-", "1:05:43", "1:05:43", "-", "1"}));
}

}  // namespace
}  // namespace pitdesk::analysis
