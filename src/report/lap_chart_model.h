#pragma once
// What the lap chart draws, worked out once for the chart window (Qt Charts)
// and the printed report (QPainter): each driver's timed laps, the best lap
// and the out and in laps marked, the theoretical best, and the axes' ranges
// and ticks. The figures come from the analysis library; this only places
// them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/lap_series.h"

namespace pitdesk::report {

struct ChartPoint {
  int lap = 0;
  std::uint16_t time = 0;  // hundredths, as timed
  double y = 0;            // hundredths as drawn: the time, or the chart's top when it is above it
  bool hollow = false;     // an out or in lap
  bool best = false;       // the driver's best lap
  bool above = false;      // slower than the time axis reaches (a spin, a stop): drawn at the top edge
};

struct ChartLine {
  int driver = 0;  // 1..4, also the colour
  std::string name;
  std::vector<ChartPoint> points;  // the timed laps, in lap order
  std::uint16_t best = 0;
  int bestLap = 0;
  std::optional<std::uint16_t> theoreticalBest;
};

struct LapChartModel {
  std::vector<ChartLine> lines;  // drivers with a timed lap, by number
  int firstLap = 1;
  int lastLap = 1;
  double yMin = 0;  // hundredths
  double yMax = 100;
  std::vector<unsigned> yTicks;  // hundredths, labelled m:ss:hh
  std::vector<int> xTicks;       // lap numbers

  bool empty() const { return lines.empty(); }
};

// The chart of a session's laps. The time axis spans every driver's laps
// within 1.5 x their median and their theoretical bests, so one slow lap
// does not flatten the others.
LapChartModel BuildLapChart(const analysis::SessionSeries& session);

// A time axis over `lo`..`hi` hundredths (at least a second) with some room
// either side, from tick to tick.
struct TimeAxisRange {
  double min = 0;  // hundredths
  double max = 100;
  std::vector<unsigned> ticks;
};
TimeAxisRange PaddedTimeAxis(double lo, double hi, int count);

// Round steps (1, 2 or 5 times a power of ten hundredths, or whole seconds
// and minutes above) between `lo` and `hi`, at most about `count` of them.
std::vector<unsigned> TimeTicks(double lo, double hi, int count);
// The step such ticks use.
unsigned TimeStep(double span, int count);
// Lap numbers from `first` to `last` in steps of 1, 2, 5, 10, ...
std::vector<int> LapTicks(int first, int last, int count);

}  // namespace pitdesk::report
