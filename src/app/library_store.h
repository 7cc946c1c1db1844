#pragma once
// The desktop program's season library: opened at its first use, at the
// path AppPaths names (empty: the default place). An open that fails is
// told once (openFailed) and not tried again in this run, so a damaged
// file is copied aside only once, a newer one stays untouched and no new
// library ever takes the place of one that could not be opened.
#include <QObject>
#include <QString>
#include <memory>

#include "library/library.h"

namespace pitdesk::app {

class LibraryStore : public QObject {
  Q_OBJECT
 public:
  explicit LibraryStore(QString path, QObject* parent = nullptr);
  ~LibraryStore() override;

  // The library, opened now when it was not; null when it cannot be
  // (error() says why).
  library::Library* library();
  // Why the library could not be opened; empty while it could, or before
  // the first use.
  QString error() const { return error_; }
  // The library's file; empty before the first use when AppPaths named none.
  QString path() const { return path_; }
  // True once after the open that made a new library file, for the
  // message that tells the user where it is.
  bool takeNewLibraryNote() { return std::exchange(newLibrary_, false); }

  // Imports one image in its own transaction and tells about the added
  // sessions. Throws LibraryError; call only with library() set.
  library::ImportCounts import(const ImageBuffer& image, const DecodedImage& decoded,
                               const library::ImportSource& source);
  // Tells the windows that `count` sessions were stored (by a committed batch).
  void announceAdded(int count);

 signals:
  void openFailed(const QString& message);
  void sessionsAdded(int count);

 private:
  QString path_;
  std::unique_ptr<library::Library> library_;
  bool failed_ = false;
  QString error_;
  bool newLibrary_ = false;
};

}  // namespace pitdesk::app
