// The season library in the desktop program: what opening and receiving
// store, the setting that turns it off, a library that cannot be opened,
// the Library window's table, a stored session shown read-only, and
// File > Import into Library...
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QScopeGuard>
#include <functional>
#include <QtTest>

#include "app/platform/ini_file.h"
#include "app/windows/lap_chart_window.h"
#include "app/library/library_session_model.h"
#include "app/library/library_records_view.h"
#include "app/library/library_sessions_view.h"
#include "app/library/library_store.h"
#include "app/library/library_trend_view.h"
#include "app/library/library_window.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/split_times_window.h"
#include "app/windows/status_line.h"
#include "device/simulated_image.h"
#include "device_fixture.h"
#include "language/language_switch.h"
#include "library/library_fixtures.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;
using pitdesk::language::Language;
using pitdesk::language::LanguageSwitch;
using analysis::SessionOf;
using library::On;

namespace {

int StoredSessions(MainWindow& w) { return w.libraryStore().library()->sessionCount(); }

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList gridText(const QTableWidget& grid) {
  QStringList cells;
  for (int r = 0; r < grid.rowCount(); ++r)
    for (int c = 0; c < grid.columnCount(); ++c) cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
  return cells;
}

QStringList column(const LibrarySessionModel& model, int column) {
  QStringList values;
  for (int r = 0; r < model.rowCount(); ++r) values << model.data(model.index(r, column)).toString();
  return values;
}

void choose(QComboBox& box, const QString& text) {
  const int index = box.findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  box.setCurrentIndex(index);
}

// Three sessions whose bests (1:00, 9:59, 10:10) and lap counts (19, 1, 2)
// sort differently as text than as numbers.
void StoreThreeSessions(library::Library& library) {
  const std::vector<std::uint16_t> carl(10, 6000), anna(9, 6100);
  const SessionPlan ring = SessionOf(1, "Ring", {"Anna"}, {{59900}});
  const SessionPlan bane = SessionOf(2, "Bane", {"Bo"}, {{61000, 61500}});
  library::ImportBytes(library, library::OrvaneImage(7, {On(ring, 2024, 5, 1), On(bane, 2024, 6, 10)}));
  const SessionPlan both = SessionOf(1, "Ring", {"Carl", "Anna"}, {carl, anna});
  library::ImportBytes(library, library::OrvaneImage(9, {On(both, 2024, 7, 20)}));
}

// Attached and received, as a user starts: the image is the timer's.
void AttachAndReceive(DeviceFixture& f) {
  f.tick();
  f.startReceive();
  QTRY_VERIFY(f.receiveEnded());
}

}  // namespace

