/*
 * Runs a library::FileImport over the chosen files one at a time, behind a window-modal progress
 * dialog. Events are processed between files so that Cancel is noticed. The batch is committed
 * only when every file loads and the user has not cancelled. Otherwise the outcome carries the
 * error and the import's own account of what was not stored.
 */
#include "app/library/library_import.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include "language/core_translator.h"
#include "library/import_policy.h"

namespace pitdesk::app {

LibraryImportOutcome LibraryFileImport::run(library::Library& library, const QStringList& files, QWidget* parent) {
  LibraryImportOutcome outcome;
  QProgressDialog progress(tr("Importing into the library..."), tr("Cancel"), 0, int(files.size()), parent);
  progress.setObjectName("LibraryImportProgress");
  progress.setWindowTitle(tr("Import into Library"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  // Cancel stays readable after the last file, up to the commit.
  progress.setAutoReset(false);
  // The dialog stays open at its maximum so that the user can still cancel after the last file.
  progress.setAutoClose(false);
  // Kept optional because constructing the import may throw LibraryError; an empty optional
  // afterwards means nothing was begun.
  std::optional<library::FileImport> import;
  QString file;  // the one being read
  try {
    import.emplace(library);
    for (int i = 0; i < files.size(); ++i) {
      file = files[i];
      const QString name = QFileInfo(file).fileName();
      progress.setLabelText(tr("Importing %1 (%2 of %3)").arg(name).arg(i + 1).arg(files.size()));
      // The value is set before file i is read. With 3 files it goes 0, 1, 2, then reaches 3 after
      // the loop.
      progress.setValue(i);
      QApplication::processEvents();
      if (progress.wasCanceled()) break;
      const LoadResult loaded = import->add(QFile::encodeName(file).toStdString());
      // The first file that does not load stops the loop, and the outcome's error reads "name:
      // reason".
      if (loaded.status != LoadStatus::Loaded) {
        outcome.error = QStringLiteral("%1: %2").arg(name, language::MessageText(library::LoadRefusal(loaded)));
        break;
      }
    }
    // Filling the bar and processing events once more gives a last chance to cancel before the
    // commit.
    progress.setValue(int(files.size()));
    QApplication::processEvents();
    // A cancel that comes with an error is reported as the error.
    if (outcome.error.isEmpty() && progress.wasCanceled()) {
      outcome = {.cancelled = true};  // the batch goes uncommitted
      return outcome;
    }
    if (outcome.error.isEmpty()) {
      import->commit();
      outcome.counts = import->counts();
      outcome.filesImported = import->files();
      return outcome;
    }
  } catch (const library::LibraryError& e) {
    outcome.error = language::ErrorText(e);
  }
  // The import could not even be started.
  if (!import) {
    outcome.notStored = language::MessageText(library::NothingImported());
    return outcome;
  }
  // file is the last file that was attempted, and files.size() is the size of the whole batch.
  outcome.notStored = language::MessageText(
      import->notStored(QFile::encodeName(file).toStdString(), static_cast<std::size_t>(files.size())));
  if (import->storesEachImage()) {  // the files before it are stored, each whole
    outcome.counts = import->counts();
    outcome.filesImported = import->files();
  }
  return outcome;
}

}  // namespace pitdesk::app
