#pragma once
// The program's windows, created in the order the program starts in: the
// main window (which shows the splash), the split-times window, the logo
// dialog and the owner dialog.
#include <memory>

#include "app/app_paths.h"
#include "app/user_dialogs.h"

namespace pitdesk::app {

class MainWindow;
class SplitTimesWindow;
class LogoDialog;
class OwnerDialog;

struct ProgramWindows {
  std::unique_ptr<MainWindow> main;
  SplitTimesWindow* splitTimes = nullptr;  // owned by the main window's MDI area
  LogoDialog* logo = nullptr;              // owned by the main window
  OwnerDialog* owner = nullptr;
};

ProgramWindows CreateProgramWindows(const AppPaths& paths, const UserDialogs& dialogs);

}  // namespace pitdesk::app
