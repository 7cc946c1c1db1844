#pragma once
// Where the program keeps its files. Pitdesk.ini and Pitdesk.his sit beside
// the executable; for an installed program (one with its data in
// ../share/pitdesk) or when that folder is not writable they are in the
// user's configuration folder (~/.config/Trenvik/Pitdesk). "Docking.ini" is always
// taken from the current folder. The season library lives in the user's data
// folder (library::DefaultLibraryPath).
#include <QString>

namespace pitdesk::app {

struct AppPaths {
  QString settingsFile;  // Pitdesk.ini
  QString historyFile;   // Pitdesk.his, beside the settings file
  QString dockingFile;   // Docking.ini in the current folder
  // The season library; empty: the default place, found when the library
  // is first opened (so that a missing HOME is told then, not at start).
  QString libraryFile;
  bool inConfigFolder = false;  // true for an installed program or a folder that is not writable

  // The paths of the running program.
  static AppPaths forRunningProgram();
  // The paths for an executable folder and a fallback configuration folder;
  // split out so that the choice can be tested.
  static AppPaths choose(const QString& executableFolder, const QString& configFolder,
                         const QString& currentFolder);
};

// The installed program's data folder (PREFIX/share/pitdesk) seen from its
// executable's folder (PREFIX/bin); empty when the program runs from where
// it was built.
QString InstalledDataFolder(const QString& executableFolder);

}  // namespace pitdesk::app
