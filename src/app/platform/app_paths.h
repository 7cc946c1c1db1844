#pragma once
// Where the program keeps its files. Every file with a fixed name
// (Pitdesk.ini, Pitdesk.his, Docking.ini, received.orv with the partial
// files of a receive cut off, WUPDATE.LOG) lives in one folder: beside the
// executable when the user may write there and no other account may, else,
// and for an installed program (one with its data in ../share/pitdesk), in
// the user's configuration folder (~/.config/Trenvik/Pitdesk, made 0700).
// Never the current folder: a program started from /tmp or a shared folder
// writes nothing there and reads nothing another account put there. The
// season library lives in the user's data folder (library::DefaultLibraryPath).
#include <QString>

namespace pitdesk::app {

struct AppPaths {
  QString settingsFile;   // Pitdesk.ini
  QString historyFile;    // Pitdesk.his
  QString dockingFile;    // Docking.ini
  QString receivedFile;   // received.orv; a receive cut off is kept beside it
  QString updateLogFile;  // WUPDATE.LOG
  // The season library; empty: the default place, found when the library
  // is first opened (so that a missing HOME is told then, not at start).
  QString libraryFile;
  bool inConfigFolder = false;  // true for an installed program or a folder that is not writable

  // The paths of the running program.
  static AppPaths forRunningProgram();
  // The paths for an executable folder and a fallback configuration folder;
  // split out so that the choice can be tested.
  static AppPaths choose(const QString& executableFolder, const QString& configFolder);
  // Every fixed-name file in `folder`.
  static AppPaths inFolder(const QString& folder);
};

// The installed program's data folder (PREFIX/share/pitdesk) seen from its
// executable's folder (PREFIX/bin); empty when the program runs from where
// it was built.
QString InstalledDataFolder(const QString& executableFolder);

}  // namespace pitdesk::app
