#pragma once
// The questions and file choices the main window puts to the user. The
// program uses the standard dialogs; tests replace them with answers.
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QFileDialog;
class QWidget;

namespace pitdesk::app {

// The answers to "save the changes before closing?".
enum class UnsavedChoice { Save, Discard, Cancel };

// Runs a file dialog at a size large enough to read (the size the user
// last gave one); the chosen file, or empty when cancelled.
QString RunFileDialog(QFileDialog& dialog);
// The same for a dialog that picks several files; empty when cancelled.
QStringList RunFilesDialog(QFileDialog& dialog);
// That size, which the settings file keeps from one run to the next.
QSize FileDialogSize();
void SetFileDialogSize(QSize size);

// True, after telling the user through `reportError`, when the file chosen
// in a save dialog is the open session file (links followed, hard links
// too), which a workbook, report, CSV or bitmap written there would replace.
bool RefuseSessionFile(QWidget* parent, const QString& chosen, const QString& sessionFile,
                       const std::function<void(QWidget* parent, const QString& message)>& reportError);

// What an export writes; each has its own dialog title, filter and suffix.
enum class ExportKind { Excel, Pdf, Csv };
// Sets up the export dialog (ExportDialog) for `kind`.
void ConfigureExportDialog(QFileDialog& dialog, ExportKind kind);

struct UserDialogs {
  // The open dialog; an empty result means cancelled.
  std::function<QString(QWidget* parent)> chooseOpenFile;
  // File > Import into Library...: any number of session files; empty
  // means cancelled.
  std::function<QStringList(QWidget* parent)> chooseImportFiles;
  // The save dialog, offering `current`; an empty result means cancelled.
  std::function<QString(QWidget* parent, const QString& current)> chooseSaveFile;
  // The export dialog (ExportDialog) for `kind`, offering `proposed`; it
  // asks before overwriting. An empty result means cancelled.
  std::function<QString(QWidget* parent, const QString& proposed, ExportKind kind)> chooseExportFile;
  // A Yes/No question; true for Yes.
  std::function<bool(QWidget* parent, const QString& question)> confirm;
  // An error the user has to acknowledge.
  std::function<void(QWidget* parent, const QString& message)> reportError;
  // Save / Discard / Cancel for changes that no file holds yet.
  std::function<UnsavedChoice(QWidget* parent, const QString& question)> askUnsaved;
  // Shows one of the program's own dialogs (Owner, Logo) modally; returns
  // its result (QDialog::Accepted or Rejected).
  std::function<int(QDialog& dialog)> runModal;

  static UserDialogs standard();
};

}  // namespace pitdesk::app
