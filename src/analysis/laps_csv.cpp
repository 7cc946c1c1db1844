/*
 * Builds the lap CSV as one string, a header and then a row for every lap of every driver, and
 * writes it atomically to a file. LapsCsv reads each recorded session through LapSeries and passes
 * its date and time text to AppendLapsCsvRows, which the library's CSV also calls, so both share
 * one row layout. Missing values become empty cells.
 */
#include "analysis/laps_csv.h"

#include <string_view>

#include "analysis/lap_series.h"
#include "analysis/seconds_text.h"
#include "analysis/session_clock.h"
#include "session/atomic_file.h"
#include "session/image.h"

namespace pitdesk::analysis {
namespace {

constexpr std::string_view kHeader =
    "session,date,time,track,driver,lap,lap_time,split_1,split_2,split_3,split_4,split_5,split_6,split_7,split_8,"
    "split_last,speed";
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kMaxSplits = 8;

// A cell in double quotes when it holds a comma, a quote or a line break;
// quotes inside doubled.
void AppendCell(std::string& line, std::string_view cell) {
  // A cell without a comma, quote or line break is copied as it is.
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += cell;
    return;
  }
  line += '"';
  for (char c : cell) {
    // Each quote is written twice: Ann "Ace" becomes "Ann ""Ace""".
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

std::string Seconds(std::optional<std::uint16_t> hundredths) {
  return hundredths ? SecondsText(*hundredths) : std::string();
}

}  // namespace

std::string LapsCsvHeader() { return std::string(kHeader) + std::string(kLineEnd); }

int AppendLapsCsvRows(std::string& out, const SessionSeries& session, std::string_view sessionCell,
                      std::string_view date, std::string_view time) {
  // The cells every row of the session starts with.
  std::string start = std::string(sessionCell) + ',' + std::string(date) + ',' + std::string(time) + ',';
  // The prefix ends in the track cell with no trailing comma; each row adds the comma before the
  // driver's name.
  AppendCell(start, session.track);
  int rows = 0;
  for (const DriverSeries& d : session.drivers) {
    for (const LapPoint& p : d.laps) {
      std::string line = start + ',';
      AppendCell(line, d.name);
      // A lap without a time gets an empty lap_time cell.
      line += ',' + std::to_string(p.lap) + ',' + Seconds(p.timed() ? std::optional(p.time) : std::nullopt);
      // Split columns 1..8 come before split 0, which fills split_last, in the header's order.
      for (int k = 1; k <= kMaxSplits; ++k) line += ',' + Seconds(p.split(k));
      line += ',' + Seconds(p.split(0));
      // Speeds are stored × 100 like times in hundredths.
      line += ',' + (p.speed ? SecondsText(*p.speed) : std::string());
      out += line;
      out += kLineEnd;
      ++rows;
    }
  }
  return rows;
}


LapsCsvText LapsCsv(const DecodedImage& decoded, std::optional<int> slot) {
  LapsCsvText csv;
  csv.text = LapsCsvHeader();
  for (int s : RecordedSlots(decoded)) {
    // A slot that is not recorded matches nothing and gives the header alone, with laps 0.
    if (slot && s != *slot) continue;
    const SessionSeries session = LapSeries(decoded, s);
    const SESSIONREC& r = decoded.Sessions[s];
    csv.laps += AppendLapsCsvRows(csv.text, session, std::to_string(s), SessionDateText(r, session.model),
                                  SessionClockText(r, session.model));
  }
  return csv;
}

int WriteLapsCsv(const DecodedImage& decoded, const std::filesystem::path& path, std::optional<int> slot) {
  const LapsCsvText csv = LapsCsv(decoded, slot);
  // The count is returned only once the write has not thrown.
  WriteFileAtomically(path, csv.text);
  return csv.laps;
}

}  // namespace pitdesk::analysis
