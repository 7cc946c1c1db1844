// pitdesk-cli records FILE [--json]: the best lap of each driver and of each
// track across the recorded sessions, and each driver's best theoretical lap
// per track.
#include <ostream>

#include "analysis/records.h"
#include "command.h"
#include "json.h"
#include "language/core_translator.h"
#include "load_file.h"
#include "session/split_times.h"
#include "text_table.h"

namespace pitdesk::cli {
namespace {

using analysis::LapRecord;
using analysis::Records;
using analysis::TheoreticalRecord;

// Translation context for this command's strings; it must stay equal to the "RecordsCommand"
// literal given to QT_TRANSLATE_NOOP below, or the extracted strings would never be found when
// looked up.
constexpr const char* kRecordsContext = "RecordsCommand";

// Writes one JSON object whose three arrays follow the order of r's vectors: per-driver records,
// then per-track records (which add the driver's name), then theoretical records (which carry a
// session but no lap). Names go through JsonString and times through JsonSeconds.
void WriteJson(std::ostream& out, const Records& r) {
  out << "{\"drivers\": [";
  for (std::size_t i = 0; i < r.drivers.size(); ++i) {
    const LapRecord& d = r.drivers[i];
    // The separator is written only from the second element on: i=0 writes nothing and i=1 writes
    // ", ", which gives [{...}, {...}] with no trailing comma.
    out << (i ? ", " : "") << "{\"name\": " << JsonString(d.name) << ", \"best\": " << JsonSeconds(d.best)
        << ", \"session\": " << d.session << ", \"lap\": " << d.lap << '}';
  }
  out << "], \"tracks\": [";
  for (std::size_t i = 0; i < r.tracks.size(); ++i) {
    const LapRecord& t = r.tracks[i];
    out << (i ? ", " : "") << "{\"name\": " << JsonString(t.name) << ", \"best\": " << JsonSeconds(t.best)
        << ", \"driver\": " << JsonString(t.driverName) << ", \"session\": " << t.session << ", \"lap\": " << t.lap
        << '}';
  }
  out << "], \"theoretical\": [";
  for (std::size_t i = 0; i < r.theoretical.size(); ++i) {
    const TheoreticalRecord& t = r.theoretical[i];
    out << (i ? ", " : "") << "{\"driver\": " << JsonString(t.driverName) << ", \"track\": " << JsonString(t.track)
        << ", \"best\": " << JsonSeconds(t.best) << ", \"session\": " << t.session << '}';
  }
  out << "]}\n";
}

// The tables in the language the tool speaks; the JSON stays English.
void WriteText(std::ostream& out, const Records& r) {
  // One translator serves every heading; text() looks each English string up under
  // kRecordsContext.
  const Translator translator = language::CoreTranslator();
  const auto text = [&](const char* english) { return Translate(translator, kRecordsContext, english); };
  // QT_TRANSLATE_NOOP only marks the literal for extraction and yields it unchanged, so the
  // translation itself comes from text().
  const std::string driver = text(QT_TRANSLATE_NOOP("RecordsCommand", "Driver"));
  const std::string track = text(QT_TRANSLATE_NOOP("RecordsCommand", "Track"));
  const std::string best = text(QT_TRANSLATE_NOOP("RecordsCommand", "Best"));
  const std::string session = text(QT_TRANSLATE_NOOP("RecordsCommand", "Session"));
  const std::string lap = text(QT_TRANSLATE_NOOP("RecordsCommand", "Lap"));
  // Each table's first row is its header. The translated Driver, Best, Session and Lap strings are
  // built once and reused across all three tables.
  std::vector<std::vector<std::string>> drivers = {{driver, best, session, lap}};
  for (const LapRecord& d : r.drivers)
    drivers.push_back({d.name, FormatLapTime(d.best), std::to_string(d.session), std::to_string(d.lap)});
  std::vector<std::vector<std::string>> tracks = {{track, best, driver, session, lap}};
  for (const LapRecord& t : r.tracks)
    tracks.push_back({t.name, FormatLapTime(t.best), t.driverName, std::to_string(t.session), std::to_string(t.lap)});
  // "Theo. best" appears only in this header, so it is translated where it is used.
  std::vector<std::vector<std::string>> theoretical = {
      {driver, track, text(QT_TRANSLATE_NOOP("RecordsCommand", "Theo. best")), session}};
  for (const TheoreticalRecord& t : r.theoretical)
    theoretical.push_back({t.driverName, t.track, FormatLapTime(t.best), std::to_string(t.session)});
  // The tables come in the same order as the JSON arrays, with one blank line between them.
  WriteTitledTable(out, text(QT_TRANSLATE_NOOP("RecordsCommand", "Best lap per driver")), drivers);
  out << '\n';
  WriteTitledTable(out, text(QT_TRANSLATE_NOOP("RecordsCommand", "Best lap per track")), tracks);
  out << '\n';
  WriteTitledTable(out, text(QT_TRANSLATE_NOOP("RecordsCommand", "Best theoretical lap per driver and track")),
                   theoretical);
}

}  // namespace

// Runs `records FILE [--json]`: it loads the file, finds the records in the decoded sessions and
// prints them as JSON or as translated tables.
int RunRecords(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto files = Positionals(args, {});
  // No value options are passed to Positionals, so exactly one positional (FILE) must remain.
  if (files.size() != 1) {
    err << "usage: pitdesk-cli records FILE [--json]\n";
    return kExitBadInput;
  }
  const bool json = HasFlag(args, "--json");
  TimerDocument doc;
  // Any code other than kExitOk from the load is returned unchanged, and nothing is printed after
  // it.
  if (const int rc = LoadForCommand(doc, files[0], json, out, err); rc != kExitOk) return rc;
  // The records are found the same way for both output forms; only the writer differs.
  const Records records = analysis::FindRecords(doc.decoded());
  if (json)
    WriteJson(out, records);
  else
    WriteText(out, records);
  return kExitOk;
}

}  // namespace pitdesk::cli
