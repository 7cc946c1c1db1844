/*
 * Builds the program's file dialogs and message boxes behind the UserDialogs hooks. Every file
 * dialog here goes through RunFilesDialog. It opens each dialog at the size the last one was left
 * at and stores the size again on close, so open, import, save and export share one remembered
 * size. ConfigureExportDialog picks the title, filter and suffix for each export kind, and
 * RefuseSessionFile stops a save onto the open session file. standard() fills each hook with the
 * real dialog; tests put their own functions there instead.
 */
#include "app/dialogs/user_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "app/platform/app_info.h"
#include "session/atomic_file.h"

namespace pitdesk::app {
namespace {

// Translated when a dialog opens, in the language of that moment.
QString SessionFileFilter() { return QObject::tr("Orvane files (*.orv);;All files (*.*)"); }

// Qt's own file dialog starts at 624 x 412, which cuts its columns; the
// desktop's native one (through the GTK platform theme) sizes itself.
QSize rememberedFileDialogSize(900, 560);

QString runOpenDialog(QWidget* parent) {
  QFileDialog dialog(parent, QObject::tr("Open Orvane file..."), QString(), SessionFileFilter());
  // ExistingFile accepts only a file that already exists.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setSizeGripEnabled(true);
  return RunFileDialog(dialog);
}

QStringList runImportDialog(QWidget* parent) {
  QFileDialog dialog(parent, QObject::tr("Import into Library..."), QString(), SessionFileFilter());
  // ExistingFiles lets several files be picked at once; RunFilesDialog returns all of them.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setSizeGripEnabled(true);
  return RunFilesDialog(dialog);
}

QString runSaveDialog(QWidget* parent, const QString& current) {
  QFileDialog dialog(parent, QObject::tr("Save Orvane file as..."), QString(), SessionFileFilter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension gets ".orv" added.
  dialog.setDefaultSuffix(QStringLiteral("orv"));
  dialog.selectFile(current);  // asks before overwriting by default
  dialog.setSizeGripEnabled(true);
  return RunFileDialog(dialog);
}

// ExportDialog: a workbook, report or CSV file to write, the overwrite
// question included (QFileDialog asks unless told not to).
QString runExportDialog(QWidget* parent, const QString& proposed, ExportKind kind) {
  QFileDialog dialog(parent);
  ConfigureExportDialog(dialog, kind);
  dialog.selectFile(proposed);
  dialog.setSizeGripEnabled(true);
  return RunFileDialog(dialog);
}

}  // namespace

void ConfigureExportDialog(QFileDialog& dialog, ExportKind kind) {
  struct Kind {
    const char* title;
    const char* filter;
    const char* suffix;
  };
  // Each kind of file its own title, filter and extension, so that a name
  // typed without one gets the right one.
  static constexpr Kind kKinds[] = {
      {QT_TRANSLATE_NOOP("QObject", "Export to Excel..."), QT_TRANSLATE_NOOP("QObject", "Excel (*.xls);;All files (*.*)"),
       "xls"},
      {QT_TRANSLATE_NOOP("QObject", "Save Report as PDF..."),
       QT_TRANSLATE_NOOP("QObject", "PDF documents (*.pdf);;All files (*.*)"), "pdf"},
      {QT_TRANSLATE_NOOP("QObject", "Export Laps as CSV..."),
       QT_TRANSLATE_NOOP("QObject", "CSV files (*.csv);;All files (*.*)"), "csv"},
  };
  // The enum's value indexes kKinds, so the table must stay in the order Excel, Pdf, Csv.
  const Kind& k = kKinds[static_cast<int>(kind)];
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  // QT_TRANSLATE_NOOP only marks the texts under the QObject context. They are translated here, as
  // the dialog is set up, in the language of that moment.
  dialog.setWindowTitle(QObject::tr(k.title));
  dialog.setNameFilter(QObject::tr(k.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString::fromLatin1(k.suffix));
}

bool RefuseSessionFile(QWidget* parent, const QString& chosen, const QString& sessionFile,
                       const std::function<void(QWidget* parent, const QString& message)>& reportError) {
  // With no session file open nothing is refused. Otherwise both names are compared as files on
  // disk, not as strings.
  if (sessionFile.isEmpty() ||
      !SameFile(QFile::encodeName(chosen).toStdString(), QFile::encodeName(sessionFile).toStdString()))
    return false;
  reportError(parent,
              QObject::tr("%1 is the open session file. Choose another name so that it is not replaced.").arg(chosen));
  return true;
}

QStringList RunFilesDialog(QFileDialog& dialog) {
  dialog.resize(rememberedFileDialogSize);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // The size is stored even when the dialog was cancelled.
  rememberedFileDialogSize = dialog.size();  // the size the user left it at, for the next one
  return accepted ? dialog.selectedFiles() : QStringList();
}

QString RunFileDialog(QFileDialog& dialog) {
  const QStringList files = RunFilesDialog(dialog);
  // Only the first of the selected files is returned; a cancel stays empty.
  return files.isEmpty() ? QString() : files.first();
}

QSize FileDialogSize() { return rememberedFileDialogSize; }
void SetFileDialogSize(QSize size) { rememberedFileDialogSize = size; }

UserDialogs UserDialogs::standard() {
  UserDialogs d;
  d.chooseOpenFile = runOpenDialog;
  d.chooseImportFiles = runImportDialog;
  d.chooseSaveFile = runSaveDialog;
  d.chooseExportFile = runExportDialog;
  d.confirm = [](QWidget* parent, const QString& question) {
    // Yes is the default button.
    return QMessageBox::question(parent, kAppTitle, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
  };
  d.reportError = [](QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, kAppTitle, message);
  };
  d.askUnsaved = [](QWidget* parent, const QString& question) {
    // Save is the default button. Cancel, and any other way of closing the box, gives Cancel.
    switch (QMessageBox::warning(parent, kAppTitle, question,
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
      case QMessageBox::Save: return UnsavedChoice::Save;
      case QMessageBox::Discard: return UnsavedChoice::Discard;
      default: return UnsavedChoice::Cancel;
    }
  };
  d.runModal = [](QDialog& dialog) { return dialog.exec(); };
  return d;
}

}  // namespace pitdesk::app
