#pragma once
// Per-driver statistics of a session: laps, best lap, theoretical best and
// the gap between them, and mean, median and consistency of the clean laps.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/lap_series.h"

namespace pitdesk::analysis {

struct StatsOptions {
  // Count the out and in laps as clean too.
  bool allLaps = false;
};

// Times in hundredths of a second; a figure that does not exist is nullopt.
struct DriverStats {
  int driver = 0;
  std::string name;
  int laps = 0;  // laps with a time
  std::uint16_t best = 0;
  int bestLap = 0;  // the earliest lap with the best time
  std::optional<std::uint16_t> theoreticalBest;  // the "Theo. best", when it sums any split
  std::optional<int> gap;  // best minus theoretical best
  std::optional<double> mean;  // over the clean laps
  std::optional<double> median;  // over the clean laps
  // Sample standard deviation (n - 1) of the fastest ceil(0.8 k) of the k
  // clean laps; needs two of them.
  std::optional<double> consistency;
  std::vector<int> cleanLaps;  // lap numbers, in order
};

// Clean laps: a time of at most 1.5 times the median of all the driver's
// laps, and, unless options.allLaps, not the out or in lap.
// nullopt for a driver without a lap with a time.
std::optional<DriverStats> StatsOf(const DriverSeries& driver, StatsOptions options = {});

// The drivers with at least one lap with a time, by driver number.
std::vector<DriverStats> SessionStats(const SessionSeries& session, StatsOptions options = {});

// The median of `values` (the mean of the middle two for an even count);
// nullopt when empty.
std::optional<double> Median(std::vector<std::uint16_t> values);

}  // namespace pitdesk::analysis
