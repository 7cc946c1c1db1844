#include "analysis/laps_csv.h"

#include <cstdio>
#include <string_view>

#include "analysis/lap_series.h"
#include "analysis/seconds_text.h"
#include "session/atomic_file.h"
#include "session/image.h"

namespace pitdesk::analysis {
namespace {

constexpr std::string_view kHeader =
    "session,date,time,track,driver,lap,lap_time,split_1,split_2,split_3,split_4,split_5,split_6,split_7,split_8,"
    "split_last,speed";
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kMaxSplits = 8;
constexpr std::uint32_t kSecondsPerDay = 86400;

// A cell in double quotes when it holds a comma, a quote or a line break;
// quotes inside doubled.
void AppendCell(std::string& line, std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += cell;
    return;
  }
  line += '"';
  for (char c : cell) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

std::string Seconds(std::optional<std::uint16_t> hundredths) {
  return hundredths ? SecondsText(*hundredths) : std::string();
}

// A Celvo records no start; a day number before the year 1 is no date, and
// a time of day past midnight is no time of day.
std::string DateText(const SESSIONREC& r, DeviceModel model) {
  const CalendarDate d = DateFromDayNumber(r.DayNumber);
  if (model == DeviceModel::Celvo || d.year == 0) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string ClockText(const SESSIONREC& r, DeviceModel model) {
  if (model == DeviceModel::Celvo || r.TimeOfDay >= kSecondsPerDay) return {};
  const ClockTime t = SplitSeconds(r.TimeOfDay);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hours, t.minutes, t.seconds);
  return buf;
}

int AppendSession(std::string& out, const DecodedImage& decoded, int slot) {
  const SessionSeries session = LapSeries(decoded, slot);
  const SESSIONREC& r = decoded.Sessions[slot];
  // The cells every row of the session starts with.
  std::string start = std::to_string(slot) + ',' + DateText(r, session.model) + ',' + ClockText(r, session.model) + ',';
  AppendCell(start, session.track);
  int rows = 0;
  for (const DriverSeries& d : session.drivers) {
    for (const LapPoint& p : d.laps) {
      std::string line = start + ',';
      AppendCell(line, d.name);
      line += ',' + std::to_string(p.lap) + ',' + Seconds(p.timed() ? std::optional(p.time) : std::nullopt);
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

}  // namespace

LapsCsvText LapsCsv(const DecodedImage& decoded, std::optional<int> slot) {
  LapsCsvText csv;
  csv.text = std::string(kHeader) + std::string(kLineEnd);
  for (int s : RecordedSlots(decoded))
    if (!slot || s == *slot) csv.laps += AppendSession(csv.text, decoded, s);
  return csv;
}

int WriteLapsCsv(const DecodedImage& decoded, const std::filesystem::path& path, std::optional<int> slot) {
  const LapsCsvText csv = LapsCsv(decoded, slot);
  WriteFileAtomically(path, csv.text);
  return csv.laps;
}

}  // namespace pitdesk::analysis
