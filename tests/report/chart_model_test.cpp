// What the lap chart and the split bars place, on sessions built by hand.
#include <gtest/gtest.h>

#include "analysis_fixtures.h"
#include "report/lap_chart_model.h"
#include "report/split_bars.h"

namespace pitdesk::report {
namespace {

using analysis::kNoTime;
using analysis::SessionOf;

// Builds a one-session Orvane image from the plan, loads it, and reads back the lap series of the
// plan's slot, so the chart sees sessions as a real load gives them.
analysis::SessionSeries SeriesOf(const SessionPlan& plan) {
  const TimerDocument doc = analysis::Loaded(ImageBuilder(DeviceModel::Orvane).session(plan));
  return analysis::LapSeries(doc.decoded(), plan.slot);
}

TEST(LapChartModel, MarksBestOutInAndLapsAboveTheScale) {
  // Ann's 200.00 is a stop in the pits: over 1.5 x her median of 62.00.
  SessionPlan s = SessionOf(1, "T", {"Ann", "Bo", "Cy"}, {{7000, 6000, 6200, 20000, 6100}, {6500}, {kNoTime}});
  // Bests of 2900 and 2950 for the first two entries give the theoretical best checked below, 2900
  // + 2950 = 5850.
  analysis::SetBests(s.drivers[0], {2900, 2950, 0, 0, 0, 0, 0, 0, 0, 6000});
  // A kind 1 entry on lap 2 whose time equals that kind's stored best.
  s.entries.push_back({.driver = 1, .kind = 1, .lap = 2, .time = 2950});
  const LapChartModel chart = BuildLapChart(SeriesOf(s));

  ASSERT_EQ(chart.lines.size(), 2u);  // Cy has no timed lap
  const ChartLine& ann = chart.lines[0];
  EXPECT_EQ(ann.name, "Ann");
  // Lap 2's 6000 is the fastest timed lap. Being neither first nor last, it is drawn solid.
  EXPECT_EQ(ann.bestLap, 2);
  EXPECT_EQ(ann.theoreticalBest, 5850);
  ASSERT_EQ(ann.points.size(), 5u);
  EXPECT_TRUE(ann.points[0].hollow && ann.points[4].hollow);  // out and in lap
  EXPECT_TRUE(ann.points[1].best && !ann.points[1].hollow);
  EXPECT_TRUE(ann.points[3].above);
  EXPECT_EQ(ann.points[3].time, 20000);
  // The stop is pinned to the top edge but keeps its real time, so the scale is not stretched to
  // 20000.
  EXPECT_EQ(ann.points[3].y, chart.yMax);
  EXPECT_FALSE(ann.points[0].above);
  // The scale holds every other lap and the theoretical best, on round ticks.
  EXPECT_LE(chart.yMin, 5850);
  EXPECT_GE(chart.yMax, 7000);
  EXPECT_LT(chart.yMax, 20000);
  ASSERT_GE(chart.yTicks.size(), 3u);
  EXPECT_GE(chart.yTicks.front(), chart.yMin);
  EXPECT_LE(chart.yTicks.back(), chart.yMax);
  // Evenly spaced ticks: the first two gaps must match.
  EXPECT_EQ(chart.yTicks[1] - chart.yTicks[0], chart.yTicks[2] - chart.yTicks[1]);
  EXPECT_EQ(chart.firstLap, 1);
  EXPECT_EQ(chart.lastLap, 5);
  // A session whose only driver has no timed lap gives an empty chart.
  EXPECT_TRUE(BuildLapChart(SeriesOf(SessionOf(2, "T", {"Dee"}, {{kNoTime}}))).empty());
}

TEST(LapChartModel, Ticks) {
  // From 5800 to 7200 with at most 8 ticks, a step of 200 gives exactly 8. From 4000 to 10000 a
  // step of 1000 gives 7, and from 6001 to 6003 a step of 1 keeps the odd ends.
  EXPECT_EQ(TimeTicks(5800, 7200, 8), (std::vector<unsigned>{5800, 6000, 6200, 6400, 6600, 6800, 7000, 7200}));
  EXPECT_EQ(TimeTicks(4000, 10000, 8), (std::vector<unsigned>{4000, 5000, 6000, 7000, 8000, 9000, 10000}));
  EXPECT_EQ(TimeTicks(6001, 6003, 8), (std::vector<unsigned>{6001, 6002, 6003}));
  EXPECT_EQ(LapTicks(1, 5, 12), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(LapTicks(1, 22, 12), (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}));  // 1 would crowd 2
  // The first lap, 3, is kept, and the multiples of 20 follow; 3 lies far enough from 20 not to
  // crowd it.
  EXPECT_EQ(LapTicks(3, 200, 12), (std::vector<int>{3, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}));
}

TEST(SplitBars, SplitTimesOrWhatEachLostToItsBest) {
  SessionPlan s = SessionOf(1, "T", {"Ann"}, {{6000, 6300, kNoTime}});
  analysis::SetBests(s.drivers[0], {2900, 3100, 0, 0, 0, 0, 0, 0, 0, 6000});
  // On lap 1, kind 1 takes 3100 and kind 0 takes 2900. On lap 2 both kinds take 3150.
  for (auto [kind, lap, time] : {std::tuple{1, 1, 3100}, {0, 1, 2900}, {1, 2, 3150}, {0, 2, 3150}})
    s.entries.push_back({.driver = 1, .kind = kind, .lap = lap, .time = std::uint16_t(time)});
  const analysis::DriverSeries ann = SeriesOf(s).drivers[0];

  const SplitBars times = BuildSplitBars(ann, false);
  EXPECT_EQ(times.laps, (std::vector<int>{1, 2}));  // lap 3 has no time
  EXPECT_EQ(times.kinds, (std::vector<int>{1, 0}));
  // One row per kind, in the order of kinds, and one column per lap.
  EXPECT_EQ(times.values, (std::vector<std::vector<double>>{{3100, 3150}, {2900, 3150}}));
  EXPECT_EQ(times.highest, 6300);
  const SplitBars lost = BuildSplitBars(ann, true);
  // Each time less its kind's best: kind 1 loses 0 and 50 against 3100, kind 0 loses 0 and 250
  // against 2900.
  EXPECT_EQ(lost.values, (std::vector<std::vector<double>>{{0, 50}, {0, 250}}));  // the last split lost most
  // The tallest stacked bar: lap 2 loses 50 + 250 = 300 in all, just as its times add to 3150 +
  // 3150 = 6300.
  EXPECT_EQ(lost.highest, 300);

  // A driver with a lap time but no split entry has no bars.
  EXPECT_TRUE(BuildSplitBars(SeriesOf(SessionOf(1, "T", {"Bo"}, {{6000}})).drivers[0], false).empty());
}

}  // namespace
}  // namespace pitdesk::report
