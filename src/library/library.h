#pragma once
// The season library: every session a team imported, in one SQLite file.
// Importing stores a decoded image's recorded sessions with their drivers
// and laps; the queries list and filter them, find the best laps across the
// whole library and give every lap as CSV. The figures (bests, theoretical
// bests, lap counts) come from the analysis code at import and are stored,
// so the library never computes them a second way.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/lap_series.h"
#include "analysis/laps_csv.h"
#include "library/database.h"
#include "session/decoded_image.h"
#include "session/device_model.h"
#include "session/image.h"

namespace pitdesk::library {

// $XDG_DATA_HOME/Trenvik/Pitdesk/library.sqlite, or under ~/.local/share
// when XDG_DATA_HOME is unset or empty.
std::filesystem::path DefaultLibraryPath();

// Where an image came from: a session file, or a receive from a timer.
struct ImportSource {
  std::string file;  // the session file's path; empty for a receive
  std::string receivedAt;  // a receive's time, ISO 8601; empty for a file
  static ImportSource File(std::string path) { return {std::move(path), {}}; }
  static ImportSource Received(std::string when) { return {{}, std::move(when)}; }
};

struct ImportCounts {
  int added = 0;
  int alreadyThere = 0;
};

// Empty fields do not filter. Dates are yyyy-mm-dd and inclusive; a date
// filter leaves out the sessions without a date (a Celvo records none).
// Track and driver names match exactly.
struct SessionFilter {
  std::optional<std::string> track;
  std::optional<std::string> driver;
  std::optional<std::string> from;
  std::optional<std::string> to;
  std::optional<int> serial;
  std::optional<std::int64_t> id;  // one session
};

// A part of the list: `limit` rows from `offset` on; all without a limit
// (the offset then unused).
struct ListPage {
  int offset = 0;
  std::optional<int> limit;
};

// What the session list can be filtered by: the names and timers the
// library holds, sorted; empty names left out.
struct FilterChoices {
  std::vector<std::string> tracks;
  std::vector<std::string> drivers;
  std::vector<int> serials;
};

struct SessionRow {
  std::int64_t id = 0;
  DeviceModel model = DeviceModel::None;
  int serial = 0;
  int slot = 0;
  std::optional<std::string> date;  // yyyy-mm-dd
  std::optional<std::string> time;  // hh:mm:ss
  std::string track;
  std::vector<std::string> drivers;  // by driver number
  std::optional<std::uint16_t> best;  // hundredths; the best of all drivers
  int laps = 0;  // laps with a time, all drivers
};

// Where a record was set.
struct RecordSession {
  std::int64_t id = 0;
  std::optional<std::string> date;
  std::optional<std::string> time;
  int serial = 0;
  int slot = 0;
  bool operator==(const RecordSession&) const = default;
};

// A best lap across the library: name is the driver's or the track's.
struct LibraryLapRecord {
  std::string name;
  std::uint16_t best = 0;
  int lap = 0;
  int driver = 0;
  std::string driverName;
  std::string track;
  RecordSession session;
  bool operator==(const LibraryLapRecord&) const = default;
};

struct LibraryTheoreticalRecord {
  std::string driverName;
  std::string track;
  std::uint16_t best = 0;
  int driver = 0;
  RecordSession session;
  bool operator==(const LibraryTheoreticalRecord&) const = default;
};

// A session of one driver at one track: a point of the season's trend.
// Laps, best lap and consistency are analysis::StatsOf's over the driver's
// stored laps; times in hundredths (the consistency too).
struct TrendPoint {
  RecordSession session;
  int driver = 0;  // the driver's number in that session
  int laps = 0;  // laps with a time
  std::optional<std::uint16_t> best;  // none without a lap with a time
  std::optional<double> consistency;  // none with fewer than two clean laps
};

// A driver's name and a track's name, the two a trend is picked by.
struct TrendPair {
  std::string driver;
  std::string track;
};

// Sorted like the records of one image: by driver name, by track name, by
// driver then track. A tie goes to the earliest session (date, time, then
// the order of import), then the earliest lap, then the lower driver number.
struct LibraryRecords {
  std::vector<LibraryLapRecord> drivers;
  std::vector<LibraryLapRecord> tracks;
  std::vector<LibraryTheoreticalRecord> theoretical;
  bool operator==(const LibraryRecords&) const = default;
};

struct ImportStatements;

// Read refuses a missing library; Write creates it and its folder.
enum class LibraryAccess { Read, Write };

class Library {
 public:
  // Opens the library at `path`. A file of a newer version than this
  // program knows is refused untouched; an older one is brought up to date
  // (refused when it is read-only). A read-only file that needs no update
  // is read. Damage found at any time, here or by a later call, refuses
  // the file with a message that names the copy kept beside it (one copy,
  // however often the file is opened). Throws LibraryError.
  explicit Library(const std::filesystem::path& path, LibraryAccess access = LibraryAccess::Write);
  ~Library();

