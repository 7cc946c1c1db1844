#pragma once
// What goes into the season library, one rule for the desktop program and
// pitdesk-cli. Whole images only: a session file's, or a receive's when the
// timer sent all of it; never what a cut-off transfer left. Every session
// once: one stored already is counted, not stored again. Session files go
// in as one batch, which a file that is not a session file (or cannot be
// read) ends: in a library file nothing of the batch is stored then, on a
// server the files before it stay, each whole. The reasons and the words
// for what was not stored are the same in both programs.
#include <filesystem>
#include <optional>
#include <string>

#include "library/library.h"
#include "session/document.h"
#include "session/message.h"

namespace pitdesk::library {

// Where an image to import came from.
enum class ImageOrigin {
  File,           // a session file
  Received,       // a whole image from the timer
  PartlyReceived  // what a cut-off transfer left
};

// Whole images only: false for what a cut-off transfer left.
bool Importable(ImageOrigin origin);

// The source an image of `origin` is stored with: the file's absolute path,
// or a receive at `receivedAt` (ISO 8601). nullopt for an image that is
// never imported.
std::optional<ImportSource> ImportSourceFor(ImageOrigin origin, const std::filesystem::path& file,
                                            const std::string& receivedAt);

// Why a file that did not load is not imported: "not a timer's session
// file", or the system's reason it cannot be read. Empty text for a load
// that worked.
Message LoadRefusal(const LoadResult& result);

// What an import that failed before any file stored says.
Message NothingImported();

// Session files into a library as one batch.
class FileImport {
 public:
  explicit FileImport(Library& library);

  // Reads `file` and stores its recorded sessions in the batch. A file that
  // does not load is refused: its result comes back and the import ends
  // there (drop it uncommitted). Throws LibraryError when the library fails.
  LoadResult add(const std::filesystem::path& file);
  // Stores the batch. Throws LibraryError.
  void commit();

  // The files added so far and their sessions; stored only once
  // committed, except on a server (storesEachImage()).
  const ImportCounts& counts() const { return counts_; }
  int files() const { return files_; }
  bool storesEachImage() const { return batch_.storesEachImage(); }

  // What was not stored when the import ends at `file`, the next of
  // `total` files, uncommitted: nothing, or on a server every file from
  // that one on.
  Message notStored(const std::string& file, std::size_t total) const;

 private:
  Library::Batch batch_;
  TimerDocument document_;
  ImportCounts counts_;
  int files_ = 0;
};

}  // namespace pitdesk::library
