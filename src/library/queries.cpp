// Reading the library: the session list, the records and the laps.
#include <algorithm>

#include "library/library.h"
#include "library/list_query.h"
#include "library/record_columns.h"
#include "library/record_holders.h"
#include "session/atomic_file.h"

namespace pitdesk::library {
namespace {

// Fills in the drivers, best lap and lap count of the rows from one pass
// over the drivers in key order (session, driver), bounded by the rows'
// ids: one statement, where a look-up per row runs a statement, and takes
// and drops the file's read lock, once for every session.
void AddDrivers(Database& db, std::vector<SessionRow>& rows) {
  // Also keeps byId.back() below from being read on an empty vector.
  if (rows.empty()) return;
  std::vector<SessionRow*> byId;
  byId.reserve(rows.size());
  for (SessionRow& r : rows) byId.push_back(&r);
  // Pointers are sorted by id, so the rows keep their own order (newest first) while the drivers,
  // arriving in session_id order, are matched in one forward walk.
  std::sort(byId.begin(), byId.end(), [](const SessionRow* a, const SessionRow* b) { return a->id < b->id; });
  // A few rows spread over a large library are looked up by their ids;
  // many, or close together, in one pass over their range.
  constexpr std::size_t kChunk = 256;
  // For example 20 rows with ids 10 to 5000 span 4990, more than 8 × 20 = 160, and are looked up
  // through IN lists of at most 256 ids; 40 rows with ids 100 to 150 span 50 and are read by one
  // BETWEEN.
  const bool sparse = static_cast<std::uint64_t>(byId.back()->id - byId.front()->id) > 8 * byId.size();
  // Without sparse ids the step is the whole size, so the loop runs once.
  for (std::size_t first = 0; first < byId.size(); first += sparse ? kChunk : byId.size()) {
    const std::size_t end = sparse ? std::min(byId.size(), first + kChunk) : byId.size();
    std::string sql = "SELECT session_id, name, best, laps FROM drivers WHERE session_id ";
    if (sparse) {
      sql += "IN (";
      for (std::size_t i = first; i < end; ++i) sql += i == first ? "?" : ", ?";
      sql += ")";
    } else {
      sql += "BETWEEN ? AND ?";
    }
    Statement q = db.prepare(sql + " ORDER BY session_id, driver");
    if (sparse)
      for (std::size_t i = first; i < end; ++i) q.bind(static_cast<int>(i - first + 1), byId[i]->id);
    else
      q.bind(1, byId.front()->id).bind(2, byId.back()->id);
    auto next = byId.begin() + static_cast<std::ptrdiff_t>(first);
    const auto last = byId.begin() + static_cast<std::ptrdiff_t>(end);
    // next only moves forward: drivers of sessions in the range but not among the rows (BETWEEN)
    // are skipped by the continue, and the walk stops once it is past the chunk's last row.
    while (q.step()) {
      const std::int64_t id = q.integer(0);
      while (next != last && (*next)->id < id) ++next;
      if (next == last) break;
      if ((*next)->id != id) continue;
      SessionRow& r = **next;
      r.drivers.push_back(q.text(1));
      // The best lap is the lowest non-null best over the session's drivers; laps add up over
      // them.
      if (!q.isNull(2) && (!r.best || q.integer(2) < *r.best)) r.best = static_cast<std::uint16_t>(q.integer(2));
      r.laps += static_cast<int>(q.integer(3));
    }
  }
}

// The columns SessionOf reads of the session f.session_id, each looked up
// by its key: a join let a server read every session.
std::string HolderSession() {
  // Yields the five columns SessionOf reads, in its order: f.session_id, then date, time, serial
  // and slot, each as a subquery like "(SELECT s.date FROM sessions s WHERE s.id = f.session_id)".
  std::string columns = "f.session_id";
  for (const char* c : {"date", "time", "serial", "slot"})
    columns += std::string(", (SELECT s.") + c + " FROM sessions s WHERE s.id = f.session_id)";
  return columns;
}

// The records of one kind, kept by the imports (record_holders.h), each
// with its holder's name and its session's track, looked up by key.
std::vector<LibraryLapRecord> BestLaps(Database& db, RecordKind kind) {
  // Columns 0 to 4 are the session, then 5 the record's name, 6 best, 7 lap, 8 driver, 9 the
  // driver's name and 10 the track.
  Statement q = db.prepare("SELECT " + HolderSession() +
                           ", f.name, f.best, f.lap, f.driver,"
                           " (SELECT d.name FROM drivers d WHERE d.session_id = f.session_id AND d.driver = f.driver),"
                           " (SELECT s.track FROM sessions s WHERE s.id = f.session_id)"
                           " FROM records f WHERE f.kind = ? ORDER BY f.name");
  // The kind is bound as its integer value, the way the records store it.
  q.bind(1, std::int64_t{static_cast<int>(kind)});
  std::vector<LibraryLapRecord> out;
  while (q.step())
    out.push_back({.name = q.text(5), .best = static_cast<std::uint16_t>(q.integer(6)),
                   .lap = static_cast<int>(q.integer(7)), .driver = static_cast<int>(q.integer(8)),
                   .driverName = q.text(9), .track = q.text(10), .session = SessionOf(q, 0)});
  return out;
}

std::vector<LibraryTheoreticalRecord> BestTheoretical(Database& db) {
  // Columns 0 to 4 are the session, then 5 the driver's name, 6 the track, 7 the best time and 8
  // the driver.
  Statement q = db.prepare("SELECT " + HolderSession() +
                           ", f.name, f.track, f.best, f.driver FROM records f WHERE f.kind = ?"
                           " ORDER BY f.name, f.track");
  q.bind(1, std::int64_t{static_cast<int>(RecordKind::DriverTheoreticalAtTrack)});
  std::vector<LibraryTheoreticalRecord> out;
  while (q.step())
    out.push_back({.driverName = q.text(5), .track = q.text(6), .best = static_cast<std::uint16_t>(q.integer(7)),
                   .driver = static_cast<int>(q.integer(8)), .session = SessionOf(q, 0)});
  return out;
}

}  // namespace

// Date and time may be NULL and are read as optional; id, serial and slot are read as integers.
RecordSession SessionOf(const Statement& s, int first) {
  return {.id = s.integer(first), .date = s.optionalText(first + 1), .time = s.optionalText(first + 2),
          .serial = static_cast<int>(s.integer(first + 3)), .slot = static_cast<int>(s.integer(first + 4))};
}

// The columns are read in ListQuery's order (id, model, serial, slot, date, time, track); drivers,
// best lap and lap count are filled in afterwards, for all rows at once.
std::vector<SessionRow> Library::list(const SessionFilter& filter, const ListPage& page) {
  return guard([&] {
    const Query query = ListQuery(db_->engine(), filter, page);
    Statement q = db_->prepare(query.sql);
    BindAll(q, query.parameters);
    std::vector<SessionRow> rows;
    while (q.step()) {
      SessionRow& r = rows.emplace_back();
      r.id = q.integer(0);
      r.model = static_cast<DeviceModel>(q.integer(1));
      r.serial = static_cast<int>(q.integer(2));
      r.slot = static_cast<int>(q.integer(3));
      r.date = q.optionalText(4);
      r.time = q.optionalText(5);
      r.track = q.text(6);
    }
    AddDrivers(*db_, rows);
    return rows;
  });
}

int Library::count(const SessionFilter& filter) {
  return guard([&] {
    const Query query = CountQuery(filter);
    Statement q = db_->prepare(query.sql);
    BindAll(q, query.parameters);
    // With no row the count is 0.
    return q.step() ? static_cast<int>(q.integer(0)) : 0;
  });
}

FilterChoices Library::filterChoices() {
  return guard([&] {
    FilterChoices choices{.tracks = trackNames(), .drivers = driverNames()};
    // Serials are integers, so the first value is found with "IS NOT NULL" rather than the default
    // check for empty text; the final NULL row that ends the recursion is dropped.
    Statement serials = db_->prepare("WITH RECURSIVE " + DistinctOf("v", "sessions", "serial", "IS NOT NULL") +
                                     " SELECT value FROM v WHERE value IS NOT NULL");
    while (serials.step()) choices.serials.push_back(static_cast<int>(serials.integer(0)));
    return choices;
  });
}

int Library::sessionCount() {
  return guard([&] {
    Statement q = db_->prepare("SELECT count(*) FROM sessions");
    return q.step() ? static_cast<int>(q.integer(0)) : 0;
  });
}

LibraryRecords Library::records() {
  return guard([&] {
    return LibraryRecords{.drivers = BestLaps(*db_, RecordKind::DriverBestLap),
                          .tracks = BestLaps(*db_, RecordKind::TrackBestLap), .theoretical = BestTheoretical(*db_)};
  });
}

// Returns nullopt for an unknown id; otherwise three statements read the session, its drivers and
// their laps.
std::optional<analysis::SessionSeries> Library::series(std::int64_t id) {
  return guard([&]() -> std::optional<analysis::SessionSeries> {
    Statement session = db_->prepare("SELECT slot, model, track FROM sessions WHERE id = ?");
    session.bind(1, id);
    if (!session.step()) return std::nullopt;
    analysis::SessionSeries series{.slot = static_cast<int>(session.integer(0)),
                                   .model = static_cast<DeviceModel>(session.integer(1)),
                                   .track = session.text(2)};
    Statement drivers =
        db_->prepare("SELECT driver, name, split_count, theoretical_best FROM drivers WHERE session_id = ? ORDER BY driver");
    drivers.bind(1, id);
    while (drivers.step()) {
      analysis::DriverSeries& d = series.drivers.emplace_back();
      d.driver = static_cast<int>(drivers.integer(0));
      d.name = drivers.text(1);
      d.splitCount = static_cast<int>(drivers.integer(2));
      if (!drivers.isNull(3)) d.theoreticalBest = static_cast<std::uint16_t>(drivers.integer(3));
    }
    Statement laps = db_->prepare(
        "SELECT driver, lap, time, split_last, split_1, split_2, split_3, split_4, split_5, split_6, split_7, split_8,"
        " speed, out_or_in FROM laps WHERE session_id = ? ORDER BY driver, lap");
    laps.bind(1, id);
    // Both statements are ordered by driver, so one forward index finds each lap's driver; a lap
    // whose driver is not listed runs it to the end, and the error is thrown.
    std::size_t next = 0;  // drivers and laps come in the same order
    while (laps.step()) {
      const int driver = static_cast<int>(laps.integer(0));
      while (next < series.drivers.size() && series.drivers[next].driver != driver) ++next;
      if (next == series.drivers.size())
        throw LibraryError(Message{kLibraryContext,
                                   QT_TRANSLATE_NOOP("Library", "The library holds laps of a driver it does not know"),
                                   {}});
      analysis::LapPoint& p = series.drivers[next].laps.emplace_back();
      p.lap = static_cast<int>(laps.integer(1));
      p.time = static_cast<std::uint16_t>(laps.integer(2));
      // The splits are the columns from 3 on, one per kind, in the order of the SELECT.
      for (int k = 0; k < kKinds; ++k) p.splits[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(laps.integer(3 + k));
      if (!laps.isNull(12)) p.speed = static_cast<std::uint16_t>(laps.integer(12));
      // Stored as an integer; any value other than 0 means an out or in lap.
      p.outOrIn = laps.integer(13) != 0;
    }
    return series;
  });
}

analysis::LapsCsvText Library::lapsCsv() {
  return guard([&] {
    analysis::LapsCsvText csv{.text = analysis::LapsCsvHeader()};
    Statement sessions = db_->prepare("SELECT id, date, time FROM sessions ORDER BY id");
    while (sessions.step()) {
      const std::int64_t id = sessions.integer(0);
      // Each session is read through series(), in order of import; an id that finds no session
      // adds nothing.
      if (const auto s = series(id))
        csv.laps += analysis::AppendLapsCsvRows(csv.text, *s, std::to_string(id), sessions.text(1), sessions.text(2));
    }
    return csv;
  });
}

// The whole text is built before the file is written, and the number returned is the count of laps
// written.
int Library::writeLapsCsv(const std::filesystem::path& path) {
  const analysis::LapsCsvText csv = lapsCsv();
  WriteFileAtomically(path, csv.text);
  return csv.laps;
}

}  // namespace pitdesk::library
