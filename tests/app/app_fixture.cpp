/*
 * Provides the test harness that starts the whole program inside a temporary folder. Every user
 * dialog is replaced with a lambda that replies from, or records into, the fixture's
 * ScriptedAnswers. A test fills `answers`, calls start(), drives the windows through main() and
 * splitTimes(), and then reads back what was asked, offered and reported. writeFile() places input
 * files in the same folder. The two sample functions build device memory images with ImageBuilder
 * for tests that open or simulate a timer.
 */
#include "app_fixture.h"

#include <QFile>
#include <QtTest>

#include "app/windows/main_window.h"
#include "app/windows/splash_window.h"
#include "session/builder/image_builder.h"

namespace pitdesk::app::testing {

// A null folder gets a fresh temporary folder. Passing the folder of an earlier fixture lets a
// second run find the settings and library that the first one left there. `paths` is initialised
// from `folder->path()`, so `folder` must stay declared before `paths`.
AppFixture::AppFixture(std::shared_ptr<QTemporaryDir> f)
    : folder(f ? std::move(f) : std::make_shared<QTemporaryDir>()), paths(AppPaths::inFolder(folder->path())) {
  // Points the library file at the test folder as well, in addition to whatever inFolder derives.
  paths.libraryFile = folder->filePath("library.sqlite");
}

AppFixture::~AppFixture() = default;

void AppFixture::start() {
  UserDialogs dialogs;
  // The lambdas keep this raw pointer to the member `answers`, so the fixture must outlive the
  // windows that call them.
  ScriptedAnswers* a = &answers;
  // Queued answers are used in order. An empty queue returns an empty string, which the program
  // takes as Cancel.
  dialogs.chooseOpenFile = [a](QWidget*) { return a->openFiles.isEmpty() ? QString() : a->openFiles.takeFirst(); };
  // Hands over the whole scripted list at once and leaves it empty, so a second import with
  // nothing scripted is cancelled.
  dialogs.chooseImportFiles = [a](QWidget*) { return std::exchange(a->importFiles, {}); };
  dialogs.chooseSaveFile = [a](QWidget*, const QString& current) {
    a->saveOffered << current;
    return a->saveFiles.isEmpty() ? QString() : a->saveFiles.takeFirst();
  };
  dialogs.chooseExportFile = [a](QWidget*, const QString& proposed, ExportKind kind) {
    a->exportOffered << proposed;
    a->exportKinds << kind;
    return a->exportFiles.isEmpty() ? QString() : a->exportFiles.takeFirst();
  };
  // Besides answering, this notes whether a splash was visible and whether the main window was not
  // yet exposed. Tests can then check which window was on screen when a question appeared.
  dialogs.confirm = [a](QWidget*, const QString& q) {
    a->questions << q;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<SplashWindow*>(top) && top->isVisible()) a->splashShownAtQuestion = true;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<MainWindow*>(top) && !(top->windowHandle() && top->windowHandle()->isExposed()))
        a->mainHiddenAtQuestion = true;
    return a->confirm;
  };
  dialogs.reportError = [a](QWidget*, const QString& m) { a->errors << m; };
  dialogs.askUnsaved = [a](QWidget*, const QString& q) {
    a->questions << q;
    return a->unsaved;
  };
  // With no inDialog script, the dialog counts as rejected without being shown, so a test never
  // blocks on a modal window.
  dialogs.runModal = [a](QDialog& dialog) {
    if (!a->inDialog) return int(QDialog::Rejected);
    return a->inDialog(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
  };
  // The dialogs must be fully set up here, because they are handed over by value when the windows
  // are created.
  windows = CreateProgramWindows(paths, dialogs);
  windows.main->show();
}

void AppFixture::close() { windows.main->close(); }

MainWindow& AppFixture::main() const { return *windows.main; }
SplitTimesWindow& AppFixture::splitTimes() const { return *windows.splitTimes; }
QString AppFixture::file(const QString& name) const { return folder->filePath(name); }

// Opening the file for writing truncates any existing file. A failure to open aborts the whole
// test run through qFatal. The returned value is the full path inside the folder.
QString AppFixture::writeFile(const QString& name, const std::string& bytes) const {
  QFile f(file(name));
  if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write the test file %s", qPrintable(name));
  f.write(bytes.data(), qint64(bytes.size()));
  return f.fileName();
}