class LibraryTest : public QObject {
  Q_OBJECT
 private slots:
  // Open, the history list and the command line all store; what is stored
  // already is counted, not stored again.
  void openedFilesAreStoredOnce() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    QVERIFY(w.commands().autoImport->isChecked());
    const QString orvane = app.writeFile("orvane.orv", SampleOrvaneImage());
    app.answers.openFiles = {orvane};
    w.OpenBtnClick();
    QCOMPARE(StoredSessions(w), 2);
    QVERIFY2(w.statusLine().line().contains("Sessions added to the library: 2; already there: 0"),
             qPrintable(w.statusLine().line()));
    QVERIFY2(w.statusLine().line().contains("A new library was started"), qPrintable(w.statusLine().line()));
    w.HistListClick(0);
    QCOMPARE(StoredSessions(w), 2);
    QVERIFY(w.statusLine().line().contains("Sessions added to the library: 0; already there: 2"));
    w.openFromCommandLine(app.writeFile("celvo.orv", SampleCelvoImage()));
    QCOMPARE(StoredSessions(w), 3);
  }

  void theSettingOffStoresNothingAndIsKept() {
    auto folder = std::make_shared<QTemporaryDir>();
    {
      AppFixture app(folder);
      app.start();
      app.main().commands().autoImport->trigger();
      app.main().LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
      QVERIFY(app.main().document().holdsImage());
      QVERIFY(!QFile::exists(app.paths.libraryFile));  // not even opened
      app.close();
    }
    AppFixture again(folder);
    again.start();
    QVERIFY(!again.main().commands().autoImport->isChecked());
  }

  // The load goes on; the user is told once; the damaged file stays as it
  // was, with a copy beside it, and no new library takes its place.
  void aDamagedLibraryIsToldOnceAndTheLoadStillWorks() {
    AppFixture app;
    const QByteArray damaged(8192, 'x');
    app.writeFile("library.sqlite", damaged.toStdString());
    app.start();
    MainWindow& w = app.main();
    const QString orvane = app.writeFile("orvane.orv", SampleOrvaneImage());
    w.LoadSessionFile(orvane);
    QVERIFY(w.document().holdsImage());
    QVERIFY(app.splitTimes().splitTimesGrid()->rowCount() > 0);
    QCOMPARE(app.answers.errors.size(), 1);
    QVERIFY2(app.answers.errors[0].contains("damaged"), qPrintable(app.answers.errors[0]));
    QVERIFY(w.statusLine().line().contains("Not stored in the library"));
    w.LoadSessionFile(orvane);
    w.LibraryMenuClick();
    QCOMPARE(app.answers.errors.size(), 1);
    QVERIFY(w.libraryWindow()->sessions().problemLabel()->isVisible());
    QCOMPARE(contents(app.paths.libraryFile), damaged);
    QCOMPARE(QDir(app.folder->path()).entryList({"library.sqlite.damaged-*"}).size(), 1);
  }

  // Every surface that shows the library's own words speaks Danish after
  // the switch: the status line, the import's report, the Records and
  // Trends tabs, and an open refused (here a newer library).
  void libraryMessagesFollowTheLanguage() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    w.LibraryMenuClick();
    library::SqliteDatabase(app.paths.libraryFile.toStdString()).exec("DROP TABLE drivers; DROP TABLE laps");
    const QString newer = app.file("newer.sqlite");
    library::Library(newer.toStdString());
    library::SqliteDatabase(newer.toStdString()).exec("PRAGMA user_version = 99");

    auto& languages = LanguageSwitch::program();
    languages.setFolders({QStringLiteral(PITDESK_LANGUAGE_DIR)});
    QString error;
    QVERIFY2(languages.switchTo(Language::Danish, &error), qPrintable(error));
    const auto english = qScopeGuard([&] { LanguageSwitch::program().switchTo(Language::English, &error); });

    const QString broken = "Fejl i bibliotekets database: no such table";
    LibraryWindow& window = *w.libraryWindow();
    const struct {
      const char* surface;
      std::function<QString()> shown;
      QString danish;
    } cases[] = {
        {"status line",
         [&] {
           w.LoadSessionFile(app.writeFile("celvo.orv", SampleCelvoImage()));
           return w.statusLine().line();
         },
         "Ikke gemt i biblioteket: " + broken},
        {"import",
         [&] {
           // Not stored yet (the load above failed to store it): the import reaches the dropped tables.
           app.answers.importFiles = {app.file("celvo.orv")};
           w.commands().importIntoLibrary->trigger();
           return app.answers.errors.value(0);
         },
         broken},
        {"records",
         [&] {
           window.records().refresh();
           return window.records().message()->text();
         },
         broken},
        {"trends",
         [&] {
           window.trends().refresh();
           return window.trends().message()->text();
         },
         broken},
        {"refused open",
         [&] {
           LibraryStore store(newer);
           return store.existing() ? QString() : store.error();
         },
         "er skrevet af en nyere Pitdesk"},
    };
    for (const auto& c : cases) {
      const QString text = c.shown();
      QVERIFY2(text.contains(c.danish), qPrintable(QString("%1: %2").arg(c.surface, text)));
    }
  }

  void theWindowListsFiltersAndSortsByValue() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    StoreThreeSessions(*w.libraryStore().library());
    w.LibraryMenuClick();
    LibrarySessionsView& view = w.libraryWindow()->sessions();
    const LibrarySessionModel& model = view.model();
    QVERIFY(view.table()->isVisible());
    QCOMPARE(column(model, LibrarySessionModel::Date), QStringList({"2024-07-20", "2024-06-10", "2024-05-01"}));
    QCOMPARE(column(model, LibrarySessionModel::Drivers), QStringList({"Carl, Anna", "Bo", "Anna"}));

    view.table()->sortByColumn(LibrarySessionModel::Best, Qt::AscendingOrder);
    QCOMPARE(column(model, LibrarySessionModel::Best), QStringList({"1:00:00", "9:59:00", "10:10:00"}));
    view.table()->sortByColumn(LibrarySessionModel::Laps, Qt::DescendingOrder);
    QCOMPARE(column(model, LibrarySessionModel::Laps), QStringList({"19", "2", "1"}));
    view.table()->sortByColumn(LibrarySessionModel::Track, Qt::AscendingOrder);
    QCOMPARE(column(model, LibrarySessionModel::Track), QStringList({"Bane", "Ring", "Ring"}));
    view.table()->sortByColumn(LibrarySessionModel::Date, Qt::DescendingOrder);

    struct Case {
      std::function<void()> set;
      QStringList dates;
    };
    const Case cases[] = {
        {[&] { choose(*view.trackBox(), "Ring"); }, {"2024-07-20", "2024-05-01"}},
        {[&] { choose(*view.driverBox(), "Carl"); }, {"2024-07-20"}},
        {[&] {
           view.trackBox()->setCurrentIndex(0);  // all tracks
           choose(*view.driverBox(), "Anna");
         },
         {"2024-07-20", "2024-05-01"}},
        {[&] {
           view.fromDate()->setDate({2024, 6, 1});
           view.fromBox()->setChecked(true);
         },
         {"2024-07-20"}},
        {[&] {
           view.driverBox()->setCurrentIndex(0);
           view.toDate()->setDate({2024, 6, 30});
           view.toBox()->setChecked(true);
         },
         {"2024-06-10"}},
        {[&] {
           view.fromBox()->setChecked(false);
           view.toBox()->setChecked(false);
           choose(*view.timerBox(), "9");
         },
         {"2024-07-20"}},
    };
    for (const Case& c : cases) {
      c.set();
      QCOMPARE(column(model, LibrarySessionModel::Date), c.dates);
    }

    // Enter and a double-click open a row, as the Open button does.
    view.timerBox()->setCurrentIndex(0);
    QSignalSpy opened(&view, &LibrarySessionsView::openRequested);
    view.table()->setCurrentIndex(model.index(2, 0));
    QTest::keyClick(view.table(), Qt::Key_Return);
    const QRect cell = view.table()->visualRect(model.index(1, LibrarySessionModel::Track));
    QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, {}, cell.center());  // the press a double-click follows
    QTest::mouseDClick(view.table()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0][0].toLongLong(), model.row(2).id);
    QCOMPARE(opened[1][0].toLongLong(), model.row(1).id);
    QCOMPARE(w.workspace().librarySession(), std::optional<qint64>(model.row(1).id));

    // Sessions stored while the window is on screen appear in it.
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    QCOMPARE(model.rowCount(), 5);
    QVERIFY(view.trackBox()->findText("MONZA") >= 0);
  }

  // A stored session shows as its image would, read-only until a file is
  // opened; showing it stores nothing again.
  // The records and trends tabs read the same library: a session picked in
  // the list gives the trend its driver and track, sessions stored while a
  // tab is hidden show when it is chosen, and a record opens its session.
  void theRecordsAndTrendsTabsFollowTheLibrary() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    StoreThreeSessions(*w.libraryStore().library());
    w.LibraryMenuClick();
    LibraryWindow& window = *w.libraryWindow();
    // It opens at the workspace's corner, no larger than the workspace
    // unless its smallest size is.
    const QSize room = w.findChild<QMdiArea*>()->viewport()->size();
    QCOMPARE(window.pos(), QPoint(0, 0));
    QCOMPARE(window.size(), QSize(900, 520).boundedTo(room).expandedTo(window.minimumSizeHint()));
    QCOMPARE(window.tabs()->count(), 3);
    window.sessions().table()->selectRow(2);  // Anna at Ring, 2024-05-01
    window.tabs()->setCurrentWidget(&window.trends());
    QCOMPARE(window.trends().driverBox()->currentText(), QString("Anna"));
    QCOMPARE(window.trends().trackBox()->currentText(), QString("Ring"));
    QCOMPARE(window.trends().points().size(), std::size_t(2));

    QCOMPARE(window.records().driversList()->topLevelItemCount(), 3);  // Anna, Bo, Carl
    const SessionPlan dora = SessionOf(1, "Ring", {"Dora"}, {{5000}});
    w.LoadSessionFile(app.writeFile("dora.orv", library::OrvaneImage(11, {On(dora, 2024, 8, 2)})));
    window.tabs()->setCurrentWidget(&window.records());
    QTreeWidget& drivers = *window.records().driversList();
    QCOMPARE(drivers.topLevelItemCount(), 4);

    QTreeWidgetItem* first = drivers.topLevelItem(0);
    drivers.setCurrentItem(first);
    emit drivers.itemActivated(first, 0);
    QVERIFY(w.workspace().librarySession().has_value());
    QCOMPARE(w.splitTimes().selectedSession(), 1);
  }

  // Where the user left the window it opens the next run; a place that no
  // longer fits the workspace is brought inside it.
  void theWindowComesBackWhereItWasLeft() {
    auto folder = std::make_shared<QTemporaryDir>();
    QRect left;
    QSize room;
    {
      AppFixture app(folder);
      app.start();
      app.splitTimes().showNormal();  // else the workspace shows each window maximised
      app.main().LibraryMenuClick();
      LibraryWindow& window = *app.main().libraryWindow();
      room = app.main().findChild<QMdiArea*>()->viewport()->size();
      const QSize size = window.minimumSizeHint();
      QVERIFY(size.width() < room.width() && size.height() < room.height());
      left = QRect(QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2), size);
      window.showNormal();  // it took the maximised state of the split-times window
      window.setGeometry(left);
      window.close();  // closed, the place is still the one to come back to
      app.close();
    }
    IniFile ini = IniFile::load(folder->filePath("Pitdesk.ini"));
    QCOMPARE(ini.integer("Position Library", "Left", -1), left.left());
    QCOMPARE(ini.integer("Position Library", "Width", -1), left.width());
    QCOMPARE(ini.integer("Position Library", "WindowState", -1), 0);
    QVERIFY(!ini.hasSection("Position Chart"));  // never opened: nothing to keep
    {
      AppFixture again(folder);
      again.start();
      again.main().LibraryMenuClick();
      QCOMPARE(again.main().libraryWindow()->geometry(), left);
      again.main().libraryWindow()->close();
      again.close();
    }
    ini = IniFile::load(folder->filePath("Pitdesk.ini"));
    ini.setInteger("Position Library", "Left", 5000);
    ini.setInteger("Position Library", "Top", -300);
    QVERIFY(ini.save(folder->filePath("Pitdesk.ini")));
    AppFixture outside(folder);
    outside.start();
    outside.main().LibraryMenuClick();
    const QRect shown = outside.main().libraryWindow()->geometry();
    QCOMPARE(shown.size(), left.size());
    QCOMPARE(shown.top(), 0);
    QCOMPARE(shown.right(), room.width() - 1);
  }

  void aStoredSessionShowsReadOnly() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    AttachAndReceive(f);
    const int stored = StoredSessions(w);
    QVERIFY(stored > 1);
    QVERIFY(w.commands().logo->isEnabled());

    w.LibraryMenuClick();
    LibrarySessionsView& view = w.libraryWindow()->sessions();
    view.table()->selectRow(1);
    const library::SessionRow row = view.model().row(1);
    w.splitTimes().selectSession(row.slot);
    const QStringList received = gridText(*w.splitTimes().splitTimesGrid());
    w.splitTimes().selectSession(row.slot == 1 ? 2 : 1);

    QVERIFY(view.openButton()->isEnabled());
    view.openButton()->click();
    QCOMPARE(w.workspace().librarySession(), std::optional<qint64>(row.id));
    QCOMPARE(w.splitTimes().selectedSession(), row.slot);
    QCOMPARE(gridText(*w.splitTimes().splitTimesGrid()), received);
    w.LapChartMenuClick();
    QCOMPARE(w.lapChartWindow()->shownSession(), row.slot);
    QVERIFY(ProgramTitle(w).contains("Library: "));
    QString error;
    auto& languages = LanguageSwitch::program();
    languages.setFolders({QStringLiteral(PITDESK_LANGUAGE_DIR)});
    QVERIFY2(languages.switchTo(Language::Danish, &error), qPrintable(error));
    QTRY_VERIFY2(ProgramTitle(w).contains("Bibliotek: "), qPrintable(ProgramTitle(w)));  // follows the switch
    QVERIFY2(languages.switchTo(Language::English, &error), qPrintable(error));
    QTRY_VERIFY(ProgramTitle(w).contains("Library: "));
    for (QAction* a : {w.commands().save, w.commands().saveAs, w.commands().logo, w.commands().owner})
      QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!w.navigation().updateDriversButton()->isEnabled());
    QVERIFY(w.commands().receive->isEnabled() && w.commands().exportCsv->isEnabled());
    w.SaveBtnClick();
    QVERIFY(w.statusLine().line().contains("not saved"));
    QCOMPARE(StoredSessions(w), stored);

    // A session that is gone or cannot be made into an image is told; the
    // one on view stays.
    w.openLibrarySession(999999);
    QVERIFY(w.statusLine().line().contains("no longer in the library"));
    const qint64 other = view.model().row(0).id;
    library::SqliteDatabase(f.app.paths.libraryFile.toStdString())
        .exec("UPDATE sessions SET block = x'00' WHERE id = " + std::to_string(other));
    w.openLibrarySession(other);
    QCOMPARE(f.app.answers.errors.size(), 1);
    QVERIFY2(f.app.answers.errors[0].contains("cannot show"), qPrintable(f.app.answers.errors[0]));
    QCOMPARE(w.workspace().librarySession(), std::optional<qint64>(row.id));
    QCOMPARE(gridText(*w.splitTimes().splitTimesGrid()), received);

    w.LoadSessionFile(f.app.writeFile("orvane.orv", SampleOrvaneImage()));
    QVERIFY(!w.workspace().librarySession());
    QVERIFY(!ProgramTitle(w).contains("Library"));
    for (QAction* a : {w.commands().save, w.commands().saveAs, w.commands().logo, w.commands().owner})
      QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(w.navigation().updateDriversButton()->isEnabled());
  }

  // A stored session belongs to the library it came from: switching to
  // another one empties the view without a question, unless rows were typed.
  void aSwitchOfLibraryEmptiesItsSessionOnView() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    w.LibraryMenuClick();
    LibraryWindow& window = *w.libraryWindow();
    const auto connectTo = [&window](const QString& address) {
      window.serverField()->setText(address);
      window.connectButton()->click();
    };
    const QString elsewhere = "postgresql://racer@/club?host=" + app.file("no-server-here");
    const qint64 id = window.sessions().model().row(0).id;

    w.openLibrarySession(id);
    connectTo(QString());  // the same library again
    QCOMPARE(w.workspace().librarySession(), std::optional<qint64>(id));
    connectTo(elsewhere);
    QVERIFY(!w.workspace().librarySession());
    QVERIFY(app.answers.questions.isEmpty());
    QVERIFY(!w.document().holdsImage());
    QVERIFY(!ProgramTitle(w).contains("Library"));
    QCOMPARE(gridText(*w.navigation().driverGrid()).join(QString()), QString());
    QCOMPARE(gridText(*w.splitTimes().splitTimesGrid()).join(QString()), QString());
    for (QAction* a : {w.commands().save, w.commands().report, w.commands().lapChart})
      QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(w.statusLine().line().contains("no longer shown"));

    // Typed rows are asked about; Cancel keeps the session on view.
    connectTo(QString());
    w.openLibrarySession(id);
    w.navigation().driverGrid()->item(0, 0)->setText("Zoe");
    app.answers.unsaved = UnsavedChoice::Cancel;
    connectTo(elsewhere);
    QCOMPARE(app.answers.questions.size(), 1);
    QCOMPARE(w.workspace().librarySession(), std::optional<qint64>(id));
    QCOMPARE(w.navigation().driverGrid()->item(0, 0)->text(), QString("Zoe"));
    app.answers.unsaved = UnsavedChoice::Discard;
    connectTo(elsewhere + "&application_name=other");
    QCOMPARE(app.answers.questions.size(), 2);
    QVERIFY(!w.workspace().librarySession());
  }

  void importIntoLibraryStoresAllOrNothing() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    QStringList files;
    for (std::uint32_t seed : {1u, 2u, 3u})
      files << app.writeFile(QString("s%1.orv").arg(seed), GenerateOrvaneImage({.seed = seed, .sessions = 2}));

    // Cancelled after two files: the batch is dropped.
    QTimer::singleShot(0, &w, [&w] {
      auto* progress = w.findChild<QProgressDialog*>("LibraryImportProgress");
      QVERIFY(progress);
      connect(progress->findChild<QProgressBar*>(), &QProgressBar::valueChanged, progress, [progress](int done) {
        if (done == 2) progress->cancel();
      });
    });
    app.answers.importFiles = files;
    w.commands().importIntoLibrary->trigger();
    QCOMPARE(StoredSessions(w), 0);
    QVERIFY(w.statusLine().line().contains("cancelled: nothing was stored"));

    app.answers.importFiles = files;
    w.commands().importIntoLibrary->trigger();
    QCOMPARE(StoredSessions(w), 6);
    QVERIFY2(w.statusLine().line().contains("Sessions added to the library: 6; already there: 0"),
             qPrintable(w.statusLine().line()));
    QVERIFY(app.answers.errors.isEmpty());

    // A file that is no session file ends the import, as in pitdesk-cli:
    // it is named, and nothing of the run is stored.
    app.answers.importFiles = {app.writeFile("s4.orv", GenerateOrvaneImage({.seed = 4, .sessions = 2})),
                               app.writeFile("bad.orv", "not a session"), files[0]};
    w.commands().importIntoLibrary->trigger();
    QCOMPARE(StoredSessions(w), 6);
    QVERIFY2(w.statusLine().line().contains("stopped: nothing was imported"), qPrintable(w.statusLine().line()));
    QCOMPARE(app.answers.errors.size(), 1);
    QVERIFY2(app.answers.errors[0].contains("bad.orv: not a timer's session file"), qPrintable(app.answers.errors[0]));
  }
};

QTEST_MAIN(LibraryTest)
#include "library_test.moc"
