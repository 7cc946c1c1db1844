// Storing the recorded sessions of a decoded image.
#include <array>
#include <ctime>
#include <map>

#include "analysis/driver_stats.h"
#include "analysis/session_clock.h"
#include "library/library.h"
#include "session/layout.h"

namespace pitdesk::library {
namespace {

constexpr std::size_t kBlockSize = layout::orvane::kSessionBlockSize;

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
    for (unsigned char c : bytes) value_ = (value_ ^ c) * 0x100000001b3ULL;
  }
  void add(std::uint64_t number) {
    for (int i = 0; i < 8; ++i) add(std::string_view(reinterpret_cast<const char*>(&number) + i, 1));
  }
  std::string hex() const {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value_));
    return buf;
  }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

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

std::string UtcNow() {
  char buf[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

std::optional<std::string> TextOrNull(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// No reading is stored as NULL; the decoder gives 0 for it.
Statement& BindReading(Statement& s, int index, double value) {
  return value == 0.0 ? s.bindNull(index) : s.bind(index, std::string_view(std::to_string(value)));
}

}  // namespace

ImportCounts Library::importInto(const ImageBuffer& image, const DecodedImage& decoded, const ImportSource& source) {
  Database& db = *db_;
  Statement addSession = db.prepare(
      "INSERT INTO sessions (model, serial, slot, day_number, time_of_day, date, time, track, track_length, "
      "env_temp, track_temp, block, content_hash, source, received_at, imported_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING id");
  Statement addDriver = db.prepare(
      "INSERT INTO drivers (session_id, driver, name, split_count, laps, best, best_lap, theoretical_best, "
      "tyre_fl, tyre_fr, tyre_rl, tyre_rr, track, played) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  Statement addLap = db.prepare(
      "INSERT INTO laps (session_id, driver, lap, time, split_last, split_1, split_2, split_3, split_4, split_5, "
      "split_6, split_7, split_8, speed, out_or_in) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  const std::string importedAt = UtcNow();

  ImportCounts counts;
  std::map<std::pair<std::string, std::string>, std::int64_t> pairLaps;  // (name, track): laps added
  for (int slot : RecordedSlots(decoded)) {
    const analysis::SessionSeries series = analysis::LapSeries(decoded, slot);
    const SESSIONREC& r = decoded.Sessions[static_cast<std::size_t>(slot)];
    const bool celvo = series.model == DeviceModel::Celvo;
    const std::string block = SessionBlock(image, series.model, slot);
    const std::string hash = HashOf(block, series);
    const int serial = TimerSerial(image, series.model);

    Statement& s = addSession;
    s.bind(1, std::int64_t{static_cast<int>(series.model)}).bind(2, std::int64_t{serial}).bind(3, std::int64_t{slot});
    s.bind(4, std::int64_t{r.DayNumber}).bind(5, std::int64_t{r.TimeOfDay});
    const std::string date = analysis::SessionDateText(r, series.model);
    const std::string clock = analysis::SessionClockText(r, series.model);
    const std::string played = (date.empty() ? "~" : date) + ' ' + (clock.empty() ? "~" : clock);
    s.bind(6, TextOrNull(date));
    s.bind(7, TextOrNull(clock));
    s.bind(8, std::string_view(series.track));
    if (celvo) {
      s.bindNull(9).bindNull(10).bindNull(11);
    } else {
      s.bind(9, std::int64_t{r.TrackLength});
      BindReading(s, 10, r.EnvTemp);
      BindReading(s, 11, r.TrackTemp);
    }
    s.bindBlob(12, block.data(), block.size()).bind(13, std::string_view(hash));
    if (source.file.empty())
      s.bind(14, std::string_view("received")).bind(15, std::string_view(source.receivedAt));
    else
      s.bind(14, std::string_view(source.file)).bindNull(15);
    s.bind(16, std::string_view(importedAt));
    // The unique key (serial, slot, day, time, content) stores a session
    // once even when two programs import it at the same moment: the
    // second's insert does nothing and returns no id.
    const bool added = s.step();
    const std::int64_t id = added ? s.integer(0) : 0;
    s.reset();
    if (!added) {
      ++counts.alreadyThere;
      continue;
    }

    std::map<int, analysis::DriverStats> stats;
    for (analysis::DriverStats& st : analysis::SessionStats(series)) stats.emplace(st.driver, std::move(st));
    for (const analysis::DriverSeries& d : series.drivers) {
      Statement& a = addDriver;
      a.bind(1, id).bind(2, std::int64_t{d.driver}).bind(3, std::string_view(d.name));
      a.bind(4, std::int64_t{d.splitCount}).bind(5, std::int64_t{d.timedLaps()});
      if (const auto it = stats.find(d.driver); it != stats.end())
        a.bind(6, std::int64_t{it->second.best}).bind(7, std::int64_t{it->second.bestLap});
      else
        a.bindNull(6).bindNull(7);
      if (d.theoreticalBest)
        a.bind(8, std::int64_t{*d.theoreticalBest});
      else
        a.bindNull(8);
      for (int t = 1; t <= 4; ++t) BindReading(a, 8 + t, r.TyreTemp[static_cast<std::size_t>(d.driver)][t]);
      a.bind(13, std::string_view(series.track)).bind(14, std::string_view(played));
      a.run();
      if (!d.name.empty() && !series.track.empty()) pairLaps[{d.name, series.track}] += d.timedLaps();
      for (const analysis::LapPoint& p : d.laps) {
        Statement& l = addLap;
        l.bind(1, id).bind(2, std::int64_t{d.driver}).bind(3, std::int64_t{p.lap}).bind(4, std::int64_t{p.time});
        for (int k = 0; k < kKinds; ++k) l.bind(5 + k, std::int64_t{p.splits[static_cast<std::size_t>(k)]});
        if (p.speed)
          l.bind(14, std::int64_t{*p.speed});
        else
          l.bindNull(14);
        l.bind(15, std::int64_t{p.outOrIn ? 1 : 0});
        l.run();
      }
    }
    ++counts.added;
  }
  // Last and in key order: on a server, programs importing at once wait
  // for each other's pairs in the same order, so none waits in a circle.
  Statement addPair = db.prepare(
      "INSERT INTO pair_laps (name, track, laps) VALUES (?, ?, ?)"
      " ON CONFLICT (name, track) DO UPDATE SET laps = pair_laps.laps + excluded.laps");
  for (const auto& [pair, laps] : pairLaps) {
    addPair.bind(1, std::string_view(pair.first)).bind(2, std::string_view(pair.second)).bind(3, laps);
    addPair.run();
  }
  return counts;
}

}  // namespace pitdesk::library
