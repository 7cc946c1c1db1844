#include "app/platform/app_paths.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pitdesk::app {
namespace {

const QString kSettingsName = QStringLiteral("Pitdesk.ini");

// A folder is usable when the settings file in it can be written, or can be
// created there, and no other account may put files into it (a program
// built in /tmp or a folder open to all would read what others planted).
bool canKeepSettingsIn(const QString& folder) {
  struct stat st {};
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & S_IWOTH))
    return false;
  const QFileInfo settings(QDir(folder).filePath(kSettingsName));
  if (settings.exists()) return settings.isWritable();
  return QFileInfo(folder).isWritable();
}

// Creates the missing folders of `path` readable by the user alone, as the
// XDG folders are meant to be.
void MakePrivateFolder(const QString& path) {
  const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
  QString prefix;
  for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
    prefix += u'/' + part;
    ::mkdir(QFile::encodeName(prefix).constData(), 0700);  // an existing folder stays as it is
  }
}

}  // namespace

QString InstalledDataFolder(const QString& executableFolder) {
  const QDir data(QDir(executableFolder).filePath(QStringLiteral("../share/pitdesk")));
  return data.exists() ? data.absolutePath() : QString();
}

AppPaths AppPaths::inFolder(const QString& folder) {
  const QDir dir(folder);
  AppPaths paths;
  paths.settingsFile = dir.filePath(kSettingsName);
  paths.historyFile = dir.filePath(QStringLiteral("Pitdesk.his"));
  paths.dockingFile = dir.filePath(QStringLiteral("Docking.ini"));
  paths.receivedFile = dir.filePath(QStringLiteral("received.orv"));
  paths.updateLogFile = dir.filePath(QStringLiteral("WUPDATE.LOG"));
  return paths;
}

AppPaths AppPaths::choose(const QString& executableFolder, const QString& configFolder) {
  if (InstalledDataFolder(executableFolder).isEmpty() && canKeepSettingsIn(executableFolder))
    return inFolder(executableFolder);
  MakePrivateFolder(configFolder);
  AppPaths paths = inFolder(configFolder);
  paths.inConfigFolder = true;
  return paths;
}

AppPaths AppPaths::forRunningProgram() {
  return choose(QCoreApplication::applicationDirPath(),
                QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

}  // namespace pitdesk::app
