/*
 * Applies the import rules the programs share: which image origins are imported and with what
 * source, and the messages for a refused load or an import that stored nothing. FileImport loads
 * each session file into one reused document, imports its sessions into the batch and sums the
 * counts and files; commit() stores the batch, and notStored() says what stayed out when an import
 * ends early.
 */
#include "library/import_policy.h"

namespace pitdesk::library {
namespace {

constexpr const char* kImportContext = "LibraryImport";

}  // namespace

bool Importable(ImageOrigin origin) { return origin != ImageOrigin::PartlyReceived; }

std::optional<ImportSource> ImportSourceFor(ImageOrigin origin, const std::filesystem::path& file,
                                            const std::string& receivedAt) {
  if (!Importable(origin)) return std::nullopt;
  if (origin == ImageOrigin::Received) return ImportSource::Received(receivedAt);
  return ImportSource::File(std::filesystem::absolute(file).string());
}

Message LoadRefusal(const LoadResult& result) {
  switch (result.status) {
    case LoadStatus::Loaded: return {};
    case LoadStatus::WrongSize:
    case LoadStatus::NoSignature:
      return {kImportContext, QT_TRANSLATE_NOOP("LibraryImport", "not a timer's session file"), {}};
    // A read failure falls through to the shared message below, with the system's reason in %1.
    case LoadStatus::FileError: break;
  }
  return {kImportContext, QT_TRANSLATE_NOOP("LibraryImport", "cannot be read: %1"), {result.error}};
}

Message NothingImported() { return {kImportContext, QT_TRANSLATE_NOOP("LibraryImport", "nothing was imported"), {}}; }

FileImport::FileImport(Library& library) : batch_(library) {}

LoadResult FileImport::add(const std::filesystem::path& file) {
  const LoadResult loaded = document_.load(file);
  // A refused file returns before files_ grows, so files_ counts only files whose sessions reached
  // the batch.
  if (loaded.status != LoadStatus::Loaded) return loaded;
  // File is always importable, so ImportSourceFor returns a value here; receivedAt goes unused for
  // a file.
  const ImportCounts counts = batch_.import(document_.image(), document_.decoded(),
                                            *ImportSourceFor(ImageOrigin::File, file, {}));
  counts_.added += counts.added;
  counts_.alreadyThere += counts.alreadyThere;
  ++files_;
  return loaded;
}

void FileImport::commit() { batch_.commit(); }

Message FileImport::notStored(const std::string& file, std::size_t total) const {
  // In a file's batch, an uncommitted import stores nothing, and with no file added there is
  // nothing kept on a server either.
  if (!batch_.storesEachImage() || files_ == 0) return NothingImported();
  return {kImportContext,
          QT_TRANSLATE_NOOP("LibraryImport",
                            "the first %1 of %2 files were stored, each whole; %3 and the files after it were not"),
          {std::to_string(files_), std::to_string(total), file}};
}

}  // namespace pitdesk::library
