#pragma once
// The desktop program's season library: opened at its first use, at the
// path AppPaths names (empty: the default place). Only an import makes a
// missing library; reading one that is not there shows none. An open that
// fails is tried again at the next use (the file may have been busy or
// mended meanwhile), and each different failure is told once (openFailed):
// a damaged file keeps one copy however often it is tried, a newer one
// stays untouched and no new library takes the place of one that could
// not be opened. A server address (setServer, [Library] Url) puts the
// club library on a PostgreSQL server in the file's place; a server that
// went away is connected to anew at the next use.
#include <QObject>
#include <QString>
#include <memory>

#include "library/library.h"

namespace pitdesk::app {

class LibraryStore : public QObject {
  Q_OBJECT
 public:
  explicit LibraryStore(QString path, QString server = {}, QObject* parent = nullptr);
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
  // The club library's server address; empty for the file.
  QString server() const { return server_; }
  // Uses the club library at `address` from now on, or the file when it is
  // empty, and connects at the next use (the same address again: connects
  // anew). Refuses an address that is not a server's or holds a password:
  // returns the reason and keeps the library it had; empty on success.
  QString setServer(const QString& address);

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
  // The library the views hold goes away now: they let go of it. Sent
  // before a change of server and before a lost connection is replaced.
  void libraryDropped();
  // setServer changed where the library is.
  void locationChanged();

 private:
  QString path_;
  QString server_;
  library::Library* open(library::LibraryAccess access);
  void drop();

  std::unique_ptr<library::Library> library_;
  QString error_;
  QString told_;  // the last failure openFailed told
  bool absent_ = false;
  bool newLibrary_ = false;
};

}  // namespace pitdesk::app
