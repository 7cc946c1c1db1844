#pragma once
// A started program in a temporary folder: its settings, history, layout and
// library files live there, and the dialogs answer from scripts instead of asking.
#include <QStringList>
#include <QDialog>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "app/platform/app_paths.h"
#include "app/startup.h"
#include "app/dialogs/user_dialogs.h"

namespace pitdesk::app {
class MainWindow;
class SplitTimesWindow;
}

namespace pitdesk::app::testing {

struct ScriptedAnswers {
  QStringList openFiles;    // answers of the open dialog, first first; none: cancel
  QStringList importFiles;  // the files File > Import into Library... picks; none: cancel
  QStringList saveFiles;    // answers of the save dialog
  QStringList saveOffered;  // what the save dialog offered each time
  QStringList exportFiles;    // answers of the export dialog
  QStringList exportOffered;  // what the export dialog offered each time
  QList<ExportKind> exportKinds;  // and for which kind of file
  QStringList questions;    // every Yes/No question asked
  bool confirm = false;
  bool splashShownAtQuestion = false;  // a splash was on screen when a question came
  bool mainHiddenAtQuestion = false;   // the main window was not yet on screen then
  QStringList errors;       // every error reported
  UnsavedChoice unsaved = UnsavedChoice::Cancel;  // the answer to "save the changes?"
  // What the user does in the Owner or Logo dialog; true for OK. None: Cancel.
  std::function<bool(QDialog&)> inDialog;
};

class AppFixture {
 public:
  // `folder` keeps the files of an earlier run; a new folder when empty.
  explicit AppFixture(std::shared_ptr<QTemporaryDir> folder = {});
  ~AppFixture();

  // Creates the windows (FormCreate) and shows the main window (FormShow).
  void start();
  // Closes the main window, which saves the settings and layouts.
  void close();

  MainWindow& main() const;
  SplitTimesWindow& splitTimes() const;
  QString file(const QString& name) const;
  // Writes `bytes` to a file in the folder and returns its path.
  QString writeFile(const QString& name, const std::string& bytes) const;

  std::shared_ptr<QTemporaryDir> folder;
  AppPaths paths;
  ScriptedAnswers answers;
  ProgramWindows windows;
};

// The main window's title without the " - [Split Times]" that the MDI area
// adds while its child is maximised.
QString ProgramTitle(const QWidget& mainWindow);

// Orvane: slots 1 and 3 recorded, slot 2 not; two drivers with splits in
// slot 1, track "MONZA" of 1250 m recorded on 14 March 2006 at 18:50:45.
std::string SampleOrvaneImage();
// Celvo: drivers 1 and 3 with laps, one of them with splits.
std::string SampleCelvoImage();

}  // namespace pitdesk::app::testing
