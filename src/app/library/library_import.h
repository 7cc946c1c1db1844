#pragma once
// File > Import into Library...: session files into the library as one
// batch, behind a progress dialog that names each file and can cancel. What
// is stored follows the import policy the command-line tool keeps too
// (library/import_policy.h): a file that is not a session file ends the
// import and is named; cancelling drops the batch. Either way nothing of
// the run is stored in a library file.
#include <QCoreApplication>
#include <QStringList>

#include "library/library.h"

class QWidget;

namespace pitdesk::app {

struct LibraryImportOutcome {
  library::ImportCounts counts;
  int filesImported = 0;
  bool cancelled = false;
  // Why the import stopped ("name: reason" of a file that is not a session
  // file, or the library's failure) and what was not stored; empty when it
  // was committed or cancelled.
  QString error;
  QString notStored;
};

class LibraryFileImport {
  Q_DECLARE_TR_FUNCTIONS(LibraryFileImport)
 public:
  // Runs the import with its progress dialog (a child of `parent`, named
  // "LibraryImportProgress"); the window stays responsive between files.
  static LibraryImportOutcome run(library::Library& library, const QStringList& files, QWidget* parent);
};

}  // namespace pitdesk::app
