#include "library/schema.h"

#include <string>
#include <vector>

namespace pitdesk::library {
namespace {

// Step i brings the tables from version i to version i + 1. Steps are never
// edited once released: a change is a new step at the end.
const std::vector<const char*>& Steps() {
  static const std::vector<const char*> steps = {
      // 1: sessions, their drivers and their laps. Times are hundredths and
      // splits are stored as the timer stores them (an unset one included),
      // so a session's laps read back exactly as decoding gave them.
      R"sql(
CREATE TABLE sessions (
  id INTEGER PRIMARY KEY,
  model INTEGER NOT NULL,
  serial INTEGER NOT NULL,
  slot INTEGER NOT NULL,
  day_number INTEGER NOT NULL,
  time_of_day INTEGER NOT NULL,
  date TEXT,
  time TEXT,
  track TEXT NOT NULL,
  track_length INTEGER,
  env_temp REAL,
  track_temp REAL,
  block BLOB NOT NULL,
  content_hash TEXT NOT NULL,
  source TEXT NOT NULL,
  received_at TEXT,
  imported_at TEXT NOT NULL,
  UNIQUE (serial, slot, day_number, time_of_day, content_hash)
);
CREATE TABLE drivers (
  session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  driver INTEGER NOT NULL,
  name TEXT NOT NULL,
  split_count INTEGER NOT NULL,
  laps INTEGER NOT NULL,
  best INTEGER,
  best_lap INTEGER,
  theoretical_best INTEGER,
  tyre_fl REAL,
  tyre_fr REAL,
  tyre_rl REAL,
  tyre_rr REAL,
  PRIMARY KEY (session_id, driver)
) WITHOUT ROWID;
CREATE TABLE laps (
  session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  driver INTEGER NOT NULL,
  lap INTEGER NOT NULL,
  time INTEGER NOT NULL,
  split_last INTEGER NOT NULL,
  split_1 INTEGER NOT NULL, split_2 INTEGER NOT NULL, split_3 INTEGER NOT NULL, split_4 INTEGER NOT NULL,
  split_5 INTEGER NOT NULL, split_6 INTEGER NOT NULL, split_7 INTEGER NOT NULL, split_8 INTEGER NOT NULL,
  speed INTEGER,
  out_or_in INTEGER NOT NULL,
  PRIMARY KEY (session_id, driver, lap)
) WITHOUT ROWID;
)sql",
      // 2: the list's filters and the records look sessions up by track,
      // date and timer, and drivers by name.
      R"sql(
CREATE INDEX sessions_by_track ON sessions (track);
CREATE INDEX sessions_by_date ON sessions (date, time);
CREATE INDEX sessions_by_serial ON sessions (serial);
CREATE INDEX drivers_by_name ON drivers (name);
)sql",
      // 3: the records read the best time of each driver name from an
      // index and look up the drivers that hold a record time (by name and
      // lap, by lap, by name and theoretical lap).
      R"sql(
CREATE INDEX drivers_by_name_and_best ON drivers (name, best);
CREATE INDEX drivers_by_best ON drivers (best);
CREATE INDEX drivers_by_name_and_theoretical ON drivers (name, theoretical_best);
)sql",
      // 4: each driver row names its session's track, so that the records
      // find the best of each track and of each driver at each track in an
      // index rather than by reading every session.
      R"sql(
ALTER TABLE drivers ADD COLUMN track TEXT NOT NULL DEFAULT '';
UPDATE drivers SET track = (SELECT s.track FROM sessions s WHERE s.id = drivers.session_id);
CREATE INDEX drivers_by_track_and_best ON drivers (track, best);
CREATE INDEX drivers_by_name_track_and_theoretical ON drivers (name, track, theoretical_best);
)sql",
  };
  return steps;
}

}  // namespace

int CurrentSchemaVersion() { return static_cast<int>(Steps().size()); }

int StoredSchemaVersion(Database& db) {
  Statement s = db.prepare("PRAGMA user_version");
  return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void Migrate(Database& db, int target) {
  Transaction t(db);
  const int from = StoredSchemaVersion(db);
  if (from < 0) throw LibraryDamaged("its version number " + std::to_string(from) + " is not one");
  if (from >= target) return;
  for (int v = from; v < target; ++v) db.exec(Steps()[static_cast<std::size_t>(v)]);
  db.exec("PRAGMA user_version = " + std::to_string(target));
  t.commit();
}

}  // namespace pitdesk::library
