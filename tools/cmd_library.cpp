// pitdesk-cli library: the season library. import FILE... stores every
// recorded session of the files (all of them or, on any failure, none);
// list, records, trend and export-csv read it (a missing library is not
// made by them) and check reads every page of it. --library PATH uses
// another file.
#include <filesystem>
#include <ostream>
#include <regex>

#include "command.h"
#include "json.h"
#include "language/core_translator.h"
#include "library/import_policy.h"
#include "library/library.h"
#include "load_file.h"
#include "selection.h"
#include "analysis/seconds_text.h"
#include "session/atomic_file.h"
#include "session/split_times.h"
#include "test_hold.h"
#include "text_table.h"

namespace pitdesk::cli {
namespace {

using library::Library;
using library::LibraryLapRecord;
using library::LibraryTheoreticalRecord;
using library::RecordSession;
using library::SessionRow;
using library::TrendPoint;

// This context must match the one in every QT_TRANSLATE_NOOP below, or the translations are not
// found.
constexpr const char* kLibraryContext = "LibraryCommand";

// One usage text serves every library subcommand and is printed after their own errors.
constexpr const char* kUsage =
    "usage: pitdesk-cli library import FILE... | list [--track T] [--driver D] [--from DATE] [--to DATE]"
    " [--serial N] [--json] | records [--json] | trend --driver D --track T [--json] | export-csv OUT.csv"
    " | check | push --to URL | pull --from URL  [--library PATH|URL]\n"
    "A URL postgresql://user@host/db names a club library on a PostgreSQL server; its password comes from\n"
    "~/.pgpass, the PGPASSWORD variable or a service file, never from the command line.\n";

// An explicit --library value always wins over the default path.
std::filesystem::path LibraryPath(const std::vector<std::string>& args) {
  if (const auto path = OptionValue(args, "--library")) return *path;
  return library::DefaultLibraryPath();
}

// The text tables and messages speak the tool's language; the JSON stays English.
std::string Text(const char* english) { return Translate(language::CoreTranslator(), kLibraryContext, english); }
// The English text is translated first and then %1, %2… are filled from arguments, so translations
// may reorder them.
std::string Text(const char* english, const std::vector<std::string>& arguments) {
  return FillArguments(Text(english), arguments);
}

// A missing best lap is shown as "-".
std::string Best(std::optional<std::uint16_t> best) { return best ? FormatLapTime(*best) : std::string("-"); }

// Files are staged one by one in a FileImport. The first file that fails returns its code after
// saying what was not stored, and commit is never reached, so the library gets all the files or
// none.
int Import(Library& lib, const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  if (files.empty()) {
    err << kUsage;
    return kExitBadInput;
  }
  // These named pauses let tests act at each stage: opened, staged but uncommitted, and committed.
  HoldForTest("import-opened");
  library::FileImport import(lib);
  for (const std::string& file : files) {
    // rc starts as failure, so a LibraryError thrown by add also stops the import.
    int rc = kExitFailure;
    try {
      rc = ReportLoad(import.add(file), file, false, out, err);
    } catch (const library::LibraryError& e) {
      err << "pitdesk-cli: " << e.message().translated(language::CoreTranslator()) << '\n';
    }
    if (rc != kExitOk) {
      // notStored is given the failing file and the number of files, to word which sessions were
      // left out.
      err << "pitdesk-cli: " << import.notStored(file, files.size()).translated(language::CoreTranslator()) << '\n';
      return rc;
    }
  }
  // Everything is staged at this point, and commit on the next line makes it part of the library
  // in one step.
  HoldForTest("import-uncommitted");
  import.commit();
  HoldForTest("import-committed");
  const library::ImportCounts& total = import.counts();
  // The singular is chosen when exactly one session was added. %1 is the number added, %2 the
  // library path and %3 the sessions already present.
  out << Text(total.added == 1 ? QT_TRANSLATE_NOOP("LibraryCommand", "Imported %1 session into %2 (%3 already there)")
                               : QT_TRANSLATE_NOOP("LibraryCommand", "Imported %1 sessions into %2 (%3 already there)"),
              {std::to_string(total.added), lib.path().string(), std::to_string(total.alreadyThere)})
      << '\n';
  return kExitOk;
}

bool IsDate(const std::string& text) {
  // The regex is built once. Only the shape of four, two and two digits is checked, so an
  // impossible month such as 13 still passes.
  static const std::regex date(R"(\d{4}-\d{2}-\d{2})");
  return std::regex_match(text, date);
}

void WriteSessionsJson(std::ostream& out, const std::vector<SessionRow>& rows) {
  out << "{\"sessions\": [";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SessionRow& r = rows[i];
    // The model is written as its integer. An optional best lap is widened to double so
    // JsonSeconds can write it, or write null when it is missing.
    out << (i ? ", " : "") << "{\"id\": " << r.id << ", \"model\": " << static_cast<int>(r.model)
        << ", \"serial\": " << r.serial << ", \"slot\": " << r.slot << ", \"date\": " << JsonStringOrNull(r.date)
        << ", \"time\": " << JsonStringOrNull(r.time) << ", \"track\": " << JsonString(r.track) << ", \"drivers\": [";
    for (std::size_t d = 0; d < r.drivers.size(); ++d) out << (d ? ", " : "") << JsonString(r.drivers[d]);
    out << "], \"best\": " << JsonSeconds(r.best ? std::optional<double>(*r.best) : std::nullopt)
        << ", \"laps\": " << r.laps << '}';
  }
  out << "]}\n";
}


void WriteSessionsText(std::ostream& out, const std::vector<SessionRow>& rows) {
  std::vector<std::vector<std::string>> cells = {
      {Text(QT_TRANSLATE_NOOP("LibraryCommand", "Id")), Text(QT_TRANSLATE_NOOP("LibraryCommand", "Date")),
       Text(QT_TRANSLATE_NOOP("LibraryCommand", "Time")), Text(QT_TRANSLATE_NOOP("LibraryCommand", "Timer")),
       Text(QT_TRANSLATE_NOOP("LibraryCommand", "Slot")), Text(QT_TRANSLATE_NOOP("LibraryCommand", "Track")),
       Text(QT_TRANSLATE_NOOP("LibraryCommand", "Drivers")), Text(QT_TRANSLATE_NOOP("LibraryCommand", "Best")),
       Text(QT_TRANSLATE_NOOP("LibraryCommand", "Laps"))}};
  for (const SessionRow& r : rows) {
    std::string drivers;
    // Driver names are joined with ", ", with no separator before the first.
    for (const std::string& d : r.drivers) drivers += (drivers.empty() ? "" : ", ") + d;
    // The timer column joins the model name and serial. Missing date or time shows "-".
    cells.push_back({std::to_string(r.id), r.date.value_or("-"), r.time.value_or("-"),
                     std::string(ModelName(r.model)) + ' ' + std::to_string(r.serial), std::to_string(r.slot), r.track,
                     drivers, Best(r.best), std::to_string(r.laps)});
  }
  WriteTitledTable(out, Text(QT_TRANSLATE_NOOP("LibraryCommand", "Sessions in the library")), cells);
}

int List(Library& lib, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  library::SessionFilter filter{.track = OptionValue(args, "--track"), .driver = OptionValue(args, "--driver"),
                                .from = OptionValue(args, "--from"), .to = OptionValue(args, "--to")};
  bool ok = (!filter.from || IsDate(*filter.from)) && (!filter.to || IsDate(*filter.to));
  // If the serial does not parse, ok turns false and the function returns below, so the 0 left in
  // n is never used.
  if (const auto serial = OptionValue(args, "--serial")) {
    int n = 0;
    ok = ok && ParseInt(*serial, n);
    filter.serial = n;
  }
  if (!ok) {
    err << "pitdesk-cli: dates are yyyy-mm-dd and a serial is a number\n" << kUsage;
    return kExitBadInput;
  }
  // Filtering is done by the library. Unset options are left empty in the filter.
  const std::vector<SessionRow> rows = lib.list(filter);
  if (HasFlag(args, "--json"))
    WriteSessionsJson(out, rows);
  else
    WriteSessionsText(out, rows);
  return kExitOk;
}

// The text starts with a comma because it is appended after other fields inside a JSON object.
std::string SessionJson(const RecordSession& s) {
  return ", \"session\": " + std::to_string(s.id) + ", \"date\": " + JsonStringOrNull(s.date) +
         ", \"time\": " + JsonStringOrNull(s.time) + ", \"serial\": " + std::to_string(s.serial) +
         ", \"slot\": " + std::to_string(s.slot);
}

void WriteRecordsJson(std::ostream& out, const library::LibraryRecords& r) {
  out << "{\"drivers\": [";
  for (std::size_t i = 0; i < r.drivers.size(); ++i) {
    const LibraryLapRecord& d = r.drivers[i];
    out << (i ? ", " : "") << "{\"name\": " << JsonString(d.name) << ", \"best\": " << JsonSeconds(d.best)
        << ", \"track\": " << JsonString(d.track) << ", \"lap\": " << d.lap << SessionJson(d.session) << '}';
  }
  out << "], \"tracks\": [";
  for (std::size_t i = 0; i < r.tracks.size(); ++i) {
    const LibraryLapRecord& t = r.tracks[i];
    out << (i ? ", " : "") << "{\"name\": " << JsonString(t.name) << ", \"best\": " << JsonSeconds(t.best)
        << ", \"driver\": " << JsonString(t.driverName) << ", \"lap\": " << t.lap << SessionJson(t.session) << '}';
  }
  out << "], \"theoretical\": [";
  for (std::size_t i = 0; i < r.theoretical.size(); ++i) {
    const LibraryTheoreticalRecord& t = r.theoretical[i];
    out << (i ? ", " : "") << "{\"driver\": " << JsonString(t.driverName) << ", \"track\": " << JsonString(t.track)
        << ", \"best\": " << JsonSeconds(t.best) << SessionJson(t.session) << '}';
  }
  out << "]}\n";
}

std::string Where(const RecordSession& s) {
  // A session is located by date (or "-"), serial and slot.
  return s.date.value_or("-") + "  #" + std::to_string(s.serial) + ' ' + Text(QT_TRANSLATE_NOOP("LibraryCommand", "slot")) +
         ' ' + std::to_string(s.slot);
}

void WriteRecordsText(std::ostream& out, const library::LibraryRecords& r) {
  const std::string driver = Text(QT_TRANSLATE_NOOP("LibraryCommand", "Driver"));
  const std::string track = Text(QT_TRANSLATE_NOOP("LibraryCommand", "Track"));
  const std::string best = Text(QT_TRANSLATE_NOOP("LibraryCommand", "Best"));
  const std::string lap = Text(QT_TRANSLATE_NOOP("LibraryCommand", "Lap"));
  const std::string session = Text(QT_TRANSLATE_NOOP("LibraryCommand", "Session"));
  // Each table starts with its header row. The driver and track tables use the same columns in a
  // different order.
  std::vector<std::vector<std::string>> drivers = {{driver, best, track, lap, session}};
  for (const LibraryLapRecord& d : r.drivers)
    drivers.push_back({d.name, FormatLapTime(d.best), d.track, std::to_string(d.lap), Where(d.session)});
  std::vector<std::vector<std::string>> tracks = {{track, best, driver, lap, session}};
  for (const LibraryLapRecord& t : r.tracks)
    tracks.push_back({t.name, FormatLapTime(t.best), t.driverName, std::to_string(t.lap), Where(t.session)});
  std::vector<std::vector<std::string>> theoretical = {
      {driver, track, Text(QT_TRANSLATE_NOOP("LibraryCommand", "Theo. best")), session}};
  for (const LibraryTheoreticalRecord& t : r.theoretical)
    theoretical.push_back({t.driverName, t.track, FormatLapTime(t.best), Where(t.session)});
  WriteTitledTable(out, Text(QT_TRANSLATE_NOOP("LibraryCommand", "Best lap per driver")), drivers);
  out << '\n';
  WriteTitledTable(out, Text(QT_TRANSLATE_NOOP("LibraryCommand", "Best lap per track")), tracks);
  out << '\n';
  WriteTitledTable(out, Text(QT_TRANSLATE_NOOP("LibraryCommand", "Best theoretical lap per driver and track")),
                   theoretical);
}

void WriteTrendJson(std::ostream& out, const std::string& driver, const std::string& track,
                    const std::vector<TrendPoint>& points) {
  out << "{\"driver\": " << JsonString(driver) << ", \"track\": " << JsonString(track) << ", \"sessions\": [";
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TrendPoint& p = points[i];
    out << (i ? ", " : "") << "{\"driver\": " << p.driver << ", \"laps\": " << p.laps
        << ", \"best\": " << JsonSeconds(p.best ? std::optional<double>(*p.best) : std::nullopt)
        << ", \"consistency\": " << JsonSeconds(p.consistency, 3) << SessionJson(p.session) << '}';
  }
  out << "]}\n";
}

