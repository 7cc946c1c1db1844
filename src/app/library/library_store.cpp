#include "app/library/library_store.h"

#include <QFile>
#include <QFileInfo>

namespace pitdesk::app {

LibraryStore::LibraryStore(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

LibraryStore::~LibraryStore() = default;

library::Library* LibraryStore::library() { return open(library::LibraryAccess::Write); }

library::Library* LibraryStore::existing() { return open(library::LibraryAccess::Read); }

library::Library* LibraryStore::open(library::LibraryAccess access) {
  if (library_) return library_.get();
  try {
    if (path_.isEmpty()) path_ = QFile::decodeName(library::DefaultLibraryPath().c_str());
    const bool existed = QFileInfo::exists(path_);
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
    error_ = QString::fromStdString(e.what());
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