  const std::filesystem::path& path() const { return path_; }
  // True once the server went away: every further call fails, and a new
  // Library connects anew.
  bool connectionLost() const { return db_->lost(); }

  // The whole file checked page by page: "ok", or the damage is refused
  // as at any other time. Takes a while on a large library.
  std::string check();

  // Stores every recorded session of the decoded image in one transaction;
  // a session already stored (same timer serial, slot, date and time and
  // the same block and laps) is counted and skipped.
  ImportCounts import(const ImageBuffer& image, const DecodedImage& decoded, const ImportSource& source);

  // Several imports as one transaction in a file: all of them are stored,
  // or none when the batch is dropped before commit() (or a kill stops
  // it). On a server each image is its own transaction, stored whole or
  // not at all, at once.
  class Batch {
   public:
    explicit Batch(Library& library);
    ~Batch();
    ImportCounts import(const ImageBuffer& image, const DecodedImage& decoded, const ImportSource& source);
    void commit();
    // True on a server, where each import() is stored at once and stays
    // when a later one fails.
    bool storesEachImage() const { return !transaction_; }

   private:
    Library& library_;
    std::unique_ptr<Transaction> transaction_;
  };

  // Newest first (date, time), sessions without a date last; the page's
  // rows of them when it has a limit.
  std::vector<SessionRow> list(const SessionFilter& filter = {}, const ListPage& page = {});
  // How many sessions list(filter) gives.
  int count(const SessionFilter& filter);
  FilterChoices filterChoices();
  int sessionCount();
  LibraryRecords records();
  // The names the library holds, none empty, sorted: drivers and tracks to
  // pick a trend by.
  std::vector<std::string> driverNames();
  std::vector<std::string> trackNames();
  // Every session at `track` in which `driver` drove, the earliest first as
  // the records count it (date, time, then import order; sessions without
  // a date last). A name that drove under two numbers in one session gives
  // a point for each.
  std::vector<TrendPoint> trend(const std::string& driver, const std::string& track);
  // The driver and track with the most laps together, to open the trend
  // on; a tie goes to the first by name. nullopt when no stored driver has
  // a name and drove at a named track (a Celvo records no track).
  std::optional<TrendPair> busiestPair();
  // One stored session as the split-times table reads it; nullopt for an
  // unknown id.
  std::optional<analysis::SessionSeries> series(std::int64_t id);
  // A timer image of the stored session's model holding just that session,
  // in its slot, with the timer's serial: decoded, it gives the session's
  // laps, splits, speeds, names, bests, temperatures, date and time as the
  // original image did. Nothing else of the timer (tables, owner, logo,
  // settings) is kept. nullopt for an unknown id.
  std::optional<std::string> sessionImage(std::int64_t id);
  // Every lap in the library, the columns of the laps CSV; the session
  // column holds the library's session id.
  analysis::LapsCsvText lapsCsv();
  int writeLapsCsv(const std::filesystem::path& path);

  // Told the SQL of every statement this library prepares from now on:
  // for checking how the database plans them.
  void observeStatements(std::function<void(const std::string&)> observer);

 private:
  void open(OpenMode mode);
  // Refuses a newer or damaged version; brings an older one up to date.
  void bringUpToDate();
  // Runs `work`, turning damage met on the way into the refusal that
  // keeps a copy.
  template <typename Work>
  auto guard(Work&& work) -> decltype(work()) {
    try {
      return work();
    } catch (const LibraryDamaged& e) {
      refuseDamaged(e.what());
    }
  }
  [[noreturn]] void refuseDamaged(const std::string& reason);
  ImportCounts importInto(const ImageBuffer& image, const DecodedImage& decoded, const ImportSource& source);

  std::filesystem::path path_;
  std::unique_ptr<Database> db_;
  // Prepared at the first import, on db_ (so gone before it).
  std::unique_ptr<ImportStatements> importStatements_;
};

// Every session of `from` into `to` as an import would store it (a
// session already there is counted, not stored again); the source each
// copy names is `from`. A file takes the whole copy or none of it; a
// server each image whole. Throws LibraryError.
ImportCounts CopySessions(Library& from, Library& to);

}  // namespace pitdesk::library
