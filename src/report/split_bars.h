#pragma once
// One driver's laps as stacked bars, a section per split in the
// split-times grid's order (splits 1..n, then the last split): either the
// split times themselves, or what each split lost to the driver's best of
// it, which makes the sector where a lap lost its time stand out.
#include <vector>

#include "analysis/lap_series.h"

namespace pitdesk::report {

struct SplitBars {
  std::vector<int> laps;   // the timed laps, in order
  std::vector<int> kinds;  // 1..n, then 0 (the last split)
  // values[i][j]: hundredths of kinds[i] on laps[j]; 0 where the lap has no
  // time for that split.
  std::vector<std::vector<double>> values;
  double highest = 0;  // the tallest bar

  bool empty() const { return laps.empty() || kinds.empty(); }
};

// Empty for a driver without splits.
SplitBars BuildSplitBars(const analysis::DriverSeries& driver, bool lostToBest);

}  // namespace pitdesk::report