void WriteTrendText(std::ostream& out, const std::string& driver, const std::string& track,
                    const std::vector<TrendPoint>& points) {
  std::vector<std::vector<std::string>> cells = {
      {Text(QT_TRANSLATE_NOOP("LibraryCommand", "Date")), Text(QT_TRANSLATE_NOOP("LibraryCommand", "Time")),
       Text(QT_TRANSLATE_NOOP("LibraryCommand", "Timer")), Text(QT_TRANSLATE_NOOP("LibraryCommand", "Slot")),
       Text(QT_TRANSLATE_NOOP("LibraryCommand", "Driver")), Text(QT_TRANSLATE_NOOP("LibraryCommand", "Laps")),
       Text(QT_TRANSLATE_NOOP("LibraryCommand", "Best")), Text(QT_TRANSLATE_NOOP("LibraryCommand", "Consistency"))}};
  // The trend table's timer column shows only the serial, since a trend is for one driver on one
  // track.
  for (const TrendPoint& p : points)
    cells.push_back({p.session.date.value_or("-"), p.session.time.value_or("-"), std::to_string(p.session.serial),
                     std::to_string(p.session.slot), std::to_string(p.driver), std::to_string(p.laps), Best(p.best),
                     p.consistency ? analysis::SecondsText(*p.consistency, 3) : std::string("-")});
  WriteTitledTable(
      out, driver + ", " + track + " (" + Text(QT_TRANSLATE_NOOP("LibraryCommand", "consistency in seconds")) + ")",
      cells);
}

