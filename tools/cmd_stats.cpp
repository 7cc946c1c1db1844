// pitdesk-cli stats FILE --session N [--json] [--all-laps]: each driver's
// laps, best and theoretical best, mean, median and consistency.
#include <ostream>

#include "analysis/driver_stats.h"
#include "analysis/stats_cells.h"
#include "command.h"
#include "json.h"
#include "language/core_translator.h"
#include "load_file.h"
#include "selection.h"
#include "terminal_text.h"
#include "text_table.h"

namespace pitdesk::cli {
namespace {

using analysis::DriverStats;

// Context for this command's translations; it must match the "StatsCommand" literal used with
// QT_TRANSLATE_NOOP.
constexpr const char* kStatsContext = "StatsCommand";

// Writes the session number and one object per driver. Times go through JsonSeconds; consistency
// is given an explicit 3, while the other times use its default. clean_laps lists the lap numbers
// as bare integers.
void WriteJson(std::ostream& out, int session, const std::vector<DriverStats>& drivers) {
  out << "{\"session\": " << session << ", \"drivers\": [";
  for (std::size_t i = 0; i < drivers.size(); ++i) {
    const DriverStats& d = drivers[i];
    const auto time = [](std::optional<double> v) { return JsonSeconds(v); };
    out << (i ? ", " : "") << "{\"driver\": " << d.driver << ", \"name\": " << JsonString(d.name)
        << ", \"laps\": " << d.laps << ", \"best\": " << time(d.best) << ", \"best_lap\": " << d.bestLap
        << ", \"theoretical_best\": " << time(d.theoreticalBest) << ", \"gap\": " << time(d.gap)
        << ", \"mean\": " << time(d.mean) << ", \"median\": " << time(d.median)
        << ", \"consistency\": " << JsonSeconds(d.consistency, 3) << ", \"clean_laps\": [";
    // Example: cleanLaps {2, 3, 5} is written as [2, 3, 5].
    for (std::size_t k = 0; k < d.cleanLaps.size(); ++k) out << (k ? ", " : "") << d.cleanLaps[k];
    out << "]}";
  }
  out << "]}\n";
}

// The table in the language the tool speaks; the JSON stays English.
void WriteText(std::ostream& out, int session, const std::string& track, const std::vector<DriverStats>& drivers,
               bool allLaps) {
  const Translator translator = language::CoreTranslator();
  const auto text = [&](const char* english) { return Translate(translator, kStatsContext, english); };
  // Prints "Session 4: <track>", or just "Session 4" when the series has no track name. The track
  // passes through TerminalText before it reaches the terminal.
  out << text(QT_TRANSLATE_NOOP("StatsCommand", "Session")) << ' ' << session << (track.empty() ? "" : ": " + TerminalText(track))
      << '\n';
  // With no drivers, only this line follows the heading, without a table or footnote.
  if (drivers.empty()) {
    out << text(QT_TRANSLATE_NOOP("StatsCommand", "No driver has a lap with a time.")) << '\n';
    return;
  }
  // Copies a StatsRow into a vector of strings, the row type that WriteTable takes.
  const auto row = [](const analysis::StatsRow& r) { return std::vector<std::string>(r.begin(), r.end()); };
  // The header row uses the same translator as the rest of the output, so headings and footnote
  // share one language.
  std::vector<std::vector<std::string>> cells = {row(analysis::StatsHeaders(translator))};
  for (const DriverStats& d : drivers) cells.push_back(row(analysis::StatsCells(d)));
  WriteTable(out, cells);
  // The footnote matches how the statistics were computed: only the variant without --all-laps
  // says that a driver's out and in laps are left out when the driver has 4 or more laps.
  out << (allLaps ? text(QT_TRANSLATE_NOOP("StatsCommand",
                                           "(gap and consistency in seconds; mean, median and consistency over the "
                                           "clean laps: at most 1.5 x the median)"))
                  : text(QT_TRANSLATE_NOOP("StatsCommand",
                                           "(gap and consistency in seconds; mean, median and consistency over the "
                                           "clean laps: at most 1.5 x the median, without the out and in laps of a "
                                           "driver with 4 or more)")))
      << '\n';
}

}  // namespace

// Runs `stats FILE --session N`: it loads the file, checks that the slot holds a recording, builds
// the lap series and its per-driver statistics, then writes JSON or a table.
int RunStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto files = Positionals(args, {"--session"});
  const auto sessionText = OptionValue(args, "--session");
  int session = 0;
  // --session is required here and must parse as an integer; its value is not counted as a
  // positional.
  if (files.size() != 1 || !sessionText || !ParseInt(*sessionText, session)) {
    err << "usage: pitdesk-cli stats FILE --session N [--json] [--all-laps]\n";
    return kExitBadInput;
  }
  const bool json = HasFlag(args, "--json");
  // One options value drives both the statistics and the choice of footnote, so the two cannot
  // disagree.
  const analysis::StatsOptions options{.allLaps = HasFlag(args, "--all-laps")};
  TimerDocument doc;
  if (const int rc = LoadForCommand(doc, files[0], json, out, err); rc != kExitOk) return rc;
  // The slot is checked before LapSeries runs, so an empty slot fails with kExitBadInput rather
  // than producing an empty table.
  if (!CheckRecordedSlot(doc, session, err)) return kExitBadInput;
  // The series supplies both the laps for the statistics and the track name used in the text
  // heading.
  const analysis::SessionSeries series = analysis::LapSeries(doc.decoded(), session);
  const std::vector<DriverStats> drivers = analysis::SessionStats(series, options);
  if (json)
    WriteJson(out, session, drivers);
  else
    WriteText(out, session, series.track, drivers, options.allLaps);
  return kExitOk;
}

}  // namespace pitdesk::cli
