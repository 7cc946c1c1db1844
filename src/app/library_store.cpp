/*
 * Opens the season library on the first call to library() and passes added-session counts on as
 * sessionsAdded.
 */
#include "app/library_store.h"

#include <QFile>
#include <QFileInfo>

namespace pitdesk::app {

LibraryStore::LibraryStore(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

LibraryStore::~LibraryStore() = default;

library::Library* LibraryStore::library() {
  // Both outcomes are kept. An open library is returned as it is, and after a failure null is
  // returned with no new attempt, so openFailed is emitted at most once.
  if (library_ || failed_) return library_.get();
  try {
    if (path_.isEmpty()) path_ = QFile::decodeName(library::DefaultLibraryPath().c_str());
    // A missing or empty file counts as new, and newLibrary_ is set to match.
    const bool existed = QFileInfo(path_).size() > 0;
    library_ = std::make_unique<library::Library>(QFile::encodeName(path_).toStdString());
    newLibrary_ = !existed;
  } catch (const library::LibraryError& e) {
    failed_ = true;
    error_ = QString::fromStdString(e.what());
    emit openFailed(error_);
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
  // A batch that added nothing emits no signal.
  if (count > 0) emit sessionsAdded(count);
}

}  // namespace pitdesk::app
