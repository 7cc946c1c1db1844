// Reading the library: the session list, the records and the laps.
#include <algorithm>

#include "library/library.h"
#include "library/record_columns.h"
#include "session/atomic_file.h"

namespace pitdesk::library {
namespace {

// Fills in the drivers, best lap and lap count of the rows from one pass
// over the drivers in key order (session, driver), bounded by the rows'
// ids: one statement, where a look-up per row runs a statement, and takes
// and drops the file's read lock, once for every session.
void AddDrivers(Database& db, std::vector<SessionRow>& rows) {
  if (rows.empty()) return;
  std::vector<SessionRow*> byId;
  byId.reserve(rows.size());
  for (SessionRow& r : rows) byId.push_back(&r);
  std::sort(byId.begin(), byId.end(), [](const SessionRow* a, const SessionRow* b) { return a->id < b->id; });
  Statement q = db.prepare(
      "SELECT session_id, name, best, laps FROM drivers WHERE session_id BETWEEN ? AND ? ORDER BY session_id, driver");
  q.bind(1, byId.front()->id).bind(2, byId.back()->id);
  auto next = byId.begin();
  while (q.step()) {
    const std::int64_t id = q.integer(0);
    while (next != byId.end() && (*next)->id < id) ++next;
    if (next == byId.end()) break;
    if ((*next)->id != id) continue;
    SessionRow& r = **next;
    r.drivers.push_back(q.text(1));
    if (!q.isNull(2) && (!r.best || q.integer(2) < *r.best)) r.best = static_cast<std::uint16_t>(q.integer(2));
    r.laps += static_cast<int>(q.integer(3));
  }
}

std::optional<std::int64_t> OptionalInt(const std::optional<int>& v) {
  if (!v) return std::nullopt;
  return *v;
}

// A record is found in two steps: the best time of each key by GROUP BY
// (`best`: key, best), then the rows holding that time (`holders`: joins d
// and s to it), of which the tie rule ranks the first. Ranking every lap
// of the library instead sorts all of it.
std::vector<LibraryLapRecord> BestLaps(Database& db, const std::string& best, const std::string& holders) {
  Statement q = db.prepare(
      "SELECT s.id, s.date, s.time, s.serial, s.slot, key, best, best_lap, driver, name, track FROM ("
      " SELECT s.id, s.date, s.time, s.serial, s.slot, m.key, d.best, d.best_lap, d.driver, d.name, s.track,"
      "  row_number() OVER (PARTITION BY m.key ORDER BY " + std::string(kEarliestSession) +
      ", d.best_lap, d.driver) AS rank"
      " FROM (" + best + ") AS m " + holders + ") AS s"
      " WHERE rank = 1 ORDER BY key");
  std::vector<LibraryLapRecord> out;
  while (q.step())
    out.push_back({.name = q.text(5), .best = static_cast<std::uint16_t>(q.integer(6)),
                   .lap = static_cast<int>(q.integer(7)), .driver = static_cast<int>(q.integer(8)),
                   .driverName = q.text(9), .track = q.text(10), .session = SessionOf(q, 0)});
  return out;
}

// Reading the sessions in track order and each one's drivers by key is far
// cheaper than looking a session up for every driver: CROSS JOIN keeps
// SQLite to that order.
constexpr const char* kDriversByTrack = " FROM sessions s CROSS JOIN drivers d ON d.session_id = s.id";

std::vector<LibraryLapRecord> BestLapPerDriver(Database& db) {
  return BestLaps(db,
                  "SELECT name AS key, min(best) AS best FROM drivers"
                  " WHERE best IS NOT NULL AND name <> '' GROUP BY name",
                  "JOIN drivers d ON d.name = m.key AND d.best = m.best JOIN sessions s ON s.id = d.session_id");
}

std::vector<LibraryLapRecord> BestLapPerTrack(Database& db) {
  return BestLaps(db,
                  std::string("SELECT s.track AS key, min(d.best) AS best") + kDriversByTrack +
                      " WHERE d.best IS NOT NULL AND s.track <> '' GROUP BY s.track",
                  "JOIN drivers d ON d.best = m.best JOIN sessions s ON s.id = d.session_id AND s.track = m.key");
}

std::vector<LibraryTheoreticalRecord> BestTheoretical(Database& db) {
  Statement q = db.prepare(
      "SELECT s.id, s.date, s.time, s.serial, s.slot, name, track, theoretical_best, driver FROM ("
      " SELECT s.id, s.date, s.time, s.serial, s.slot, m.track, m.name, d.driver, d.theoretical_best,"
      "  row_number() OVER (PARTITION BY m.name, m.track ORDER BY " + std::string(kEarliestSession) +
      ", d.driver) AS rank"
      " FROM (SELECT d.name, s.track, min(d.theoretical_best) AS best" + kDriversByTrack +
      "  WHERE d.theoretical_best > 0 AND d.name <> '' AND s.track <> '' GROUP BY d.name, s.track) AS m"
      " JOIN drivers d ON d.name = m.name AND d.theoretical_best = m.best"
      " JOIN sessions s ON s.id = d.session_id AND s.track = m.track) AS s"
      " WHERE rank = 1 ORDER BY name, track");
  std::vector<LibraryTheoreticalRecord> out;
  while (q.step())
    out.push_back({.driverName = q.text(5), .track = q.text(6), .best = static_cast<std::uint16_t>(q.integer(7)),
                   .driver = static_cast<int>(q.integer(8)), .session = SessionOf(q, 0)});
  return out;
}

}  // namespace

RecordSession SessionOf(const Statement& s, int first) {
  return {.id = s.integer(first), .date = s.optionalText(first + 1), .time = s.optionalText(first + 2),
          .serial = static_cast<int>(s.integer(first + 3)), .slot = static_cast<int>(s.integer(first + 4))};
}

std::vector<SessionRow> Library::list(const SessionFilter& filter) {
  Statement q = db_->prepare(
      "SELECT s.id, s.model, s.serial, s.slot, s.date, s.time, s.track FROM sessions s"
      " WHERE (?1 IS NULL OR s.track = ?1)"
      " AND (?2 IS NULL OR EXISTS (SELECT 1 FROM drivers d WHERE d.session_id = s.id AND d.name = ?2))"
      " AND (?3 IS NULL OR s.date >= ?3) AND (?4 IS NULL OR s.date <= ?4) AND (?5 IS NULL OR s.serial = ?5)"
      " AND (?6 IS NULL OR s.id = ?6)"
      " ORDER BY s.date IS NULL, s.date DESC, s.time DESC, s.id DESC");
  q.bind(1, filter.track).bind(2, filter.driver).bind(3, filter.from).bind(4, filter.to);
  q.bind(5, OptionalInt(filter.serial)).bind(6, filter.id);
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
}

FilterChoices Library::filterChoices() {
  FilterChoices choices{.tracks = trackNames(), .drivers = driverNames()};
  Statement serials = db_->prepare("SELECT DISTINCT serial FROM sessions ORDER BY serial");
  while (serials.step()) choices.serials.push_back(static_cast<int>(serials.integer(0)));
  return choices;
}

int Library::sessionCount() {
  Statement q = db_->prepare("SELECT count(*) FROM sessions");
  return q.step() ? static_cast<int>(q.integer(0)) : 0;
}

LibraryRecords Library::records() {
  return {.drivers = BestLapPerDriver(*db_), .tracks = BestLapPerTrack(*db_), .theoretical = BestTheoretical(*db_)};
}

std::optional<analysis::SessionSeries> Library::series(std::int64_t id) {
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
  std::size_t next = 0;  // drivers and laps come in the same order
  while (laps.step()) {
    const int driver = static_cast<int>(laps.integer(0));
    while (next < series.drivers.size() && series.drivers[next].driver != driver) ++next;
    if (next == series.drivers.size()) throw LibraryError("The library holds laps of a driver it does not know");
    analysis::LapPoint& p = series.drivers[next].laps.emplace_back();
    p.lap = static_cast<int>(laps.integer(1));
    p.time = static_cast<std::uint16_t>(laps.integer(2));
    for (int k = 0; k < kKinds; ++k) p.splits[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(laps.integer(3 + k));
    if (!laps.isNull(12)) p.speed = static_cast<std::uint16_t>(laps.integer(12));
    p.outOrIn = laps.integer(13) != 0;
  }
  return series;
}

analysis::LapsCsvText Library::lapsCsv() {
  analysis::LapsCsvText csv{.text = analysis::LapsCsvHeader()};
  Statement sessions = db_->prepare("SELECT id, date, time FROM sessions ORDER BY id");
  while (sessions.step()) {
    const std::int64_t id = sessions.integer(0);
    if (const auto s = series(id))
      csv.laps += analysis::AppendLapsCsvRows(csv.text, *s, std::to_string(id), sessions.text(1), sessions.text(2));
  }
  return csv;
}

int Library::writeLapsCsv(const std::filesystem::path& path) {
  const analysis::LapsCsvText csv = lapsCsv();
  WriteFileAtomically(path, csv.text);
  return csv.laps;
}

}  // namespace pitdesk::library
