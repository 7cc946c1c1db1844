#pragma once
// The questions and file choices the main window puts to the user. The
// program uses the standard dialogs; tests replace them with answers.
#include <QString>
#include <functional>

class QWidget;

namespace pitdesk::app {

struct UserDialogs {
  // The open dialog; an empty result means cancelled.
  std::function<QString(QWidget* parent)> chooseOpenFile;
  // The save dialog, offering `current`; an empty result means cancelled.
  std::function<QString(QWidget* parent, const QString& current)> chooseSaveFile;
  // The export dialog (ExportDialog), offering `proposed`; it asks before
  // overwriting. An empty result means cancelled.
  std::function<QString(QWidget* parent, const QString& proposed)> chooseExportFile;
  // A Yes/No question; true for Yes.
  std::function<bool(QWidget* parent, const QString& question)> confirm;
  // An error the user has to acknowledge.
  std::function<void(QWidget* parent, const QString& message)> reportError;

  static UserDialogs standard();
};

}  // namespace pitdesk::app
