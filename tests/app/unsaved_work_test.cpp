// Unsaved work and the open session: every path that replaces the open
// session asks first, as closing does; a file that does not load leaves the
// open session as it was; File > Save writes what the close box's Save
// writes. Against the simulated timer, answering through the scripted
// dialogs.
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "app/library/library_store.h"
#include "app/windows/main_window.h"
#include "app/grids/name_list_grid.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/status_line.h"
#include "device_fixture.h"
#include "library/library.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

QString DriverCell(MainWindow& w) { return w.navigation().driverGrid()->item(0, 0)->text(); }

// The driver names a saved file holds.
bool FileHoldsDriver(const QString& path, const std::string& name) {
  TimerDocument saved;
  if (saved.load(path.toStdString()).status != LoadStatus::Loaded) return false;
  for (int i = 1; i <= 24; ++i)
    if (saved.decoded().DriverNames[i] == name) return true;
  return false;
}

// An Orvane session file open (and in the library) with a driver typed in
// the grid but not written, the timer attached and nothing received yet.
struct OpenWithTypedRow {
  OpenWithTypedRow() : f(SampleOrvaneImage()) {
    f.tick();
    opened = f.app.writeFile("opened.orv", SampleOrvaneImage());
    other = f.app.writeFile("other.orv", SampleCelvoImage());
    f.main().AddToHistory(other);
    QVERIFY(f.main().LoadSessionFile(opened));
    f.main().navigation().driverGrid()->item(0, 0)->setText("Zoe");
    QVERIFY(f.main().workspace().hasUnsavedEdits());
    f.app.answers.questions.clear();
  }
  DeviceFixture f;
  QString opened, other;
};

struct ReplacePath {
  const char* name;
  std::function<void(OpenWithTypedRow&)> run;
  // What the title shows once the path replaced the session.
  std::function<bool(const QString& title, const OpenWithTypedRow&)> replaced;
};

bool Received(DeviceFixture& f) { return f.receiveEnded() && f.main().imageFromDevice(); }

const std::vector<ReplacePath>& ReplacePaths() {
  static const std::vector<ReplacePath> paths = {
      {"File > Open",
       [](OpenWithTypedRow& s) {
         s.f.app.answers.openFiles = {s.other};
         s.f.main().OpenBtnClick();
       },
       [](const QString& title, const OpenWithTypedRow& s) { return title.endsWith(s.other); }},
      {"a recent file", [](OpenWithTypedRow& s) { s.f.main().HistListClick(0); },
       [](const QString& title, const OpenWithTypedRow& s) { return title.endsWith(s.other); }},
      {"a second start", [](OpenWithTypedRow& s) { s.f.main().openFromOtherStart(s.other); },
       [](const QString& title, const OpenWithTypedRow& s) { return title.endsWith(s.other); }},
      {"the library",
       [](OpenWithTypedRow& s) {
         const auto rows = s.f.main().libraryStore().library()->list({});
         QVERIFY(!rows.empty());
         s.f.main().openLibrarySession(rows.back().id);
       },
       [](const QString& title, const OpenWithTypedRow&) { return title.contains("Library: "); }},
      {"Receive",
       [](OpenWithTypedRow& s) {
         s.f.startReceive();
         QTRY_VERIFY(s.f.receiveEnded());
       },
       [](const QString& title, const OpenWithTypedRow&) { return title.endsWith("received.orv"); }},
      {"the receive before the Owner dialog",
       [](OpenWithTypedRow& s) {
         s.f.main().commands().owner->trigger();
         QTRY_VERIFY(s.f.receiveEnded());
       },
       [](const QString& title, const OpenWithTypedRow&) { return title.endsWith("received.orv"); }},
  };
  return paths;
}

}  // namespace

