// Opening the library: the file's check, its version and its migration.
#include "library/library.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "library/schema.h"
#include "session/atomic_file.h"

namespace pitdesk::library {
namespace {

// "ok", or what is wrong with the file.
std::string CheckIntegrity(Database& db) {
  try {
    Statement check = db.prepare("PRAGMA integrity_check");
    std::string result;
    while (check.step()) result += (result.empty() ? "" : "; ") + check.text(0);
    return result;
  } catch (const LibraryError& e) {
    return e.what();
  }
}

// Copies the damaged file beside itself, named with the time, so that
// whatever can still be saved from it is not lost to a later write.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& path) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path copy = path;
  copy += std::string(".damaged-") + stamp;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) throw LibraryError("Cannot read the damaged library " + path.string() + " to keep a copy of it");
  try {
    WriteFileAtomically(copy, bytes.str());
  } catch (const FileWriteError& e) {
    throw LibraryError("The library " + path.string() + " is damaged and no copy could be kept: " + e.what());
  }
  return copy;
}

}  // namespace

Library::Library(const std::filesystem::path& path) : path_(path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) throw LibraryError("Cannot create the library's folder " + path.parent_path().string() + ": " + ec.message());
  const bool existed = std::filesystem::file_size(path, ec) > 0 && !ec;

  db_ = std::make_unique<Database>(path);
  if (existed) {
    const std::string integrity = CheckIntegrity(*db_);
    if (integrity != "ok") {
      db_.reset();
      const std::filesystem::path copy = KeepDamagedCopy(path);
      throw LibraryError("The library " + path.string() + " is damaged (" + integrity +
                         "). It was left as it is and a copy was kept as " + copy.string() +
                         ". Move the damaged file away to start a new library.");
    }
  }
  const int stored = StoredSchemaVersion(*db_);
  if (stored > CurrentSchemaVersion())
    throw LibraryError("The library " + path.string() + " was written by a newer Pitdesk (library version " +
                       std::to_string(stored) + "; this one knows up to " + std::to_string(CurrentSchemaVersion()) +
                       "). It was left unchanged; open it with the newer Pitdesk.");
  // A rollback journal keeps the library one file; every commit reaches
  // the disk before it returns.
  db_->exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
  Migrate(*db_, CurrentSchemaVersion());
}

Library::~Library() = default;

Library::Batch::Batch(Library& library) : library_(library), transaction_(*library.db_) {}

ImportCounts Library::Batch::import(const ImageBuffer& image, const DecodedImage& decoded,
                                    const ImportSource& source) {
  return library_.importInto(image, decoded, source);
}

void Library::Batch::commit() { transaction_.commit(); }

ImportCounts Library::import(const ImageBuffer& image, const DecodedImage& decoded, const ImportSource& source) {
  Batch batch(*this);
  const ImportCounts counts = batch.import(image, decoded, source);
  batch.commit();
  return counts;
}

}  // namespace pitdesk::library
