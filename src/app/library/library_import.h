#pragma once
// File > Import into Library...: session files into the library as one
// batch, behind a progress dialog that names each file and can cancel.
// Cancelling drops the batch, so nothing of the run is stored. A file that
// cannot be read as a session file is skipped and named in the outcome: the
// others are still stored.
#include <QCoreApplication>
#include <QStringList>

#include "library/library.h"

class QWidget;

namespace pitdesk::app {

struct LibraryImportOutcome {
  library::ImportCounts counts;
  int filesImported = 0;
  QStringList skipped;  // "name: reason" of each file that could not be read
  bool cancelled = false;
  QString error;  // the library failed: nothing was stored
};

class LibraryFileImport {
  Q_DECLARE_TR_FUNCTIONS(LibraryFileImport)
 public:
  // Runs the import with its progress dialog (a child of `parent`, named
  // "LibraryImportProgress"); the window stays responsive between files.
  static LibraryImportOutcome run(library::Library& library, const QStringList& files, QWidget* parent);
};

}  // namespace pitdesk::app
