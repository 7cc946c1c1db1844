/*
 * Chooses where the settings, history and docking files live. choose keeps the executable's folder
 * unless an installed data folder sits beside it or the settings file cannot be kept there. In
 * either of those cases it switches to the configuration folder, creates it, and marks
 * inConfigFolder. forRunningProgram feeds choose the running program's real folders. libraryFile
 * is left empty.
 */
#include "app/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pitdesk::app {
namespace {

const QString kSettingsName = QStringLiteral("Pitdesk.ini");
const QString kHistoryName = QStringLiteral("Pitdesk.his");

// A folder is usable when the settings file in it can be written, or can be
// created there.
bool canKeepSettingsIn(const QString& folder) {
  const QFileInfo settings(QDir(folder).filePath(kSettingsName));
  // An existing settings file decides alone: a read-only file rules the folder out even when the
  // folder itself is writable.
  if (settings.exists()) return settings.isWritable();
  const QFileInfo dir(folder);
  return dir.isDir() && dir.isWritable();
}

}  // namespace

QString InstalledDataFolder(const QString& executableFolder) {
  // Seen from /usr/bin this is /usr/share/pitdesk; the relative path is resolved by absolutePath
  // only when the folder exists.
  const QDir data(QDir(executableFolder).filePath(QStringLiteral("../share/pitdesk")));
  return data.exists() ? data.absolutePath() : QString();
}

AppPaths AppPaths::choose(const QString& executableFolder, const QString& configFolder,
                          const QString& currentFolder) {
  AppPaths paths;
  QString folder = executableFolder;
  if (!InstalledDataFolder(executableFolder).isEmpty() || !canKeepSettingsIn(folder)) {
    folder = configFolder;
    // On a first run the configuration folder may not exist yet, so it is made before its paths
    // are handed out.
    QDir().mkpath(folder);
    paths.inConfigFolder = true;
  }
  paths.settingsFile = QDir(folder).filePath(kSettingsName);
  paths.historyFile = QDir(folder).filePath(kHistoryName);
  // The docking file follows the current folder whatever folder was chosen above.
  paths.dockingFile = QDir(currentFolder).filePath(QStringLiteral("Docking.ini"));
  return paths;
}

AppPaths AppPaths::forRunningProgram() {
  return choose(QCoreApplication::applicationDirPath(),
                QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                QDir::currentPath());
}

}  // namespace pitdesk::app
