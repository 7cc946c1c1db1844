// One driver at one track over the season, and the names to pick them by.
// Best lap and consistency come from analysis::StatsOf over the laps as
// they are stored, so a library imported before the trend existed reads
// the same as a new one.
#include "analysis/driver_stats.h"
#include "library/library.h"
#include "library/record_columns.h"

namespace pitdesk::library {
namespace {

// The distinct non-empty values of a column, sorted.
std::vector<std::string> Names(Database& db, const std::string& table, const std::string& column) {
  Statement q = db.prepare("WITH RECURSIVE " + DistinctOf("v", table, column) +
                           " SELECT value FROM v WHERE value IS NOT NULL");
  std::vector<std::string> names;
  while (q.step()) names.push_back(q.text(0));
  return names;
}

TrendPoint PointOf(RecordSession session, const analysis::DriverSeries& driver) {
  TrendPoint point{.session = std::move(session), .driver = driver.driver};
  if (const auto stats = analysis::StatsOf(driver)) {
    point.laps = stats->laps;
    point.best = stats->best;
    point.consistency = stats->consistency;
  }
  return point;
}

}  // namespace

std::vector<std::string> Library::driverNames() {
  return guard([&] {
    return Names(*db_, "drivers", "name");
  });
}

std::vector<std::string> Library::trackNames() {
  return guard([&] {
    return Names(*db_, "sessions", "track");
  });
}

std::optional<TrendPair> Library::busiestPair() {
  return guard([&]() -> std::optional<TrendPair> {
    // The laps of every pair are added up at import: a few rows, however
    // large the library.
    Statement q = db_->prepare("SELECT name, track FROM pair_laps ORDER BY laps DESC, name, track LIMIT 1");
    if (!q.step()) return std::nullopt;
    return TrendPair{.driver = q.text(0), .track = q.text(1)};
  });
}

std::vector<TrendPoint> Library::trend(const std::string& driver, const std::string& track) {
  return guard([&] {
    // One row per lap (or one without a lap for a driver who has none),
    // session by session; the statistics read lap, time and out or in lap.
    Statement q = db_->prepare(std::string(
        "SELECT s.id, s.date, s.time, s.serial, s.slot, d.driver, l.lap, l.time, l.out_or_in"
        " FROM drivers d JOIN sessions s ON s.id = d.session_id"
        " LEFT JOIN laps l ON l.session_id = d.session_id AND l.driver = d.driver"
        " WHERE d.name = ? AND d.track = ? ORDER BY ") + kEarliestSession + ", d.driver, l.lap");
    q.bind(1, std::string_view(driver)).bind(2, std::string_view(track));
    std::vector<TrendPoint> points;
    std::optional<RecordSession> session;
    analysis::DriverSeries laps;
    while (q.step()) {
      const std::int64_t id = q.integer(0);
      const int number = static_cast<int>(q.integer(5));
      if (!session || session->id != id || laps.driver != number) {
        if (session) points.push_back(PointOf(*session, laps));
        session = SessionOf(q, 0);
        laps = {.driver = number};
      }
      if (!q.isNull(6))
        laps.laps.push_back({.lap = static_cast<int>(q.integer(6)), .time = static_cast<std::uint16_t>(q.integer(7)),
                             .outOrIn = q.integer(8) != 0});
    }
    if (session) points.push_back(PointOf(*session, laps));
    return points;
  });
}

}  // namespace pitdesk::library
