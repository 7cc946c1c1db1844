/*
 * Turns a session's lap series into everything the lap chart draws: one line of timed points per
 * driver who has a fastest lap, plus the ranges and ticks of both axes. The time axis is fitted
 * only to the laps the statistics count with every lap allowed, and to the theoretical bests. It
 * is then padded and rounded out to whole tick steps. Points slower than the axis top keep their
 * time but are moved to the top edge and flagged. BuildLapChart reads the statistics by position,
 * so it needs exactly one statistics entry per timed driver, in the order of `session.drivers`.
 */
#include "report/lap_chart_model.h"

#include <algorithm>
#include <cmath>

#include "analysis/driver_stats.h"

namespace pitdesk::report {
namespace {

constexpr int kTimeTicks = 8;
constexpr int kLapTicks = 12;
constexpr double kMinimumSpan = 100;  // one second, so a single lap still has an axis

// The chart shows the laps the statistics would count with every lap
// allowed: those within 1.5 x the median.
std::vector<std::vector<int>> LapsWithinRange(const analysis::SessionSeries& session) {
  std::vector<std::vector<int>> laps;
  // Only each driver's `cleanLaps` lap numbers are kept; BuildLapChart looks up the entries in the
  // order the statistics return them.
  for (const auto& stats : analysis::SessionStats(session, {.allLaps = true})) laps.push_back(stats.cleanLaps);
  return laps;
}

}  // namespace

// Takes the first step in the table that needs at most `count` intervals to cover `span`. For
// example, a span of 1200 with count 8 gives 1200/100 = 12 (too many) and then 1200/200 = 6, so
// the step is 200. Any span too wide for every step gets the largest step.
unsigned TimeStep(double span, int count) {
  static const unsigned steps[] = {1,    2,    5,    10,   20,    50,    100,   200,   500,
                                   1000, 2000, 3000, 6000, 12000, 30000, 60000, 65535};
  for (unsigned step : steps)
    if (span / step <= count) return step;
  return 65535;
}

std::vector<unsigned> TimeTicks(double lo, double hi, int count) {
  const unsigned step = TimeStep(hi - lo, count);
  std::vector<unsigned> ticks;
  // Starts at the first multiple of the step at or above `lo`, never below 0 (lo 6370 with step
  // 200 starts at 6400). The 1e-9 lets a `hi` that is itself a multiple be included despite
  // rounding error.
  for (double t = std::ceil(std::max(lo, 0.0) / step) * step; t <= hi + 1e-9; t += step)
    ticks.push_back(static_cast<unsigned>(t));
  return ticks;
}

TimeAxisRange PaddedTimeAxis(double lo, double hi, int count) {
  // Widens a zero or tiny span to kMinimumSpan before the padding is taken, so the division by the
  // span when drawing stays finite.
  hi = std::max(hi, lo + kMinimumSpan);
  const double pad = (hi - lo) * 0.08;
  // The step is chosen for the padded span, and the ends are rounded outwards to it. For lo 6000
  // and hi 7000: the pad is 80, the padded span 1160 gives step 200, and the axis runs 5800..7200.
  // TimeTicks then picks its own step for that rounded range (1400/200 = 7, so again 200).
  const unsigned step = TimeStep(hi - lo + 2 * pad, count);
  TimeAxisRange axis{.min = std::max(0.0, std::floor((lo - pad) / step) * step),
                     .max = std::ceil((hi + pad) / step) * step};
  axis.ticks = TimeTicks(axis.min, axis.max, count);
  return axis;
}

// Takes the first step whose number of intervals, by integer division, is under `count`, or 100
// when none is. For laps 1..30 with count 12, 29/1 and 29/2 are too many and 29/5 = 5 is not, so
// the step is 5. The ticks are 5, 10, ..., 30, and lap 1 is put in front because 5 - 1 >= 5/2 + 1.
std::vector<int> LapTicks(int first, int last, int count) {
  int step = 1;
  for (int s : {1, 2, 5, 10, 20, 50, 100}) {
    step = s;
    if ((last - first) / s < count) break;
  }
  std::vector<int> ticks;
  // Rounds `first` up to a multiple of the step, so the ticks land on round lap numbers.
  for (int lap = (first + step - 1) / step * step; lap <= last; lap += step)
    if (lap >= first) ticks.push_back(lap);
  // The first lap is labelled too when that does not crowd the next label.
  if (ticks.empty() || (ticks.front() != first && ticks.front() - first >= step / 2 + 1))
    ticks.insert(ticks.begin(), first);
  return ticks;
}

LapChartModel BuildLapChart(const analysis::SessionSeries& session) {
  LapChartModel model;
  const auto inRange = LapsWithinRange(session);
  // Sentinels: any in-range lap time lowers `lo` and raises `hi`.
  double lo = 1e9;
  double hi = 0;
  std::size_t timedDriver = 0;
  for (const analysis::DriverSeries& driver : session.drivers) {
    const auto fastest = driver.fastest();
    if (!fastest) continue;  // no timed lap: no line, as in the statistics
    // The index advances only for drivers who get a line, matching the statistics that have no
    // entry for a driver without a timed lap.
    const std::vector<int>& shown = inRange[timedDriver++];
    ChartLine line{.driver = driver.driver, .name = driver.name, .best = fastest->time, .bestLap = fastest->lap,
                   .theoreticalBest = driver.theoreticalBest};
    for (const analysis::LapPoint& p : driver.laps) {
      if (!p.timed()) continue;
      // `within` only decides the axis extent; every timed lap is still plotted, and those beyond
      // the axis are clamped below.
      const bool within = std::find(shown.begin(), shown.end(), p.lap) != shown.end();
      line.points.push_back({.lap = p.lap, .time = p.time, .y = double(p.time), .hollow = p.outOrIn,
                             .best = p.lap == fastest->lap});
      if (within) {
        lo = std::min(lo, double(p.time));
        hi = std::max(hi, double(p.time));
      }
    }
    // A positive theoretical best can only lower the axis, so its dashed line stays inside the
    // range.
    if (line.theoreticalBest && *line.theoreticalBest > 0) lo = std::min(lo, double(*line.theoreticalBest));
    // Uses the first and last points as the driver's lap extent, which relies on the points being
    // in lap order and non-empty. The first line sets `firstLap` outright instead of comparing it
    // with the default of 1.
    model.firstLap = model.lines.empty() ? line.points.front().lap : std::min(model.firstLap, line.points.front().lap);
    model.lastLap = std::max(model.lastLap, line.points.back().lap);
    model.lines.push_back(std::move(line));
  }
  // With no lines the model keeps its default axes, and `empty()` tells callers there is nothing
  // to draw.
  if (model.lines.empty()) return model;

  TimeAxisRange axis = PaddedTimeAxis(lo, hi, kTimeTicks);
  model.yMin = axis.min;
  model.yMax = axis.max;
  model.yTicks = std::move(axis.ticks);
  model.lastLap = std::max(model.lastLap, model.firstLap + 1);  // room for a line even with one lap
  model.xTicks = LapTicks(model.firstLap, model.lastLap, kLapTicks);
  for (ChartLine& line : model.lines)
    for (ChartPoint& p : line.points) {
      // Only the drawn `y` is clamped; `time` keeps the real value for labels.
      p.above = p.y > model.yMax;
      if (p.above) p.y = model.yMax;
    }
  return model;
}

}  // namespace pitdesk::report
