#include "analysis/driver_stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pitdesk::analysis {
namespace {

// A lap slower than this many times the median is not a racing lap (a spin,
// a stop in the pits).
constexpr double kCleanLimit = 1.5;

// ceil(0.8 k) in whole numbers, so no rounding of 0.8 can add a lap.
std::size_t ConsistencyLapCount(std::size_t clean) { return (4 * clean + 4) / 5; }

std::optional<double> Mean(const std::vector<std::uint16_t>& values) {
  if (values.empty()) return std::nullopt;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

std::optional<double> SampleDeviation(const std::vector<std::uint16_t>& values) {
  if (values.size() < 2) return std::nullopt;
  const double mean = *Mean(values);
  double squares = 0;
  for (std::uint16_t v : values) squares += (v - mean) * (v - mean);
  return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

}  // namespace

std::optional<double> Median(std::vector<std::uint16_t> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::optional<DriverStats> StatsOf(const DriverSeries& driver, StatsOptions options) {
  const std::optional<LapPoint> fastest = driver.fastest();
  if (!fastest) return std::nullopt;
  DriverStats stats{.driver = driver.driver, .name = driver.name, .best = fastest->time, .bestLap = fastest->lap};

  std::vector<std::uint16_t> times;
  for (const LapPoint& p : driver.laps)
    if (p.timed()) times.push_back(p.time);
  stats.laps = static_cast<int>(times.size());

  // A theoretical best that sums no split at all is no figure.
  if (driver.theoreticalBest && *driver.theoreticalBest > 0) {
    stats.theoreticalBest = driver.theoreticalBest;
    stats.gap = stats.best - *stats.theoreticalBest;
  }

  const double limit = kCleanLimit * *Median(times);
  std::vector<std::uint16_t> clean;
  for (const LapPoint& p : driver.laps) {
    if (!p.timed() || p.time > limit || (p.outOrIn && !options.allLaps)) continue;
    stats.cleanLaps.push_back(p.lap);
    clean.push_back(p.time);
  }
  stats.mean = Mean(clean);
  stats.median = Median(clean);
  std::sort(clean.begin(), clean.end());
  clean.resize(ConsistencyLapCount(clean.size()));
  stats.consistency = SampleDeviation(clean);
  return stats;
}

std::vector<DriverStats> SessionStats(const SessionSeries& session, StatsOptions options) {
  std::vector<DriverStats> all;
  for (const DriverSeries& d : session.drivers)
    if (auto stats = StatsOf(d, options)) all.push_back(std::move(*stats));
  return all;
}

}  // namespace pitdesk::analysis
