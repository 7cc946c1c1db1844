/*
 * Turns one DriverStats into the ten text cells of a statistics row, and builds the matching
 * header row in the translator's language. Lap times are rounded to whole hundredths and go
 * through FormatLapTime. Gap and consistency go through SecondsText. An empty optional becomes
 * "-". Both functions fill their row in StatsColumn order, so a cell and its header share an
 * index.
 */
#include "analysis/stats_cells.h"

#include <cmath>

#include "analysis/seconds_text.h"
#include "session/split_times.h"

namespace pitdesk::analysis {
namespace {

std::string LapTime(std::optional<double> hundredths) {
  // llround picks the nearest hundredth before formatting, so 6543.6 is shown as the lap time for
  // 6544.
  return hundredths ? FormatLapTime(static_cast<unsigned>(std::llround(*hundredths))) : "-";
}

std::string Seconds(std::optional<double> hundredths, int decimals) {
  return hundredths ? SecondsText(*hundredths, decimals) : "-";
}

}  // namespace

StatsRow StatsCells(const DriverStats& d) {
  // The initialiser order must follow the StatsColumn enum. The driver cell joins number and name
  // with one space, and the clean-laps cell is only the count of cleanLaps.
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

StatsRow StatsHeaders(const Translator& translator) {
  // QT_TRANSLATE_NOOP only marks these strings for extraction. The lookup happens in the loop
  // below under kStatsContext, which must stay equal to the "Statistics" context written here.
  static const char* const kHeaders[kStatsColumns] = {
      QT_TRANSLATE_NOOP("Statistics", "Driver"),     QT_TRANSLATE_NOOP("Statistics", "Laps"),
      QT_TRANSLATE_NOOP("Statistics", "Best"),       QT_TRANSLATE_NOOP("Statistics", "Lap"),
      QT_TRANSLATE_NOOP("Statistics", "Theo. best"), QT_TRANSLATE_NOOP("Statistics", "Gap"),
      QT_TRANSLATE_NOOP("Statistics", "Mean"),       QT_TRANSLATE_NOOP("Statistics", "Median"),
      QT_TRANSLATE_NOOP("Statistics", "Consistency"), QT_TRANSLATE_NOOP("Statistics", "Clean laps")};
  StatsRow headers;
  for (int c = 0; c < kStatsColumns; ++c) headers[c] = Translate(translator, kStatsContext, kHeaders[c]);
  return headers;
}

}  // namespace pitdesk::analysis
