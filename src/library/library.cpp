// Opening the library: the file's version, its migration and what is done
// with a damaged file.
#include "library/library.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "library/import_statements.h"
#include "library/postgres_database.h"
#include "library/schema.h"
#include "session/atomic_file.h"

namespace pitdesk::library {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in)
    throw LibraryError(Message{kLibraryContext,
                               QT_TRANSLATE_NOOP("Library", "Cannot read the damaged library %1 to keep a copy of it"),
                               {path.string()}});
  return bytes.str();
}

// A copy of the damaged file beside it, named with the time, so that
// whatever can still be saved from it is not lost to a later write. A copy
// of the same bytes kept at an earlier open is named instead of a new one.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& path) {
  const std::string bytes = ReadAll(path);
  const std::string prefix = path.filename().string() + ".damaged-";
  std::error_code ec;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& p = entry.path();
    if (p.filename().string().starts_with(prefix) && entry.is_regular_file(ec) &&
        entry.file_size(ec) == bytes.size() && ReadAll(p) == bytes)
      return p;
  }
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path copy = path;
  copy += prefix.substr(path.filename().string().size()) + stamp;
  try {
    WriteFileAtomically(copy, bytes);
  } catch (const FileWriteError& e) {
    throw LibraryError(Message{kLibraryContext,
                               QT_TRANSLATE_NOOP("Library", "The library %1 is damaged and no copy could be kept: %2"),
                               {path.string(), e.what()}});
  }
  return copy;
}

// Nobody can change the file: it and its folder are not writable, and no
// write-ahead log shows a writer of another account.
bool Unwritable(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::filesystem::path log = path;
  log += "-wal";
  std::error_code ec;
  return ::access(path.c_str(), W_OK) != 0 && ::access(folder.c_str(), W_OK) != 0 &&
         !std::filesystem::exists(log, ec);
}

}  // namespace

Library::Library(const std::filesystem::path& path, LibraryAccess access) : path_(path) {
  if (IsServerAddress(path.string())) {
    db_ = std::make_unique<PostgresDatabase>(path.string());
    bringUpToDate();
    return;
  }
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (!exists && access == LibraryAccess::Read)
    throw LibraryError(Message{kLibraryContext,
                               QT_TRANSLATE_NOOP("Library", "No library at %1: import sessions to start one"),
                               {path.string()}});
  if (!exists && path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec)
    throw LibraryError(Message{kLibraryContext, QT_TRANSLATE_NOOP("Library", "Cannot create the library's folder %1: %2"),
                               {path.parent_path().string(), ec.message()}});
  guard([&] { open(!exists ? OpenMode::Create : Unwritable(path) ? OpenMode::Unwritable : OpenMode::Existing); });
}

void Library::open(OpenMode mode) {
  db_ = std::make_unique<SqliteDatabase>(path_, mode);
  if (StoredSchemaVersion(*db_) >= 0 && !db_->readOnly()) {
    // Write-ahead logging: a reader never waits for an import in another
    // program, however long its transaction; every commit reaches the
    // disk before it returns. A read-only file is read as it is.
    db_->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
  }
  // Room for the pages a large import changes (up to 64 MiB, taken as
  // they are used): with SQLite's 2 MiB, an import of thousands of images
  // wrote changed index pages out to the log and read them back again and
  // again. The journal of each statement (kept to undo just that
  // statement) in memory: in a temporary file, it cost a write for every
  // page every statement changed, most of a large import's time.
  db_->exec("PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY");
  db_->exec("PRAGMA foreign_keys = ON");
  bringUpToDate();
}

void Library::bringUpToDate() {
  const int stored = StoredSchemaVersion(*db_);
  if (stored < 0) throw LibraryDamaged("its version number " + std::to_string(stored) + " is not one");
  if (stored > CurrentSchemaVersion())
    throw LibraryError(Message{kLibraryContext,
                               QT_TRANSLATE_NOOP("Library",
                                                 "The library %1 was written by a newer Pitdesk (library version %2; "
                                                 "this one knows up to %3). It was left unchanged; open it with the "
                                                 "newer Pitdesk."),
                               {path_.string(), std::to_string(stored), std::to_string(CurrentSchemaVersion())}});
  if (stored == CurrentSchemaVersion()) return;
  if (db_->readOnly())
    throw LibraryError(Message{kLibraryContext,
                               QT_TRANSLATE_NOOP("Library",
                                                 "The library %1 is of an older Pitdesk (library version %2) and "
                                                 "must be brought up to version %3 before this Pitdesk can read it, "
                                                 "but the file is read-only. Make it writable and open it once; it "
                                                 "can be read-only again after that."),
                               {path_.string(), std::to_string(stored), std::to_string(CurrentSchemaVersion())}});
  Migrate(*db_, CurrentSchemaVersion());
}

Library::~Library() = default;

void Library::observeStatements(std::function<void(const std::string&)> observer) {
  db_->observe(std::move(observer));
}

void Library::refuseDamaged(const std::string& reason) {
  const std::filesystem::path copy = KeepDamagedCopy(path_);
  throw LibraryError(Message{kLibraryContext,
                             QT_TRANSLATE_NOOP("Library",
                                               "The library %1 is damaged (%2). It was left as it is and a copy was "
                                               "kept as %3. Move the damaged file away to start a new library."),
                             {path_.string(), reason, copy.string()}});
}

std::string Library::check() {
  // A server keeps its own pages whole (and has its own checks).
  if (db_->engine() == Engine::PostgreSQL) return "ok";
  return guard([&] {
    Statement check = db_->prepare("PRAGMA integrity_check");
    std::string result;
    while (check.step()) result += (result.empty() ? "" : "; ") + check.text(0);
    if (result != "ok") refuseDamaged(result);
    return result;
  });
}

// A file's batch is one transaction. A server's is one per image: many
// programs import into it at once, and a long transaction would hold the
// others up (and could deadlock with one importing the same sessions in
// another order).
Library::Batch::Batch(Library& library) : library_(library) {
  if (library.db_->engine() == Engine::SQLite)
    transaction_ = library.guard([&] { return std::make_unique<Transaction>(*library.db_); });
}

Library::Batch::~Batch() = default;

ImportCounts Library::Batch::import(const ImageBuffer& image, const DecodedImage& decoded,
                                    const ImportSource& source) {
  if (transaction_) return library_.guard([&] { return library_.importInto(image, decoded, source); });
  for (int attempt = 1;; ++attempt) {
    try {
      Transaction own(*library_.db_);
      const ImportCounts counts = library_.importInto(image, decoded, source);
      own.commit();
      return counts;
    } catch (const LibraryConflict&) {
      if (attempt == 3) throw;  // the other program's sessions are in now: a new try skips them
    }
  }
}

void Library::Batch::commit() {
  if (transaction_) library_.guard([&] { transaction_->commit(); });
}

ImportCounts Library::import(const ImageBuffer& image, const DecodedImage& decoded, const ImportSource& source) {
  Batch batch(*this);
  const ImportCounts counts = batch.import(image, decoded, source);
  batch.commit();
  return counts;
}

}  // namespace pitdesk::library
