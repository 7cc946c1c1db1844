/*
 * Holds at most one open Library, which open() makes on demand from the server address when one is
 * set and otherwise from the file path. Each distinct failure is reported once through openFailed.
 * A failed open leaves library_ null, so the next library() or existing() call tries again.
 * setServer and a lost connection both go through drop, which emits libraryDropped while the old
 * object still exists and only then frees it.
 */
#include "app/library/library_store.h"

#include <QFile>
#include <QFileInfo>

#include "language/core_translator.h"
#include "library/postgres_database.h"

namespace pitdesk::app {

LibraryStore::LibraryStore(QString path, QString server, QObject* parent)
    : QObject(parent), path_(std::move(path)), server_(std::move(server)) {}

LibraryStore::~LibraryStore() = default;

library::Library* LibraryStore::library() { return open(library::LibraryAccess::Write); }

library::Library* LibraryStore::existing() { return open(library::LibraryAccess::Read); }

QString LibraryStore::setServer(const QString& address) {
  // The address is checked before anything is dropped, so a refused address keeps the current
  // library. An empty address skips the checks and switches back to the file.
  const QString given = address.trimmed();
  if (!given.isEmpty()) {
    if (!library::IsServerAddress(given.toStdString()))
      return tr("A club library's address starts with postgresql://, as in postgresql://user@host/database");
    try {
      library::CheckServerAddress(given.toStdString());
    } catch (const library::LibraryError& e) {
      return language::ErrorText(e);
    }
  }
  drop();
  server_ = given;
  error_.clear();
  // told_ is cleared so the first failure at the new place is told, even when its text matches the
  // last one told.
  told_.clear();
  absent_ = false;
  emit locationChanged();
  return {};
}

void LibraryStore::drop() {
  if (!library_) return;
  emit libraryDropped();
  library_.reset();
}

library::Library* LibraryStore::open(library::LibraryAccess access) {
  // A lost connection is dropped here so the steps below connect anew.
  if (library_ && library_->connectionLost()) drop();
  if (library_) return library_.get();
  try {
    if (!server_.isEmpty()) {
      library_ = std::make_unique<library::Library>(server_.toStdString(), access);
      absent_ = newLibrary_ = false;
      error_.clear();
      told_.clear();
      return library_.get();
    }
    if (path_.isEmpty()) path_ = QFile::decodeName(library::DefaultLibraryPath().c_str());
    const bool existed = QFileInfo::exists(path_);
    // Only a read treats a missing file as absent; a write goes on to make the file, and
    // newLibrary_ records that.
    absent_ = !existed && access == library::LibraryAccess::Read;
    if (absent_) {
      error_ = tr("No library at %1 yet: import sessions to start one").arg(path_);
      return nullptr;
    }
    library_ = std::make_unique<library::Library>(QFile::encodeName(path_).toStdString(), access);
    newLibrary_ = !existed;
    error_.clear();
    told_.clear();
  } catch (const library::LibraryError& e) {
    error_ = language::ErrorText(e);
    // told_ = error_ both records the message and passes it on, so the same failure repeated is
    // not told again. library_ stays null.
    if (error_ != told_) emit openFailed(told_ = error_);
  }
  return library_.get();
}

library::ImportCounts LibraryStore::import(const ImageBuffer& image, const DecodedImage& decoded,
                                           const library::ImportSource& source) {
  const library::ImportCounts counts = library_->import(image, decoded, source);
  announceAdded(counts.added);
  return counts;
}

void LibraryStore::announceAdded(int count) {
  if (count > 0) emit sessionsAdded(count);
}

}  // namespace pitdesk::app
