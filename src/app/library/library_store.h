#pragma once
// The desktop program's season library: opened at its first use, at the
// path AppPaths names (empty: the default place). Only an import makes a
// missing library; reading one that is not there shows none. An open that
// fails is tried again at the next use (the file may have been busy or
// mended meanwhile), and each different failure is told once (openFailed):
// a damaged file keeps one copy however often it is tried, a newer one
// stays untouched and no new library takes the place of one that could
// not be opened.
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

  // The library to import into, opened (and made when missing) now when
  // it was not; null when it cannot be (error() says why).
  library::Library* library();
  // The library to read, opened now when it was not; null when there is
  // none yet or it cannot be opened (error() says why).
  library::Library* existing();
  // Why the library could not be opened or is not there; empty while it
  // could, or before the first use.
  QString error() const { return error_; }
  // True when the last look found no library file (nothing failed).
  bool absent() const { return absent_; }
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
  library::Library* open(library::LibraryAccess access);

  std::unique_ptr<library::Library> library_;
  QString error_;
  QString told_;  // the last failure openFailed told
  bool absent_ = false;
  bool newLibrary_ = false;
};

}  // namespace pitdesk::app
