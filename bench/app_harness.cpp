/*
 * Starts the desktop program for benchmarks and screenshots in a folder of its own or a given one.
 * The first constructor makes a temporary folder, writes the settings file with WriteSettings and
 * then calls start. The second calls start on a folder already prepared. start switches the
 * program's language, points the paths at the folder, creates the windows and shows the main
 * window.
 */
#include "app_harness.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

#include "app/platform/app_info.h"
#include "app/platform/ini_file.h"
#include "app/windows/main_window.h"
#include "app/platform/settings.h"
#include "language/language_switch.h"

namespace pitdesk::bench {

StartedProgram::StartedProgram(const QRect& bounds, language::Language language, app::UserDialogs dialogs)
    : ownFolder_(std::make_unique<QTemporaryDir>()) {
  // qFatal ends the process, so folder_ is never taken from a temporary folder that could not be
  // made.
  if (!ownFolder_->isValid()) qFatal("cannot create a temporary folder");
  folder_ = ownFolder_->path();
  // The settings file is written before start creates the windows, as the second constructor
  // expects of the folder it is given.
  WriteSettings(folder_, bounds);
  start(language, dialogs);
}

StartedProgram::StartedProgram(const QString& folder, language::Language language) : folder_(folder) {
  start(language, QuietDialogs());
}

void StartedProgram::WriteSettings(const QString& folder, const QRect& bounds) {
  app::Settings settings;
  settings.version = app::ProgramVersion();
  settings.mainWindow.bounds = bounds;
  settings.mainWindow.state = app::StoredWindowState::Normal;
  app::IniFile ini;
  settings.write(ini);
  if (!ini.save(QDir(folder).filePath("Pitdesk.ini"))) qFatal("cannot write the settings file");
}

app::UserDialogs StartedProgram::QuietDialogs() {
  app::UserDialogs dialogs;
  dialogs.chooseOpenFile = [](QWidget*) { return QString(); };
  dialogs.chooseSaveFile = [](QWidget*, const QString&) { return QString(); };
  dialogs.confirm = [](QWidget*, const QString&) { return false; };
  dialogs.reportError = [](QWidget*, const QString& message) { qWarning("%s", qPrintable(message)); };
  return dialogs;
}

void StartedProgram::start(language::Language language, const app::UserDialogs& dialogs) {
  auto& languages = language::LanguageSwitch::program();
  languages.setFolders({QStringLiteral(PITDESK_LANGUAGE_DIR)});
  QString error;
  // A language that cannot be switched to ends the process with the switch's error text.
  if (!languages.switchTo(language, &error)) qFatal("%s", qPrintable(error));
  app::AppPaths paths = app::AppPaths::inFolder(folder_);
  // The library file lies in the same folder as the settings.
  paths.libraryFile = file("library.sqlite");

  windows_ = app::CreateProgramWindows(paths, dialogs);
  windows_.main->show();
}

StartedProgram::~StartedProgram() = default;

app::MainWindow& StartedProgram::main() const { return *windows_.main; }
app::SplitTimesWindow& StartedProgram::splitTimes() const { return *windows_.splitTimes; }
QString StartedProgram::file(const QString& name) const { return QDir(folder_).filePath(name); }

QString StartedProgram::writeFile(const QString& name, const std::string& bytes) const {
  QFile f(file(name));
  // A short write fails as a failed open does: either one ends the process.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
    qFatal("cannot write %s", qPrintable(f.fileName()));
  return f.fileName();
}

}  // namespace pitdesk::bench
