#include "library/schema.h"

#include <cstring>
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
      // 5: each driver row keeps its session's place in the earliest-first
      // order ("date time", "~" for none, so those sort last): a record
      // held by many drivers at once is the first of them in an index,
      // where ranking them all grew with the library. The laps of each
      // driver at each track are added up at import, for the pair the
      // trends open on.
      R"sql(
ALTER TABLE drivers ADD COLUMN played TEXT NOT NULL DEFAULT '';
UPDATE drivers SET played = (SELECT coalesce(s.date, '~') || ' ' || coalesce(s.time, '~') FROM sessions s
  WHERE s.id = drivers.session_id);
DROP INDEX drivers_by_name_and_best;
DROP INDEX drivers_by_track_and_best;
DROP INDEX drivers_by_name_track_and_theoretical;
CREATE INDEX drivers_by_name_best_and_played ON drivers (name, best, played, session_id, best_lap, driver);
CREATE INDEX drivers_by_track_best_and_played ON drivers (track, best, played, session_id, best_lap, driver);
CREATE INDEX drivers_by_name_track_theoretical_and_played
  ON drivers (name, track, theoretical_best, played, session_id, driver);
CREATE TABLE pair_laps (
  name TEXT NOT NULL,
  track TEXT NOT NULL,
  laps INTEGER NOT NULL,
  PRIMARY KEY (name, track)
);
INSERT INTO pair_laps (name, track, laps)
  SELECT name, track, sum(laps) FROM drivers WHERE name <> '' AND track <> '' GROUP BY name, track;
)sql",
      // 6: the driver indexes no query reads any more: a name is found in
      // the indexes that begin with it, and nothing looks for a time
      // alone. Each driver row an import added wrote them too.
      R"sql(
DROP INDEX drivers_by_name;
DROP INDEX drivers_by_best;
DROP INDEX drivers_by_name_and_theoretical;
)sql",
      // 7: the season's records kept as they are reached: each driver's and
      // each track's best lap and each driver's best theoretical lap at a
      // track, with its first holder by the tie rule (the earliest session,
      // then the earliest lap, then the lower driver number); no record for
      // an empty name or track. An import keeps them, so the two driver
      // indexes that found them are no longer written for every driver row.
      // Nothing deletes sessions; one that holds a record cannot be deleted
      // (the key on the session) without them being worked out again.
      R"sql(
CREATE TABLE records (
  kind INTEGER NOT NULL,
  name TEXT NOT NULL,
  track TEXT NOT NULL,
  best INTEGER NOT NULL,
  played TEXT NOT NULL,
  session_id INTEGER NOT NULL REFERENCES sessions(id),
  lap INTEGER NOT NULL,
  driver INTEGER NOT NULL,
  PRIMARY KEY (kind, name, track)
);
INSERT INTO records (kind, name, track, best, played, session_id, lap, driver)
  SELECT 0, name, '', best, played, session_id, lap, driver FROM (SELECT name, best, played, session_id,
    coalesce(best_lap, 0) AS lap, driver, row_number() OVER (PARTITION BY name
    ORDER BY best, played, session_id, coalesce(best_lap, 0), driver) AS n FROM drivers
    WHERE best IS NOT NULL AND name > '') AS d
  WHERE n = 1;
INSERT INTO records (kind, name, track, best, played, session_id, lap, driver)
  SELECT 1, track, '', best, played, session_id, lap, driver FROM (SELECT track, best, played, session_id,
    coalesce(best_lap, 0) AS lap, driver, row_number() OVER (PARTITION BY track
    ORDER BY best, played, session_id, coalesce(best_lap, 0), driver) AS n FROM drivers
    WHERE best IS NOT NULL AND track > '') AS d
  WHERE n = 1;
INSERT INTO records (kind, name, track, best, played, session_id, lap, driver)
  SELECT 2, name, track, theoretical_best, played, session_id, 0, driver FROM (SELECT name, track, theoretical_best,
    played, session_id, driver, row_number() OVER (PARTITION BY name, track
    ORDER BY theoretical_best, played, session_id, driver) AS n FROM drivers
    WHERE theoretical_best > 0 AND name > '' AND track > '') AS d
  WHERE n = 1;
DROP INDEX drivers_by_name_best_and_played;
DROP INDEX drivers_by_track_best_and_played;
)sql",
  };
  return steps;
}

}  // namespace

int CurrentSchemaVersion() { return static_cast<int>(Steps().size()); }

// A step's SQL for the engine. SQLite's is the step as written (steps
// are never edited once released); PostgreSQL's has its own words for a
// generated key, a blob and a double, no rowid clause, and text compared
// byte by byte as SQLite compares it, so both sort names alike.
std::string ForEngine(Engine engine, std::string sql) {
  if (engine == Engine::SQLite) return sql;
  const std::pair<const char*, const char*> words[] = {
      {"id INTEGER PRIMARY KEY,", "id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"},
      {"session_id INTEGER", "session_id BIGINT"},
      {" BLOB", " BYTEA"},
      {" REAL", " DOUBLE PRECISION"},
      {") WITHOUT ROWID;", ");"},
      // newest first with sessions without a date last, read in order
      {"sessions_by_date ON sessions (date, time);",
       "sessions_by_date ON sessions (date DESC NULLS LAST, time DESC NULLS LAST, id DESC);"},
      {" TEXT", " TEXT COLLATE \"C\""},
  };
  for (const auto& [sqlite, postgres] : words)
    for (std::size_t at = sql.find(sqlite); at != std::string::npos; at = sql.find(sqlite, at + std::strlen(postgres)))
      sql.replace(at, std::strlen(sqlite), postgres);
  return sql;
}

int StoredSchemaVersion(Database& db) { return db.storedVersion(); }

void Migrate(Database& db, int target) {
  Transaction t(db);
  db.lockForMigration();
  const int from = StoredSchemaVersion(db);
  if (from < 0) throw LibraryDamaged("its version number " + std::to_string(from) + " is not one");
  if (from >= target) return;
  for (int v = from; v < target; ++v) db.exec(ForEngine(db.engine(), Steps()[static_cast<std::size_t>(v)]));
  db.setVersion(target);
  t.commit();
}

}  // namespace pitdesk::library
