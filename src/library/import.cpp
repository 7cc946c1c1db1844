// Storing the recorded sessions of a decoded image.
#include <array>
#include <ctime>
#include <map>

#include "analysis/driver_stats.h"
#include "analysis/session_clock.h"
#include "library/library.h"
#include "library/import_statements.h"
#include "library/record_holders.h"
#include "session/layout.h"

namespace pitdesk::library {
namespace {

// Every model's block is cut to the Orvane session block size, Celvo's included.
constexpr std::size_t kBlockSize = layout::orvane::kSessionBlockSize;

// Celvo keeps its session at one fixed offset; Orvane's offset depends on the slot.
std::string SessionBlock(const ImageBuffer& image, DeviceModel model, int slot) {
  const std::size_t offset =
      model == DeviceModel::Celvo ? layout::celvo::kSessionBytes : layout::orvane::SessionBlock(slot);
  return std::string(reinterpret_cast<const char*>(image.data()) + offset, kBlockSize);
}

// FNV-1a over the block and every lap: equal hashes at the same serial,
// slot, date and time mean the same session.
class ContentHash {
 public:
  void add(std::string_view bytes) {
    // FNV-1a 64-bit: XOR in each byte, then multiply by the FNV prime, wrapping modulo 2^64.
    for (unsigned char c : bytes) value_ = (value_ ^ c) * 0x100000001b3ULL;
  }
  // The number is hashed as its eight bytes in the machine's memory order.
  void add(std::uint64_t number) {
    for (int i = 0; i < 8; ++i) add(std::string_view(reinterpret_cast<const char*>(&number) + i, 1));
  }
  std::string hex() const {
    // Sixteen zero-padded lower-case hex digits, plus the terminating NUL.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value_));
    return buf;
  }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Driver, lap and time are packed into one number. Driver 2, lap 3, time 4500 gives 0x20000000000
// | 0x30000 | 0x1194 = 0x20000031194. Each split is hashed as its own number, and a missing speed
// as 0x10000 rather than 0.
std::string HashOf(const std::string& block, const analysis::SessionSeries& series) {
  ContentHash h;
  h.add(block);
  for (const analysis::DriverSeries& d : series.drivers) {
    h.add(std::string_view(d.name));
    for (const analysis::LapPoint& p : d.laps) {
      h.add(static_cast<std::uint64_t>(d.driver) << 40 | static_cast<std::uint64_t>(p.lap) << 16 | p.time);
      for (std::uint16_t s : p.splits) h.add(s);
      h.add(p.speed ? *p.speed : 0x10000u);
    }
  }
  return h.hex();
}

// The current UTC time as text with seconds and a trailing Z; gmtime_r is the POSIX reentrant
// form.
std::string UtcNow() {
  char buf[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

// An empty text is stored as NULL.
std::optional<std::string> TextOrNull(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// A reading as the text the database converts to a number; none (the
// decoder gives 0 for it) is stored as NULL.
std::optional<std::string> Reading(double value) {
  // to_string gives six decimals, so 21.5 is stored as "21.500000".
  if (value == 0.0) return std::nullopt;
  return std::to_string(value);
}

}  // namespace

// The statements are made on first use and cleared on every call. Sessions are stored first to
// learn which ones were new, and only those get driver, lap, pair and record rows.
ImportCounts Library::importInto(const ImageBuffer& image, const DecodedImage& decoded, const ImportSource& source) {
  if (!importStatements_) importStatements_ = std::make_unique<ImportStatements>(*db_);
  ImportStatements& statements = *importStatements_;
  statements.clear();
  const std::string importedAt = UtcNow();

  // The sessions first, all in one go on a server. The unique key
  // (serial, slot, day, time, content) stores a session once even when two
  // programs import it at the same moment: the second's insert does
  // nothing and returns no id.
  struct Recorded {
    int slot;
    analysis::SessionSeries series;
    std::string played;  // "date time", the order the records count in
    const SESSIONREC* record;
  };
  std::vector<Recorded> recorded;
  for (int slot : RecordedSlots(decoded)) {
    Recorded& session = recorded.emplace_back(
        Recorded{slot, analysis::LapSeries(decoded, slot), {}, &decoded.Sessions[static_cast<std::size_t>(slot)]});
    const analysis::SessionSeries& series = session.series;
    const SESSIONREC& r = *session.record;
    const std::string block = SessionBlock(image, series.model, slot);
    const std::string date = analysis::SessionDateText(r, series.model);
    const std::string clock = analysis::SessionClockText(r, series.model);
    // An unknown date or clock becomes "~", so played always has both fields around one space.
    session.played = (date.empty() ? "~" : date) + ' ' + (clock.empty() ? "~" : clock);

    // Values are pushed in the column order of the sessions insert: model, serial, slot, day,
    // time, date, clock, track, length, two temperatures, block, hash, source, receipt time,
    // import time.
    RowBatch& s = statements.sessions;
    s.value(std::int64_t{static_cast<int>(series.model)}).value(std::int64_t{TimerSerial(image, series.model)});
    s.value(std::int64_t{slot}).value(std::int64_t{r.DayNumber}).value(std::int64_t{r.TimeOfDay});
    s.value(TextOrNull(date)).value(TextOrNull(clock)).value(std::string_view(series.track));
    // Celvo records have no track length or temperatures, so those three columns are NULL.
    if (series.model == DeviceModel::Celvo)
      s.null().null().null();
    else
      s.value(std::int64_t{r.TrackLength}).value(Reading(r.EnvTemp)).value(Reading(r.TrackTemp));
    s.blob(block).value(std::string_view(HashOf(block, series)));
    // A received image stores "received" and its receipt time; an imported file stores its name
    // and NULL.
    if (source.file.empty())
      s.value(std::string_view("received")).value(std::string_view(source.receivedAt));
    else
      s.value(std::string_view(source.file)).null();
    s.value(std::string_view(importedAt));
  }
  std::map<int, std::int64_t> ids;  // by slot, of the sessions added
  // The callback sees only inserted rows: column 0 is the new id, column 1 the slot. With 5
  // recorded slots of which 3 are new, added is 3 and alreadyThere is 2.
  statements.sessions.store([&](const Statement& row) { ids[static_cast<int>(row.integer(1))] = row.integer(0); });
  ImportCounts counts{.added = static_cast<int>(ids.size()),
                      .alreadyThere = static_cast<int>(recorded.size() - ids.size())};

  std::map<std::pair<std::string, std::string>, std::int64_t> pairLaps;  // (name, track): laps added
  RecordHolders records;
  for (const Recorded& session : recorded) {
    const auto added = ids.find(session.slot);
    // A session already in the library gets no further rows.
    if (added == ids.end()) continue;
    const std::int64_t id = added->second;
    const analysis::SessionSeries& series = session.series;
    const SESSIONREC& r = *session.record;
    const std::string& played = session.played;
    std::map<int, analysis::DriverStats> stats;
    // A driver without stats stores NULL best and best lap, and offers no lap record.
    for (analysis::DriverStats& st : analysis::SessionStats(series)) stats.emplace(st.driver, std::move(st));
    for (const analysis::DriverSeries& d : series.drivers) {
      RowBatch& a = statements.drivers;
      a.value(id).value(std::int64_t{d.driver}).value(std::string_view(d.name));
      a.value(std::int64_t{d.splitCount}).value(std::int64_t{d.timedLaps()});
      if (const auto it = stats.find(d.driver); it != stats.end()) {
        a.value(std::int64_t{it->second.best}).value(std::int64_t{it->second.bestLap});
        const RecordHolder holder{it->second.best, played, id, it->second.bestLap, d.driver};
        records.offer(RecordKind::DriverBestLap, d.name, {}, holder);
        records.offer(RecordKind::TrackBestLap, series.track, {}, holder);
      } else {
        a.null().null();
      }
      // The theoretical best is stored whenever present, but offered as a record only when
      // positive, with lap 0.
      if (d.theoreticalBest) {
        a.value(std::int64_t{*d.theoreticalBest});
        if (*d.theoreticalBest > 0)
          records.offer(RecordKind::DriverTheoreticalAtTrack, d.name, series.track,
                        {*d.theoreticalBest, played, id, 0, d.driver});
      } else {
        a.null();
      }
      // Tyre readings 1 to 4 of this driver are stored; zero readings become NULL.
      for (int t = 1; t <= 4; ++t) a.value(Reading(r.TyreTemp[static_cast<std::size_t>(d.driver)][t]));
      a.value(std::string_view(series.track)).value(std::string_view(played));
      // Timed laps are summed per (name, track) over all new sessions of the image; an empty name
      // or track adds nothing.
      if (!d.name.empty() && !series.track.empty()) pairLaps[{d.name, series.track}] += d.timedLaps();
      for (const analysis::LapPoint& p : d.laps) {
        RowBatch& l = statements.laps;
        l.value(id).value(std::int64_t{d.driver}).value(std::int64_t{p.lap}).value(std::int64_t{p.time});
        // One column for each of the kKinds split kinds.
        for (int k = 0; k < kKinds; ++k) l.value(std::int64_t{p.splits[static_cast<std::size_t>(k)]});
        if (p.speed)
          l.value(std::int64_t{*p.speed});
        else
          l.null();
        // outOrIn is stored as 1 or 0.
        l.value(std::int64_t{p.outOrIn ? 1 : 0});
      }
    }
  }
  statements.drivers.store();
  statements.laps.store();
  // Last and in key order: on a server, programs importing at once wait
  // for each other's pairs in the same order, so none waits in a circle.
  for (const auto& [pair, laps] : pairLaps)
    statements.pairs.value(std::string_view(pair.first)).value(std::string_view(pair.second)).value(laps);
  statements.pairs.store();
  // records.best() yields one row per (kind, name, track) key.
  for (const auto& [key, holder] : records.best()) {
    const auto& [kind, name, track] = key;
    statements.records.value(std::int64_t{static_cast<int>(kind)}).value(std::string_view(name));
    statements.records.value(std::string_view(track)).value(holder.best).value(std::string_view(holder.played));
    statements.records.value(holder.session).value(holder.lap).value(holder.driver);
  }
  statements.records.store();
  return counts;
}

}  // namespace pitdesk::library
