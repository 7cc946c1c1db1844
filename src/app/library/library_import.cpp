#include "app/library/library_import.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include "session/document.h"

namespace pitdesk::app {
namespace {

// Why a file is not a session file that can be imported; empty when it loaded.
QString LoadProblem(const LoadResult& result) {
  switch (result.status) {
    case LoadStatus::Loaded: return {};
    case LoadStatus::WrongSize:
    case LoadStatus::NoSignature: return LibraryFileImport::tr("not a timer's session file");
    case LoadStatus::FileError: break;
  }
  return QString::fromStdString(result.error);
}

}  // namespace

LibraryImportOutcome LibraryFileImport::run(library::Library& library, const QStringList& files, QWidget* parent) {
  LibraryImportOutcome outcome;
  QProgressDialog progress(tr("Importing into the library..."), tr("Cancel"), 0, int(files.size()), parent);
  progress.setObjectName("LibraryImportProgress");
  progress.setWindowTitle(tr("Import into Library"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  // Cancel stays readable after the last file, up to the commit.
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  try {
    library::Library::Batch batch(library);
    TimerDocument document;
    for (int i = 0; i < files.size(); ++i) {
      const QString name = QFileInfo(files[i]).fileName();
      progress.setLabelText(tr("Importing %1 (%2 of %3)").arg(name).arg(i + 1).arg(files.size()));
      progress.setValue(i);
      QApplication::processEvents();
      if (progress.wasCanceled()) break;
      const QString path = QFileInfo(files[i]).absoluteFilePath();
      const QString problem = LoadProblem(document.load(QFile::encodeName(path).toStdString()));
      if (!problem.isEmpty()) {
        outcome.skipped << QStringLiteral("%1: %2").arg(name, problem);
        continue;
      }
      const library::ImportCounts counts = batch.import(
          document.image(), document.decoded(), library::ImportSource::File(QFile::encodeName(path).toStdString()));
      outcome.counts.added += counts.added;
      outcome.counts.alreadyThere += counts.alreadyThere;
      ++outcome.filesImported;
    }
    progress.setValue(int(files.size()));
    QApplication::processEvents();
    if (progress.wasCanceled()) {
      outcome = {.cancelled = true};  // the batch goes uncommitted
      return outcome;
    }
    batch.commit();
  } catch (const library::LibraryError& e) {
    outcome = {.error = QString::fromStdString(e.what())};
  }
  return outcome;
}

}  // namespace pitdesk::app
