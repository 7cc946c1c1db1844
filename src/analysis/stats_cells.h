#pragma once
// A driver's statistics as the cells of a table row, the same in the
// command line's text table, the lap chart's table and the printed report:
// times as the split-times table shows them (m:ss:hh), the gap and the
// consistency in seconds, "-" for a figure that does not exist.
#include <array>
#include <string>

#include "analysis/driver_stats.h"
#include "session/translatable.h"

namespace pitdesk::analysis {

enum StatsColumn {
  kStatsDriver,       // "1 Anna"
  kStatsLaps,
  kStatsBest,
  kStatsBestLap,
  kStatsTheoretical,
  kStatsGap,          // seconds, two decimals
  kStatsMean,
  kStatsMedian,
  kStatsConsistency,  // seconds, three decimals
  kStatsCleanLaps,    // how many
  kStatsColumns
};

using StatsRow = std::array<std::string, kStatsColumns>;

StatsRow StatsCells(const DriverStats& driver);

// The column headers, in the translator's language (English without one).
inline constexpr const char* kStatsContext = "Statistics";
StatsRow StatsHeaders(const Translator& translator = {});

}  // namespace pitdesk::analysis