QString ProgramTitle(const QWidget& mainWindow) {
  QString title = mainWindow.windowTitle();
  // Removes the suffix wherever it occurs, so a title without it comes back unchanged.
  title.remove(QStringLiteral(" - [Split Times]"));
  return title;
}

std::string SampleOrvaneImage() {
  // Device info, two drivers and two tracks come first, and then sessions for slots 1 and 3 only,
  // which leaves slot 2 unrecorded.
  ImageBuilder b(DeviceModel::Orvane);
  DeviceInfo info;
  info.serial = 4711;
  info.version = 123;
  info.manufacture[0] = 14; info.manufacture[1] = 3; info.manufacture[2] = 6;
  info.owner = "Søren Ærø";
  info.flags = 0x01 | 0x02 | 0x10 | 0x20;
  b.device(info);
  b.driver(1, "Anna", 1234).driver(2, "Bo", 0xFFFF);
  b.track(1, "MONZA", 1250).track(2, "Padborg", 0xFFFF);

  SessionPlan s1;
  s1.slot = 1;
  s1.trackName = "MONZA";
  s1.trackLength = 1250;
  s1.envTemp = 220;
  s1.trackTemp = 315;
  s1.timeOfDay = 67845;
  s1.dayNumber = DayNumberOf(2006, 3, 14);
  // The braced fields fill the struct in declaration order. `best` starts empty and only the
  // indices set on the next line get values.
  DriverInSession anna{"Anna", 2, 2, {}, {235, 240, 10000, 250}};
  anna.best[0] = 1200; anna.best[1] = 1500; anna.best[2] = 1900; anna.best[9] = 4600;
  DriverInSession bo{"Bo", 2, 1, {}, {300, 301, 302, 303}};
  bo.best[9] = 5000;
  s1.drivers = {anna, bo};
  s1.entries = {
      {1, 1, 1, 1500, 0}, {1, 2, 1, 2000, 0}, {1, 0, 1, 1300, 0}, {1, 9, 1, 4800, 9375},
      {2, 9, 1, 5000, 9000},
      {1, 1, 2, 1600, 0}, {1, 2, 2, 1900, 0}, {1, 0, 2, 1200, 0}, {1, 9, 2, 4600, 9783},
      {2, 9, 2, 5100, 8800},
  };
  b.session(s1);

  SessionPlan s3;
  s3.slot = 3;
  s3.trackName = "Padborg";
  s3.trackLength = 1150;
  s3.timeOfDay = 32707;
  s3.dayNumber = DayNumberOf(2006, 4, 2);
  DriverInSession cay{"Cay", 1, 1, {}, {10000, 10000, 10000, 10000}};
  cay.best[9] = 6543;
  s3.drivers = {cay};
  s3.entries = {{1, 9, 1, 6543, 6000}};
  b.session(s3);
  return b.bytes();
}

std::string SampleCelvoImage() {
  ImageBuilder b(DeviceModel::Celvo);
  DeviceInfo info;
  info.serial = 815;
  info.version = 205;
  info.owner = "Celvo Owner";
  info.language = 1;
  info.flags = 0x01;
  b.device(info);
  SessionPlan s;
  // All three drivers are unnamed. The second has zeros and no entries, and the entries list only
  // drivers 1 and 3, so only those two have laps.
  DriverInSession d1{"", 2, 1, {}, {10000, 10000, 10000, 10000}};
  d1.best[9] = 10000; d1.best[1] = 4000; d1.best[0] = 6000;
  DriverInSession d2{"", 0, 0, {}, {10000, 10000, 10000, 10000}};
  DriverInSession d3{"", 1, 1, {}, {10000, 10000, 10000, 10000}};
  d3.best[9] = 9000;
  s.drivers = {d1, d2, d3};
  s.entries = {{1, 1, 1, 4000, 0}, {1, 0, 1, 6000, 0}, {1, 9, 1, 10000, 0},
               {1, 1, 2, 4100, 0}, {1, 0, 2, 6200, 0}, {1, 9, 2, 10300, 0},
               {3, 9, 1, 9000, 0}};
  b.session(s);
  return b.bytes();
}

}  // namespace pitdesk::app::testing
