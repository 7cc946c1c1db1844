#pragma once
// The statements of an import, prepared at its first image and kept for
// every later one: preparing them anew for each image of a large import
// cost more than some of the images' rows.
#include "library/row_batch.h"
#include "session/decoded_image.h"

namespace pitdesk::library {

struct ImportStatements {
  static constexpr std::size_t kTypicalLaps = 1024;  // an image's, most of the time

  explicit ImportStatements(Database& db)
      : sessions(db, "sessions",
                 "model, serial, slot, day_number, time_of_day, date, time, track, track_length, env_temp, "
                 "track_temp, block, content_hash, source, received_at, imported_at",
                 16, " ON CONFLICT DO NOTHING RETURNING id, slot"),
        drivers(db, "drivers",
                "session_id, driver, name, split_count, laps, best, best_lap, theoretical_best, tyre_fl, tyre_fr, "
                "tyre_rl, tyre_rr, track, played",
                14, {}, kMaxSlots * kMaxDrivers),
        laps(db, "laps",
             "session_id, driver, lap, time, split_last, split_1, split_2, split_3, split_4, split_5, split_6, "
             "split_7, split_8, speed, out_or_in",
             15, {}, kTypicalLaps),
        pairs(db, "pair_laps", "name, track, laps", 3,
              " ON CONFLICT (name, track) DO UPDATE SET laps = pair_laps.laps + excluded.laps"),
        // A record changes hands only to a better holder by the tie rule.
        records(db, "records", "kind, name, track, best, played, session_id, lap, driver", 8,
                " ON CONFLICT (kind, name, track) DO UPDATE SET best = excluded.best, played = excluded.played,"
                " session_id = excluded.session_id, lap = excluded.lap, driver = excluded.driver"
                " WHERE (excluded.best, excluded.played, excluded.session_id, excluded.lap, excluded.driver)"
                " < (records.best, records.played, records.session_id, records.lap, records.driver)") {}

  // Ready for an image, whatever a failed one left.
  void clear() {
    sessions.clear();
    drivers.clear();
    laps.clear();
    pairs.clear();
    records.clear();
  }

  RowBatch sessions;
  RowBatch drivers;
  RowBatch laps;
  RowBatch pairs;
  RowBatch records;
};

}  // namespace pitdesk::library
