#include "analysis/stats_cells.h"

#include <cmath>

#include "analysis/seconds_text.h"
#include "session/split_times.h"

namespace pitdesk::analysis {
namespace {

std::string LapTime(std::optional<double> hundredths) {
  return hundredths ? FormatLapTime(static_cast<unsigned>(std::llround(*hundredths))) : "-";
}

std::string Seconds(std::optional<double> hundredths, int decimals) {
  return hundredths ? SecondsText(*hundredths, decimals) : "-";
}

}  // namespace

StatsRow StatsCells(const DriverStats& d) {
  return {std::to_string(d.driver) + " " + d.name,
          std::to_string(d.laps),
          LapTime(d.best),
          std::to_string(d.bestLap),
          LapTime(d.theoreticalBest),
          Seconds(d.gap, 2),
          LapTime(d.mean),
          LapTime(d.median),
          Seconds(d.consistency, 3),
          std::to_string(d.cleanLaps.size())};
}

const StatsRow& StatsHeaders() {
  static const StatsRow headers = {"Driver", "Laps", "Best",   "Lap",         "Theo. best",
                                   "Gap",    "Mean", "Median", "Consistency", "Clean laps"};
  return headers;
}

}  // namespace pitdesk::analysis
