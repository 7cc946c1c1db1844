#pragma once
// Where the program keeps its files. Pitdesk.ini and Pitdesk.his sit beside
// the executable; when that folder is not writable (an installed program)
// they move to the user's configuration folder. "Docking.ini" is always
// taken from the current folder.
#include <QString>

namespace pitdesk::app {

struct AppPaths {
  QString settingsFile;  // Pitdesk.ini
  QString historyFile;   // Pitdesk.his, beside the settings file
  QString dockingFile;   // Docking.ini in the current folder
  bool inConfigFolder = false;  // true when the executable's folder was not writable

  // The paths of the running program.
  static AppPaths forRunningProgram();
  // The paths for an executable folder and a fallback configuration folder;
  // split out so that the choice can be tested.
  static AppPaths choose(const QString& executableFolder, const QString& configFolder,
                         const QString& currentFolder);
};

}  // namespace pitdesk::app
