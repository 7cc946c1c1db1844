/*
 * Turns one driver's timed laps into the columns of a stacked bar chart. kinds lists splits 1 up
 * to the smaller of splitCount and kKinds - 1, then 0. For each timed lap, a value per kind is
 * appended: either the split time or its excess over the driver's best. highest keeps the largest
 * per-lap sum, which is the tallest stacked bar.
 */
#include "report/split_bars.h"

#include <algorithm>

namespace pitdesk::report {

SplitBars BuildSplitBars(const analysis::DriverSeries& driver, bool lostToBest) {
  SplitBars bars;
  if (driver.splitCount == 0) return bars;
  for (int k = 1; k <= std::min(driver.splitCount, kKinds - 1); ++k) bars.kinds.push_back(k);
  bars.kinds.push_back(0);
  bars.values.resize(bars.kinds.size());
  for (const analysis::LapPoint& p : driver.laps) {
    if (!p.timed()) continue;
    bars.laps.push_back(p.lap);
    double total = 0;
    for (std::size_t i = 0; i < bars.kinds.size(); ++i) {
      const int kind = bars.kinds[i];
      // A split that the lap lacks counts as 0, so every values[i] stays as long as laps.
      double v = p.split(kind).value_or(0);
      // Against the stored best; a split without one, or without a time, loses nothing visible.
      if (lostToBest) v = p.split(kind) && driver.bestSplits[kind] ? std::max(0.0, v - *driver.bestSplits[kind]) : 0;
      bars.values[i].push_back(v);
      total += v;
    }
    bars.highest = std::max(bars.highest, total);
  }
  return bars;
}

}  // namespace pitdesk::report