class UnsavedWorkTest : public QObject {
  Q_OBJECT
 private slots:
  void everyPathThatReplacesTheSessionAsksFirst() {
    for (const ReplacePath& path : ReplacePaths()) {
      qInfo() << path.name;
      // Cancel keeps the session, its title and the typed row.
      {
        OpenWithTypedRow s;
        MainWindow& w = s.f.main();
        const ImageBuffer image = w.document().image();
        s.f.app.answers.unsaved = UnsavedChoice::Cancel;
        path.run(s);
        const QStringList asked = s.f.app.answers.questions.filter("Save the changes");
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains("replaces them"), qPrintable(asked[0]));
        QVERIFY(asked[0].contains("Drivers list"));
        QVERIFY(ProgramTitle(w).endsWith(s.opened));
        QVERIFY(w.document().image() == image);
        QCOMPARE(DriverCell(w), QString("Zoe"));
        QVERIFY(w.workspace().nameListEdited(upload::NameList::Drivers));
        QVERIFY(!w.imageFromDevice());
      }
      // Discard replaces it.
      {
        OpenWithTypedRow s;
        MainWindow& w = s.f.main();
        s.f.app.answers.unsaved = UnsavedChoice::Discard;
        path.run(s);
        QCOMPARE(s.f.app.answers.questions.filter("Save the changes").size(), 1);
        QVERIFY2(path.replaced(ProgramTitle(w), s), qPrintable(ProgramTitle(w)));
        QVERIFY(!w.workspace().hasUnsavedEdits());
      }
      // Save writes the typed row into the chosen file first.
      {
        OpenWithTypedRow s;
        MainWindow& w = s.f.main();
        s.f.app.answers.unsaved = UnsavedChoice::Save;
        s.f.app.answers.saveFiles = {s.f.app.file("kept.orv")};
        path.run(s);
        QVERIFY(FileHoldsDriver(s.f.app.file("kept.orv"), "Zoe"));
        QVERIFY2(path.replaced(ProgramTitle(w), s), qPrintable(ProgramTitle(w)));
      }
    }
  }

  void nothingToLoseAsksNothing() {
    DeviceFixture f(SampleOrvaneImage());
    MainWindow& w = f.main();
    f.tick();
    f.app.answers.questions.clear();
    f.startReceive();
    QTRY_VERIFY(Received(f));
    f.app.answers.openFiles = {f.app.writeFile("other.orv", SampleCelvoImage())};
    w.OpenBtnClick();
    QCOMPARE(w.document().deviceModel(), DeviceModel::Celvo);
    // (The start-up's own question may come late; it is not this one.)
    QVERIFY(f.app.answers.questions.filter("Save the changes").isEmpty());
  }

  // A rejected or unreadable file changes nothing of the open session:
  // not its image, its title, its save name or the typed rows.
  void aFileThatDoesNotLoadLeavesTheOpenSession() {
    for (const std::string& bytes : {std::string("short"), std::string(32768, '\x11')}) {
      OpenWithTypedRow s;
      MainWindow& w = s.f.main();
      s.f.app.answers.unsaved = UnsavedChoice::Discard;
      QVERIFY(w.openSessionFile(s.opened));  // File > Open's way: the save name follows
      w.navigation().driverGrid()->item(0, 0)->setText("Zoe");
      const ImageBuffer image = w.document().image();
      s.f.app.answers.openFiles = {s.f.app.writeFile("wrong.orv", bytes)};
      w.OpenBtnClick();
      QCOMPARE(w.statusLine().line(), StatusLine::FormatLine("Wrong file!", 72));
      QVERIFY(w.document().image() == image);
      QCOMPARE(w.document().deviceModel(), DeviceModel::Orvane);
      QVERIFY(ProgramTitle(w).endsWith(s.opened));
      QCOMPARE(w.workspace().saveFileName(), s.opened);
      QCOMPARE(DriverCell(w), QString("Zoe"));
      QVERIFY(w.workspace().hasUnsavedEdits());
    }
    OpenWithTypedRow s;
    MainWindow& w = s.f.main();
    s.f.app.answers.unsaved = UnsavedChoice::Discard;
    w.openFromOtherStart(s.f.app.file("missing.orv"));
    QVERIFY(w.statusLine().line().contains("Could not read"));
    QVERIFY(ProgramTitle(w).endsWith(s.opened));
    QCOMPARE(DriverCell(w), QString("Zoe"));
  }

  // File > Save writes the typed rows as the close box's Save does
  // (UploadTest::closingAsksAboutChangesNoFileHolds).
  void fileSaveWritesTheTypedRows() {
    OpenWithTypedRow s;
    MainWindow& w = s.f.main();
    s.f.app.answers.unsaved = UnsavedChoice::Discard;
    QVERIFY(w.openSessionFile(s.opened));
    w.navigation().driverGrid()->item(0, 0)->setText("Zoe");
    w.commands().save->trigger();
    QVERIFY(FileHoldsDriver(s.opened, "Zoe"));
    QVERIFY(!w.workspace().hasUnsavedEdits());

    // A row the timer could not take is refused, and nothing is written.
    QFile saved(s.opened);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    w.navigation().driverGrid()->item(1, 1)->setText("6553.5");
    w.commands().save->trigger();
    QCOMPARE(s.f.app.answers.errors.size(), 1);
    QFile file(s.opened);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(w.workspace().hasUnsavedEdits());
  }
};

QTEST_MAIN(UnsavedWorkTest)
#include "unsaved_work_test.moc"