int Trend(Library& lib, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // trend needs both --driver and --track. Missing either gives bad input.
  const auto driver = OptionValue(args, "--driver");
  const auto track = OptionValue(args, "--track");
  if (!driver || !track) {
    err << "pitdesk-cli: library trend needs --driver and --track\n" << kUsage;
    return kExitBadInput;
  }
  const std::vector<TrendPoint> points = lib.trend(*driver, *track);
  if (HasFlag(args, "--json"))
    WriteTrendJson(out, *driver, *track, points);
  else
    WriteTrendText(out, *driver, *track, points);
  return kExitOk;
}

int ExportCsv(Library& lib, const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  if (files.size() != 1) {
    err << kUsage;
    return kExitBadInput;
  }
  // The output must not be the library file itself.
  if (!OutputSparesInputs(files[0], {lib.path()}, err)) return kExitBadInput;
  // An empty library writes no file and still exits with success.
  if (lib.sessionCount() == 0) {
    out << Text(QT_TRANSLATE_NOOP("LibraryCommand", "The library holds no session: nothing exported.")) << '\n';
    return kExitOk;
  }
  try {
    const int laps = lib.writeLapsCsv(files[0]);
    out << Text(laps == 1 ? QT_TRANSLATE_NOOP("LibraryCommand", "Wrote %1 (%2 lap)")
                          : QT_TRANSLATE_NOOP("LibraryCommand", "Wrote %1 (%2 laps)"),
                {files[0], std::to_string(laps)})
        << '\n';
  } catch (const FileWriteError& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

// push --to URL copies this library into another (a club's server);
// pull --from URL the other way. Sessions already there are skipped.
int Copy(const std::string& sub, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // For push this library is only read and the other one written. For pull it is the other way
  // round. The destination path is the one printed.
  const bool push = sub == "push";
  const auto other = OptionValue(args, push ? "--to" : "--from");
  if (!other) {
    err << "pitdesk-cli: library " << sub << " needs " << (push ? "--to" : "--from") << " URL\n" << kUsage;
    return kExitBadInput;
  }
  Library here(LibraryPath(args), push ? library::LibraryAccess::Read : library::LibraryAccess::Write);
  Library there(*other, push ? library::LibraryAccess::Write : library::LibraryAccess::Read);
  // CopySessions is called with the source first. Sessions already in the destination are counted
  // as already there.
  const library::ImportCounts counts = push ? library::CopySessions(here, there) : library::CopySessions(there, here);
  out << Text(counts.added == 1 ? QT_TRANSLATE_NOOP("LibraryCommand", "Copied %1 session into %2 (%3 already there)")
                                : QT_TRANSLATE_NOOP("LibraryCommand", "Copied %1 sessions into %2 (%3 already there)"),
              {std::to_string(counts.added), (push ? there : here).path().string(),
               std::to_string(counts.alreadyThere)})
      << '\n';
  return kExitOk;
}

}  // namespace

int RunLibrary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positionals =
      Positionals(args, {"--library", "--track", "--driver", "--from", "--to", "--serial", "--to", "--from"});
  if (positionals.empty()) {
    err << kUsage;
    return kExitBadInput;
  }
  // The first positional names the subcommand. Whatever follows is the file list for import or
  // export-csv.
  const std::string sub = positionals.front();
  positionals.erase(positionals.begin());
  // These subcommands take no files, so any extra positional gets the usage text.
  const bool knownWithoutFiles =
      sub == "list" || sub == "records" || sub == "trend" || sub == "check" || sub == "push" || sub == "pull";
  if (sub != "import" && sub != "export-csv" && !knownWithoutFiles) {
    err << "pitdesk-cli: unknown library command " << sub << '\n' << kUsage;
    return kExitBadInput;
  }
  if (knownWithoutFiles && !positionals.empty()) {
    err << kUsage;
    return kExitBadInput;
  }
  try {
    // push and pull open their own two libraries, so they return before the single library below
    // is opened.
    if (sub == "push" || sub == "pull") return Copy(sub, args, out, err);
    // Only import opens the library for writing. Every other subcommand reads it.
    Library lib(LibraryPath(args), sub == "import" ? library::LibraryAccess::Write : library::LibraryAccess::Read);
    // check goes through every page and throws LibraryError if it finds a problem, so reaching the
    // message means none was found.
    if (sub == "check") {
      lib.check();
      out << Text(QT_TRANSLATE_NOOP("LibraryCommand", "The library %1 is sound (%2 sessions)"),
                  {lib.path().string(), std::to_string(lib.sessionCount())})
          << '\n';
      return kExitOk;
    }
    if (sub == "import") return Import(lib, positionals, out, err);
    if (sub == "list") return List(lib, args, out, err);
    if (sub == "trend") return Trend(lib, args, out, err);
    if (sub == "export-csv") return ExportCsv(lib, positionals, out, err);
    // Only records is left at this point, since every other known subcommand has returned above.
    const library::LibraryRecords records = lib.records();
    if (HasFlag(args, "--json"))
      WriteRecordsJson(out, records);
    else
      WriteRecordsText(out, records);
    return kExitOk;
  } catch (const library::LibraryError& e) {
    err << "pitdesk-cli: " << e.message().translated(language::CoreTranslator()) << '\n';
    return kExitFailure;
  }
}

}  // namespace pitdesk::cli
