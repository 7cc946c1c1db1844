// The main window as a whole: first start and restart, opening an Orvane
// and then a Celvo image, a wrong file, a session claiming too many drivers,
// a session click, the timers and the command groups.
#include <QApplication>
#include <QDockWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QWidgetAction>
#include <QTableWidget>
#include <QtTest>

#include "app/platform/app_info.h"
#include "app/platform/ini_file.h"
#include "app/windows/lap_chart_window.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/records_panel.h"
#include "app/windows/splash_window.h"
#include "app/windows/split_times_window.h"
#include "app/windows/status_line.h"
#include "app/windows/summary_popup.h"
#include "app_fixture.h"
#include "device_fixture.h"
#include "session/builder/image_builder.h"
#include "session/summary.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

// The exact text asked when a start finds no stored current ProgramVersion. Tests that must not
// meet the question write that version into the settings first.
const QString kVersionQuestion = "New version installed. Reset menu (recommended)?";
// Background of a best-time cell; isBest needs an exact colour match.
const QColor kBest(210, 255, 210);

// Returns an empty QString for a cell without an item, so a blank cell and a missing item read the
// same.
QString cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}
// False for a missing item as well as for any background other than kBest.
bool isBest(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item && item->background().color() == kBest;
}
// Like cell, but for a header item, and empty when that column has none.
QString header(const QTableWidget* grid, int column) {
  const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
  return item ? item->text() : QString();
}
// Text of one device-information entry in the navigation panel, with its label, e.g. "Model:
// Orvane".
QString info(MainWindow& w, InfoItem item) { return w.navigation().infoEntry(item)->text(); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void firstStartUsesTheDefaultsAndAsksTheVersionQuestionOnce() {
    // Shared so the temporary folder outlives the first fixture; the second run then reads the
    // files the first one wrote.
    auto folder = std::make_shared<QTemporaryDir>();
    {
      AppFixture app(folder);
      app.start();
      MainWindow& w = app.main();
      QCOMPARE(ProgramTitle(w), QString("TRENVIK Pitdesk"));
      QVERIFY(w.windowState() & Qt::WindowMaximized);
      QVERIFY(app.splitTimes().windowState() & Qt::WindowMaximized);
      QVERIFY(w.commands().showCaptions->isChecked());
      QVERIFY(w.commands().largeIcons->isChecked());
      QVERIFY(!w.commands().colorIcons->isChecked());
      QVERIFY(w.commands().styles[4]->isChecked());
      // The question can be asked after start returns, so QTRY_COMPARE polls until exactly that
      // one question has been recorded.
      QTRY_COMPARE(app.answers.questions, QStringList{kVersionQuestion});
      QVERIFY(!app.answers.splashShownAtQuestion);  // the question is not hidden behind it
      QVERIFY(!app.answers.mainHiddenAtQuestion);   // nor alone before the window is up
      QCOMPARE(w.document().deviceModel(), DeviceModel::None);
      // Closing writes the settings that the checks below read back.
      app.close();
    }
    const IniFile ini = IniFile::load(folder->filePath("Pitdesk.ini"));
    QCOMPARE(ini.text("Program", "Version", ""), ProgramVersion());
    QCOMPARE(ini.text("Setup", "Captions", ""), QString("1"));
    QCOMPARE(ini.text("Setup", "ColorIcons", ""), QString("0"));
    // 4 is the Office entry, the same one found checked above.
    QCOMPARE(ini.integer("Setup", "Style", -1), 4);
    QCOMPARE(ini.integer("Setup", "Language", -1), 9);
    QCOMPARE(ini.integer("Position Main", "WindowState", -1), 2);
    QVERIFY(!ini.value("Position Main", "Left"));  // closed maximised: no bounds
    QVERIFY(ini.hasSection("Bars"));
    QVERIFY(QFile::exists(folder->filePath("Docking.ini")));

    // A second start on the same folder finds the stored version and asks nothing.
    AppFixture again(folder);
    again.start();
    QVERIFY(again.answers.questions.isEmpty());
  }

  // Docking.ini keeps the Toolbox's place only; the toolbars are Pitdesk.ini's.
  void theToolboxPlaceComesBackAndNothingElseFromDockingIni() {
    // Moves the Toolbox to the right and the first toolbar found to the bottom, captures that
    // layout, then moves the bar back to the top before closing. The saved layout therefore has it
    // at the top.
    auto folder = std::make_shared<QTemporaryDir>();
    QByteArray barsWithFileBarMoved;
    {
      AppFixture app(folder);
      app.start();
      MainWindow& w = app.main();
      w.addDockWidget(Qt::RightDockWidgetArea, w.toolboxDock());
      auto* fileBar = w.findChildren<QToolBar*>().first();
      w.addToolBar(Qt::BottomToolBarArea, fileBar);
      barsWithFileBarMoved = w.saveState(1);
      w.addToolBar(Qt::TopToolBarArea, fileBar);
      app.close();
    }
    // An older file that still holds a whole window layout with a toolbar elsewhere.
    IniFile docking = IniFile::load(folder->filePath("Docking.ini"));
    // Puts the captured layout, base64-encoded, into Docking.ini's State key, so the file now
    // holds the toolbar at the bottom.
    docking.setValue("Docking", "State", QString::fromLatin1(barsWithFileBarMoved.toBase64()));
    QVERIFY(docking.save(folder->filePath("Docking.ini")));

    AppFixture again(folder);
    again.start();
    MainWindow& w = again.main();
    // The Toolbox area comes back from Docking.ini, yet every bar except SplitTimesBar is at the
    // top, so the bar position held in that layout is not applied.
    QCOMPARE(w.dockWidgetArea(w.toolboxDock()), Qt::RightDockWidgetArea);
    for (QToolBar* bar : w.findChildren<QToolBar*>())
      if (bar->objectName() != "SplitTimesBar") QCOMPARE(w.toolBarArea(bar), Qt::TopToolBarArea);
  }

  void theFileDialogSizeIsKeptFromOneRunToTheNext() {
    auto folder = std::make_shared<QTemporaryDir>();
    {
      AppFixture app(folder);
      IniFile ini;
      // Written before start so the start picks the size up.
      ini.setInteger("Dialogs", "FileWidth", 1100);
      ini.setInteger("Dialogs", "FileHeight", 700);
      QVERIFY(ini.save(app.paths.settingsFile));
      app.start();
      QCOMPARE(FileDialogSize(), QSize(1100, 700));
      // Stores a new size in the running program; closing is what writes it out.
      SetFileDialogSize({1200, 800});  // as a dialog the user resized leaves it
      app.close();
    }
    IniFile ini = IniFile::load(folder->filePath("Pitdesk.ini"));
    QCOMPARE(ini.integer("Dialogs", "FileWidth", 0), 1200);
    QCOMPARE(ini.integer("Dialogs", "FileHeight", 0), 800);
    // The height stays a valid 800, but the whole size falls back to 900 × 560 once the width is
    // too small.
    ini.setInteger("Dialogs", "FileWidth", 50);  // too small to read: the default
    QVERIFY(ini.save(folder->filePath("Pitdesk.ini")));
    AppFixture again(folder);
    again.start();
    QCOMPARE(FileDialogSize(), QSize(900, 560));
  }

  void outOfRangeStatesGiveTheNormalState() {
    AppFixture app;
    IniFile ini;
    ini.setValue("Program", "Version", ProgramVersion());
    // Values the start must replace: window states 7 and 9, Style as the text "9" and Captions as
    // the word "zero". LargeIcons 0 is valid and is kept.
    ini.setInteger("Position Main", "WindowState", 7);
    ini.setInteger("Position Times", "WindowState", 9);  // the split-times window is maximised by design
    ini.setValue("Setup", "Style", "9");
    ini.setValue("Setup", "Captions", "zero");
    ini.setInteger("Setup", "LargeIcons", 0);
    QVERIFY(ini.save(app.paths.settingsFile));
    QFile docking(app.paths.dockingFile);  // a broken layout file is ignored
    QVERIFY(docking.open(QIODevice::WriteOnly));
    // Neither the non-layout State nor the non-numeric ActiveGroup gets applied: the Toolbox stays
    // visible and no error is reported.
    docking.write("[Docking]\nState=@@not a layout@@\n[NavBar]\nActiveGroup=x\n");
    docking.close();

    app.start();
    // Both out-of-range states give a normal window; the main one is neither maximised nor
    // minimised.
    QVERIFY(!(app.main().windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
    QVERIFY(!(app.splitTimes().windowState() & Qt::WindowMaximized));
    QVERIFY(app.main().commands().styles[4]->isChecked());
    QVERIFY(app.main().commands().showCaptions->isChecked());
    QVERIFY(!app.main().commands().largeIcons->isChecked());
    QVERIFY(app.main().toolboxDock()->isVisibleTo(&app.main()));
    // The matching version keeps the version question away.
    QVERIFY(app.answers.questions.isEmpty());
    QVERIFY(app.answers.errors.isEmpty());
  }

  void normalBoundsAreRestoredAndSaved() {
    auto folder = std::make_shared<QTemporaryDir>();
    {
      AppFixture app(folder);
      IniFile ini;
      ini.setValue("Program", "Version", ProgramVersion());
      // No Left or Top is written for the main window, so only its size is checked.
      ini.setInteger("Position Main", "Width", 1200);
      ini.setInteger("Position Main", "Height", 900);
      ini.setInteger("Position Main", "WindowState", 0);
      ini.setInteger("Position Times", "Left", 30);
      ini.setInteger("Position Times", "Top", 40);
      ini.setInteger("Position Times", "Width", 640);
      // The height read back below is 480.
      ini.setInteger("Position Times", "Height", 0x1E0);
      ini.setInteger("Position Times", "WindowState", 0);
      QVERIFY(ini.save(app.paths.settingsFile));
      app.start();
      QCOMPARE(app.main().size(), QSize(1200, 900));
      QCOMPARE(app.splitTimes().size(), QSize(640, 480));
      QCOMPARE(app.splitTimes().pos(), QPoint(30, 40));
      // Resized after start; closing saves these bounds together with WindowState 0.
      app.splitTimes().resize(500, 300);
      app.close();
    }
    const IniFile ini = IniFile::load(folder->filePath("Pitdesk.ini"));
    QCOMPARE(ini.integer("Position Times", "Width", 0), 500);
    QCOMPARE(ini.integer("Position Times", "Height", 0), 300);
    QCOMPARE(ini.integer("Position Times", "WindowState", -1), 0);
    // The main window's stored width comes back unchanged.
    QCOMPARE(ini.integer("Position Main", "Width", 0), 1200);
  }

  void theVersionQuestionAnsweredYesResetsTheBars() {
    AppFixture app;
    // Answers yes to the version question, which resets the toolbars.
    app.answers.confirm = true;
    app.start();
    QTRY_COMPARE(app.answers.questions.size(), 1);
    // Only toolbars owned directly by the main window are checked: each must be visible and at the
    // top.
    for (QToolBar* bar : app.main().findChildren<QToolBar*>())
      if (bar->parent() == &app.main()) {
        QVERIFY(bar->isVisibleTo(&app.main()));
        QCOMPARE(app.main().toolBarArea(bar), Qt::TopToolBarArea);
      }
  }

  void commandsStartInTheirDesignState() {
    AppFixture app;
    app.start();
    const Commands& c = app.main().commands();
    // Each case holds the action, its menu text with the & mnemonic, its shortcut (empty when it
    // has none) and whether it is enabled at start.
    struct Case { QAction* action; QString text; QKeySequence shortcut; bool enabled; };
    const Case cases[] = {
        {c.open, "&Open", QKeySequence("Ctrl+O"), true},
        {c.save, "&Save", QKeySequence("Ctrl+S"), false},
        {c.saveAs, "Save &As...", {}, false},
        {c.report, "&Report", {}, false},
        {c.reportBtn, "Report", {}, false},
        {c.exit, "E&xit", QKeySequence("Ctrl+X"), true},
        {c.receive, "&Receive", QKeySequence("Ctrl+R"), false},
        {c.copy, "&Copy to Clipboard", QKeySequence("Ctrl+Ins"), false},  // until a grid has the focus
        {c.paste, "&Paste", QKeySequence("Shift+Ins"), false},
        {c.exportTimes, "Export T&imes", {}, true},
        {c.exportDrivers, "Export &Drivers", {}, true},
        {c.exportTracks, "Export &Tracks", {}, true},
        {c.splitTimes, "&Lap && Split Times", {}, true},
        {c.toolbox, "Toolbox", {}, true},
        {c.logo, "Lo&go", {}, false},
        {c.owner, "&Owner", {}, false},
        {c.restoreAll, "&Restore All", {}, false},
        {c.help, "&Help", QKeySequence("F1"), true},
        {c.about, "&About...", {}, true},
        {c.updatePitdesk, "&Update Pitdesk", {}, true},
        {c.timing, "Timing", {}, false},
        {c.danish, "&Danish", {}, true},
        {c.english, "&English", {}, true},
    };
    for (const Case& k : cases) {
      // A null action fails here, named by its text, before it can be dereferenced.
      QVERIFY2(k.action, qPrintable(k.text));
      QCOMPARE(k.action->text(), k.text);
      QCOMPARE(k.action->shortcut(), k.shortcut);
      QCOMPARE(k.action->isEnabled(), k.enabled);
    }
    // iconText drops the mnemonic: "E&xit" shows as "Exit" on a button.
    QCOMPARE(c.exit->iconText(), QString("Exit"));
    QCOMPARE(c.receive->iconText(), QString("Receive"));
    // The Transfer submenu stays off until a timer is attached.
    QVERIFY(!app.main().transferMenu()->menuAction()->isEnabled());
    QCOMPARE(app.main().transferMenu()->title(), QString("&Transfer"));
    QVERIFY(!app.main().navigation().updateDriversButton()->isEnabled());
    QCOMPARE(app.main().navigation().updateDriversButton()->text(), QString("&Update"));
    QCOMPARE(app.main().toolboxDock()->windowTitle(), QString("Toolbox"));
  }

  // They follow the timer: on once it is attached, off when it is pulled out.
  void transferCommandsSwitchAsOneGroup() {
    // f.tick() makes the window take in the timer's current state. On the first pass the timer is
    // attached; on the second it is pulled out first.
    DeviceFixture f(SampleOrvaneImage());
    MainWindow& w = f.main();
    // Before any tick the group is off, even though the fixture has a timer.
    QVERIFY(!w.transferCommandsEnabled());
    for (bool on : {true, false}) {
      if (!on) f.timer().pullOut();
      f.tick();
      QCOMPARE(w.transferCommandsEnabled(), on);
      // Receive, the Transfer menu, Logo and Owner switch together, and so do both "&Update"
      // buttons.
      for (QAction* a : {w.commands().receive, w.transferMenu()->menuAction(), w.commands().logo,
                         w.commands().owner})
        QCOMPARE(a->isEnabled(), on);
      QCOMPARE(w.navigation().updateDriversButton()->isEnabled(), on);
      QCOMPARE(w.navigation().updateTracksButton()->isEnabled(), on);
    }
  }

  void theAboutBoxClosesOnItsPictureOnly() {
    AppFixture app;
    app.start();
    app.main().commands().about->trigger();
    SplashWindow* about = nullptr;
    // Finds the top-level SplashWindow in the About role, skipping the start splash, which has the
    // Splash role.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<SplashWindow*>(top); s && s->role() == SplashWindow::Role::About) about = s;
    QVERIFY(about);
    QVERIFY(about->isVisible());
    // The About box has a fixed size.
    QCOMPARE(about->size(), QSize(292, 379));
    QCOMPARE(about->versionLine(), "Version: " + ProgramVersion());
    for (QLabel* label : {about->nameLabel(), about->programLabel(), about->copyrightLabel(), about->yearLabel()})
      QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
    QCOMPARE(about->programLabel()->text(), QString("Pitdesk"));
    // QPointer turns null once the window is deleted, so the final check proves deletion rather
    // than just hiding.
    const QPointer<SplashWindow> alive(about);
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(20, 200));  // beside the picture
    QVERIFY(about->isVisible());
    QTest::mouseClick(about, Qt::LeftButton, {}, SplashWindow::kPictureArea.center());
    QTRY_VERIFY(!alive);
  }

  void theSplashIgnoresClicksAndIsShapedByItsMask() {
    AppFixture app;
    IniFile ini;
    ini.setValue("Program", "Version", ProgramVersion());  // no first-start question over the splash
    QVERIFY(ini.save(app.paths.settingsFile));
    app.start();
    SplashWindow* splash = app.main().splash();
    QVERIFY(splash);
    QCOMPARE(splash->role(), SplashWindow::Role::Splash);
    // Unlike the About box, the splash leaves its name label empty.
    QVERIFY(splash->nameLabel()->text().isEmpty());
    // A click on the picture, which closes the About box, leaves the splash up.
    QTest::mouseClick(splash, Qt::LeftButton, {}, SplashWindow::kPictureArea.center());
    QVERIFY(splash->isVisible());
    // Red in the mask picture is cut away: the corners and below the point.
    const QImage mask = SplashWindow::MaskPicture();
    // The mask picture's top-left pixel is pure red, and red marks what is cut away.
    QCOMPARE(mask.pixel(0, 0), qRgb(255, 0, 0));
    QVERIFY(!splash->mask().contains(QPoint(0, 0)));
    QVERIFY(!splash->mask().contains(QPoint(10, 370)));
    // The picture area's centre stays inside the shape.
    QVERIFY(splash->mask().contains(SplashWindow::kPictureArea.center()));
  }

  void theStartupTimerRemovesTheSplashAndStartsThePoll() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    QVERIFY(w.splash());
    QCOMPARE(w.splash()->versionLine(), "Version: " + ProgramVersion());
    // One shot of 1500 ms; the 1000 ms poll is not running yet.
    QVERIFY(w.startupTimer().isActive());
    QVERIFY(w.startupTimer().isSingleShot());
    QCOMPARE(w.startupTimer().interval(), 1500);
    QVERIFY(!w.pollTimer().isActive());
    // The {} fills QTimer::timeout's private-signal argument, so the test fires the timer without
    // waiting.
    emit w.startupTimer().timeout({});
    QVERIFY(!w.startupTimer().isActive());
    QVERIFY(w.pollTimer().isActive());
    QCOMPARE(w.pollTimer().interval(), 1000);
    // The splash goes away some time after the timeout, so QTRY_VERIFY waits for it.
    QTRY_VERIFY(!w.splash());
  }

  void anOrvaneThenACelvoImage() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    NavigationPanel& nav = w.navigation();
    SplitTimesWindow& times = app.splitTimes();
    // Writes the image to a file in the fixture's folder and returns its path.
    const QString orvane = app.writeFile("orvane.orv", SampleOrvaneImage());
    w.LoadSessionFile(orvane);

    // The title carries the loaded file's full path.
    QCOMPARE(ProgramTitle(w), "TRENVIK Pitdesk - " + orvane);
    QCOMPARE(w.document().deviceModel(), DeviceModel::Orvane);
    QVERIFY(w.commands().save->isEnabled() && w.commands().saveAs->isEnabled());
    QVERIFY(w.commands().reportBtn->isEnabled() && w.commands().timing->isEnabled());  // data commands
    QVERIFY(!w.progressBar()->isVisible());
    QCOMPARE(info(w, InfoItem::Model), QString("Model:  Orvane"));
    QCOMPARE(info(w, InfoItem::Version), QString("Version:  1.23"));
    QCOMPARE(info(w, InfoItem::Serial), QString("Serial No:  4711"));
    QCOMPARE(info(w, InfoItem::Owner), QString("Owner:  Søren Ærø"));
    QCOMPARE(info(w, InfoItem::Speed), QString("Speed:  KMH"));
    QCOMPARE(info(w, InfoItem::Beep), QString("Beeper:  on"));
    QCOMPARE(nav.groupCaption(NavigationPanel::DeviceInfo), QString("Orvane Info"));
    // An Orvane shows all three session-related groups next to its device information.
    for (auto g : {NavigationPanel::SessionInfo, NavigationPanel::Drivers, NavigationPanel::Tracks})
      QVERIFY(nav.isGroupVisible(g));

    QCOMPARE(header(nav.driverGrid(), 1), QString("Odometer"));
    QCOMPARE(cell(nav.driverGrid(), 0, 0), QString("Anna"));
    QCOMPARE(cell(nav.driverGrid(), 0, 1), QString("123.4"));
    // A driver with no odometer value gets an empty cell.
    QCOMPARE(cell(nav.driverGrid(), 1, 1), QString());
    QCOMPARE(header(nav.trackGrid(), 1), QString("Length"));
    QCOMPARE(cell(nav.trackGrid(), 0, 1), QString("1250"));

    // Slot 2 holds no recording and is hidden, while slots 1 and 3 show; the entries run up to
    // slot 20.
    QVERIFY(!nav.sessionEntry(1)->isHidden());
    QVERIFY(nav.sessionEntry(2)->isHidden());
    QVERIFY(!nav.sessionEntry(3)->isHidden());
    QCOMPARE(nav.sessionEntry(1)->text(), QString("Session 1:  14/3-2006 18:50 MONZA"));
    // The hour is padded to two places, so 9:05 follows two spaces.
    QCOMPARE(nav.sessionEntry(3)->text(), QString("Session 3:  2/4-2006  9:05 Padborg"));
    for (int s = 4; s <= 20; ++s) QVERIFY(nav.sessionEntry(s)->isHidden());

    // Slots are addressed directly: the selector reaches slot 3.
    QCOMPARE(times.sessionSpin()->minimum(), 1);
    // The range reaches slot number 3 although only two slots hold sessions.
    QCOMPARE(times.sessionSpin()->maximum(), 3);
    QCOMPARE(times.selectedSession(), 1);
    const QTableWidget* grid = times.splitTimesGrid();
    // The grid has eight columns, of which only the first seven headers are compared.
    QCOMPARE(grid->columnCount(), 8);
    const QStringList headers = {"Lap No.", "Session", "Driver", "Lap Times",
                                 "Split 1", "Split 2", "Split Last"};
    for (int c = 0; c < headers.size(); ++c) QCOMPARE(header(grid, c), headers[c]);
    // Four lap rows followed by the "Theo. best" row.
    QCOMPARE(grid->rowCount(), 5);
    const QStringList lap1Anna = {"1", "1", "Anna", "0:48:00", "0:15:00", "0:20:00", "0:13:00"};
    for (int c = 0; c < lap1Anna.size(); ++c) QCOMPARE(cell(grid, 0, c), lap1Anna[c]);
    QCOMPARE(cell(grid, 1, 2), QString("Bo"));
    QCOMPARE(cell(grid, 2, 3), QString("0:46:00"));
    // Every column marks its own best. The lap time best is row 2; Split 1's best is row 0,
    // although row 0's lap time is not the best.
    QVERIFY(isBest(grid, 2, 3));
    QVERIFY(!isBest(grid, 0, 3));
    QVERIFY(isBest(grid, 0, 4));
    QVERIFY(isBest(grid, 2, 5));
    QVERIFY(isBest(grid, 2, 6));
    // Split 1 comes from row 0 and the other splits from row 2. The lap time 0:46:00 equals both
    // the best lap and the sum 0:15:00 + 0:19:00 + 0:12:00, so this row does not tell the two
    // apart.
    const QStringList theo = {"Theo. best", "1", "Anna", "0:46:00", "0:15:00", "0:19:00", "0:12:00"};
    for (int c = 0; c < theo.size(); ++c) QCOMPARE(cell(grid, 4, c), theo[c]);
    QCOMPARE(grid->item(0, 3)->textAlignment(), int(Qt::AlignCenter));
    // Column 3 is at least the width of "0:48:00" plus a 10 px margin.
    const int width3 = grid->fontMetrics().horizontalAdvance("0:48:00") + 10;
    QVERIFY(grid->columnWidth(3) >= width3);

    const QTableWidget* tyres = times.tireTempGrid();
    QVERIFY(tyres->isVisibleTo(&times));
    QCOMPARE(header(tyres, 1), QString("Front Left"));
    QCOMPARE(header(tyres, 4), QString("Rear Right"));
    QCOMPARE(tyres->rowCount(), 2);
    QCOMPARE(cell(tyres, 0, 0), QString("Anna"));
    // Temperatures show one decimal and °C; a missing value gives an empty cell.
    QCOMPARE(cell(tyres, 0, 1), QString("23.5°C"));
    QCOMPARE(cell(tyres, 0, 3), QString());
    QCOMPARE(tyres->height(), SplitTimesWindow::kTyreGridHeight);

    // The driver selector resizes the grid to that driver's splits.
    times.selectDriver(2);
    // Driver 2 has fewer splits, so the grid drops from 8 columns to 5.
    QCOMPARE(times.selectedDriver(), 2);
    QCOMPARE(grid->columnCount(), 5);
    times.selectDriver(1);

    const QString celvo = app.writeFile("celvo.orv", SampleCelvoImage());
    w.LoadSessionFile(celvo);
    QCOMPARE(w.document().deviceModel(), DeviceModel::Celvo);
    QCOMPARE(info(w, InfoItem::Model), QString("Model:  Celvo"));
    QCOMPARE(info(w, InfoItem::Serial), QString("Serial No:  815"));
    QCOMPARE(info(w, InfoItem::Language), QString("Language:  DK"));
    QCOMPARE(nav.groupCaption(NavigationPanel::DeviceInfo), QString("Celvo Info"));
    // The Celvo leaves DeviceInfo as both the active group and the only one.
    QCOMPARE(nav.activeGroup(), NavigationPanel::DeviceInfo);
    for (auto g : {NavigationPanel::SessionInfo, NavigationPanel::Drivers, NavigationPanel::Tracks})
      QVERIFY(!nav.isGroupVisible(g));
    QCOMPARE(nav.count(), 1);
    // The Celvo hides the Speed, Beeper and Temperature entries and shows Clock.
    for (InfoItem i : {InfoItem::Speed, InfoItem::Beep, InfoItem::Temperature})
      QVERIFY(nav.infoEntry(i)->isHidden());
    QVERIFY(!nav.infoEntry(InfoItem::Clock)->isHidden());
    QVERIFY(!times.tireTempGrid()->isVisibleTo(&times));
    QCOMPARE(times.sessionSpin()->minimum(), 1);
    QCOMPARE(times.sessionSpin()->maximum(), 1);
    // Row count and Driver column show the Celvo lists drivers by number, here 1 and 3, not by
    // name.
    QCOMPARE(grid->rowCount(), 4);  // lap 1 of drivers 1 and 3, lap 2 of driver 1, a best row
    QCOMPARE(cell(grid, 0, 2), QString("1"));
    QCOMPARE(cell(grid, 1, 2), QString("3"));
    QCOMPARE(cell(grid, 3, 0), QString("Theo. best"));
    // The Orvane's session entries stay as they were, hidden with their group.
    QCOMPARE(nav.sessionEntry(1)->text(), QString("Session 1:  14/3-2006 18:50 MONZA"));

    // Back to an Orvane: the groups return, the active one stays.
    w.LoadSessionFile(orvane);
    // Reloading the Orvane file brings the hidden groups back and puts the Orvane caption and
    // entries back.
    for (auto g : {NavigationPanel::SessionInfo, NavigationPanel::Drivers, NavigationPanel::Tracks})
      QVERIFY(nav.isGroupVisible(g));
    QCOMPARE(nav.count(), 5);
    QCOMPARE(nav.activeGroup(), NavigationPanel::DeviceInfo);
    QCOMPARE(nav.groupCaption(NavigationPanel::DeviceInfo), QString("Orvane Info"));
    QVERIFY(!nav.infoEntry(InfoItem::Speed)->isHidden());
    QVERIFY(times.tireTempGrid()->isVisibleTo(&times));
  }

  void theEmptyStartShowsAHintAndNoLiveExport() {
    AppFixture app;
    app.start();
    SplitTimesWindow& times = app.splitTimes();
    // Until a session loads, the hint shows and export is off.
    QVERIFY(times.emptyHint()->isVisibleTo(&times));
    QVERIFY(!times.exportAction()->isEnabled());
    app.main().LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    QVERIFY(!times.emptyHint()->isVisibleTo(&times));
    QVERIFY(times.splitTimesGrid()->isVisibleTo(&times));
    QVERIFY(times.exportAction()->isEnabled());
    // A failed load keeps the loaded state: no hint, and export stays on.
    app.main().LoadSessionFile(app.writeFile("wrong.orv", "short"));  // the open session stays
    QVERIFY(!times.emptyHint()->isVisibleTo(&times));
    QVERIFY(times.exportAction()->isEnabled());
  }

  // A wrong size and a valid size without a signature alike: the open
  // session, its title and its views stay as they were.
  void aWrongFileLeavesTheOpenSessionAndSaysSo_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Two bytes over the size the valid row uses; 32768 is that size, but with no signature.
    QTest::newRow("wrong size") << QByteArray(32770, '\x11');
    QTest::newRow("no signature") << QByteArray(32768, '\x11');
  }
  void aWrongFileLeavesTheOpenSessionAndSaysSo() {
    QFETCH(QByteArray, bytes);
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    const QString good = app.writeFile("good.orv", SampleOrvaneImage());
    QVERIFY(w.LoadSessionFile(good));
    const int rows = app.splitTimes().splitTimesGrid()->rowCount();
    QVERIFY(rows > 1);
    // Copied before the failed load so the bytes can be compared afterwards.
    const ImageBuffer image = w.document().image();
    QVERIFY(!w.LoadSessionFile(app.writeFile("wrong.orv", bytes.toStdString())));
    // The status line shows the formatted "Wrong file!" message, which a 5000 ms timer removes.
    QCOMPARE(w.statusLine().line(), StatusLine::FormatLine("Wrong file!", 72));
    QCOMPARE(w.statusLine().removalTimer().interval(), 5000);
    QCOMPARE(w.document().deviceModel(), DeviceModel::Orvane);
    QVERIFY(w.document().image() == image);
    QCOMPARE(ProgramTitle(w), "TRENVIK Pitdesk - " + good);
    QCOMPARE(app.splitTimes().splitTimesGrid()->rowCount(), rows);
    QCOMPARE(info(w, InfoItem::Model), QString("Model:  Orvane"));
    QVERIFY(!w.navigation().sessionEntry(1)->isHidden());
    QVERIFY(!w.progressBar()->isVisible());
    // What is saved is still the open session.
    QVERIFY(w.SaveSessionFile(app.file("kept.orv")));
    // Reloading the saved file gives Loaded and bytes equal to the image held before the failed
    // load.
    TimerDocument kept;
    QCOMPARE(kept.load(app.file("kept.orv").toStdString()).status, LoadStatus::Loaded);
    QVERIFY(kept.image() == image);
  }

  // The selected driver decides how many split columns the table has:
  // driver d has d splits here.
  void theDriverSelectorAndTheTableAlwaysAgree() {
    AppFixture app;
    app.start();
    // Builds a session in which driver d has one lap: one entry of kind 9, then d entries of kinds
    // 1..d, so driver d has d splits.
    auto session = [](int slot, int drivers) {
      SessionPlan s{.slot = slot, .trackName = "MONZA"};
      for (int d = 1; d <= drivers; ++d) {
        s.drivers.push_back({.name = "Driver " + std::to_string(d), .lapCount = 1});
        s.entries.push_back({.driver = d, .kind = 9, .lap = 1, .time = 6000});
        for (int k = 1; k <= d; ++k) s.entries.push_back({.driver = d, .kind = k, .lap = 1, .time = 1000});
      }
      return s;
    };
    // Slots 1 and 3 hold four drivers and slot 2 holds two.
    app.main().LoadSessionFile(app.writeFile(
        "mixed.orv", ImageBuilder(DeviceModel::Orvane).session(session(1, 4)).session(session(2, 2))
                         .session(session(3, 4)).bytes()));
    SplitTimesWindow& times = app.splitTimes();
    auto columnsFor = [&](int driver) {
      times.selectDriver(driver);
      return times.splitTimesGrid()->columnCount();
    };
    times.selectSession(3);
    // Column counts for drivers 2 and 4 in session 3; more splits give more columns.
    const int two = columnsFor(2), four = columnsFor(4);
    QVERIFY(four > two);
    times.selectSession(1);
    // Session 1 also has four drivers, so driver 4 and its column count carry over.
    QCOMPARE(times.splitTimesGrid()->columnCount(), four);
    times.selectSession(2);  // two drivers: the selector comes down to 2
    QCOMPARE(times.driverSpin()->value(), 2);
    QCOMPARE(times.splitTimesGrid()->columnCount(), two);
    times.selectSession(3);  // four again: the selector still says 2, and so does the table
    QCOMPARE(times.driverSpin()->value(), 2);
    QCOMPARE(times.splitTimesGrid()->columnCount(), two);
  }

  void aNarrowWindowDoesNotCutTheMessage() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    // Leaves the maximised state so the 640 × 480 size takes effect.
    w.showNormal();
    w.resize(640, 480);
    w.ShowStatus("Your <B>TRENVIK</B> Orvane is plugged in and ready to use", 63, 4);
    QTest::qWait(50);  // the layout settles
    StatusLabel* label = w.statusLine().label();
    // The label is at least as wide as its minimum size hint; a failure prints both widths.
    QVERIFY2(label->width() >= label->minimumSizeHint().width(),
             qPrintable(QString("%1 < %2").arg(label->width()).arg(label->minimumSizeHint().width())));
    // Over 250 px wide means the hint covers the whole text.
    QVERIFY(label->minimumSizeHint().width() > 250);  // the whole text
  }

  // Hovering a menu entry (a recent file) leaves the status line's panels in view.
  void statusTipsDoNotCoverTheStatusBar() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    // Adds a recent file, whose menu action carries no status tip.
    w.AddToHistory(app.file("a.orv"));
    QVERIFY(w.historyActions().first()->statusTip().isEmpty());
    // Sends a status tip event straight to the window; the status bar shows no temporary message,
    // so its panels stay visible.
    QStatusTipEvent tip("a tip");
    QApplication::sendEvent(&w, &tip);
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
  }

  void theSessionListFollowsTheSplitTimesWindow() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    QListWidget* list = w.navigation().sessionList();
    // Selects session 3 through the navigation panel.
    w.NavBarLinkClick(3);
    QCOMPARE(list->currentItem(), w.navigation().sessionEntry(3));
    // Selecting in the split-times window moves the list's current item and its selection to entry
    // 1, and entry 3 is deselected.
    app.splitTimes().selectSession(1);
    QCOMPARE(list->currentItem(), w.navigation().sessionEntry(1));
    QVERIFY(w.navigation().sessionEntry(1)->isSelected());
    QVERIFY(!w.navigation().sessionEntry(3)->isSelected());
  }

  void theDriverSelectorStopsAtFourWhateverTheSessionClaims() {
    AppFixture app;
    app.start();
    std::string image = SampleOrvaneImage();
    image[0x5DC1] = static_cast<char>(255);  // session 1's block claims 255 drivers
    app.main().LoadSessionFile(app.writeFile("claims.orv", image));
    SplitTimesWindow& times = app.splitTimes();
    QCOMPARE(times.selectedSession(), 1);
    // The driver selector's maximum is capped at 4 whatever the block claims.
    QCOMPARE(times.driverSpin()->maximum(), 4);
    // A request for 255 clamps to 4; the tyre grid then has four rows.
    times.selectDriver(255);
    QCOMPARE(times.driverSpin()->value(), 4);
    QCOMPARE(times.selectedDriver(), 4);
    QCOMPARE(times.tireTempGrid()->rowCount(), 4);
    QCOMPARE(times.splitTimesGrid()->columnCount(), 5);  // driver 4 has no splits
  }

  void aSessionClickSwitchesTheSplitTimesAndShowsTheSummary() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    QListWidget* list = w.navigation().sessionList();
    // Waits for the window to be on screen so item rectangles are valid before a real click.
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const QRect third = list->visualItemRect(w.navigation().sessionEntry(3));
    // A real mouse click at the centre of entry 3 in the list's viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(app.splitTimes().selectedSession(), 3);
    QCOMPARE(app.splitTimes().sessionSpin()->value(), 3);
    // Session 3 has one lap row, with the lap time 1:05:43.
    QCOMPARE(app.splitTimes().splitTimesGrid()->rowCount(), 1);
    QCOMPARE(cell(app.splitTimes().splitTimesGrid(), 0, 3), QString("1:05:43"));
    SummaryPopup& popup = w.summaryPopup();
    QVERIFY(popup.isVisible());
    QVERIFY(popup.message().startsWith("<B><U>Session 3 Information</B></U><br>"));
    QVERIFY(popup.message().contains("at <b>9:05:07</b>"));
    // The popup hides itself after 8000 ms.
    QCOMPARE(popup.hideTimer().interval(), 8000);

    // A second click replaces the message; only the latest is shown.
    const QRect first = list->visualItemRect(w.navigation().sessionEntry(1));
    // Clicking entry 1 switches the session and replaces the popup text.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(app.splitTimes().selectedSession(), 1);
    // The popup writes its date with dashes, unlike the list caption, and gives temperatures to
    // one decimal with °C. The track length, 1250 m, matches the track grid.
    QCOMPARE(popup.message(),
             QString::fromUtf8("<B><U>Session 1 Information</B></U><br>"
                               "Session recorded on <b>14-3-2006</b> at <b>18:50:45</b>.<br>"
                               "2 drivers driving on track <b>MONZA</b> measuring <b>1250 m</b>.<br>"
                               "Asphalt temperature was <b>31.5°C</b> and the environment "
                               "temperature <b>22.0°C</b>."));
    QVERIFY(popup.isVisible());
    // Fires the hide timer by hand instead of waiting.
    emit popup.hideTimer().timeout({});
    QVERIFY(!popup.isVisible());

    // An unrecorded slot and a device-information entry do nothing.
    w.NavBarLinkClick(2);
    // A click on unrecorded slot 2 opens no popup and leaves session 1 selected.
    QVERIFY(!popup.isVisible());
    QCOMPARE(app.splitTimes().selectedSession(), 1);
    QListWidget* infoList = w.navigation().infoList();
    // Makes the info group active before clicking its first entry; device-information entries open
    // no popup.
    w.navigation().setActiveGroup(NavigationPanel::DeviceInfo);
    QTest::mouseClick(infoList->viewport(), Qt::LeftButton, {},
                      infoList->visualItemRect(infoList->item(0)).center());
    QVERIFY(!popup.isVisible());
  }

  void enableAndDisableMenuFollowImageFromDevice() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    // Turns the data commands off but keeps the loaded view; five groups remain.
    w.DisableMenu();
    QVERIFY(!w.commands().save->isEnabled());
    QVERIFY(!w.commands().saveAs->isEnabled());
    QVERIFY(!w.commands().reportBtn->isEnabled());
    QCOMPARE(w.navigation().count(), 5);  // the view stays
    w.EnableMenu();
    // Marked as an image from the device, DisableMenu leaves Save enabled.
    w.workspace().setImageFromDevice(true);
    w.DisableMenu();
    QVERIFY(w.commands().save->isEnabled());
    w.resetTitle();
    // After resetTitle the file path is gone from the title.
    QCOMPARE(ProgramTitle(w), QString("TRENVIK Pitdesk"));
  }

  void minimisingHidesTheSplitTimesWindowAndTheViewMenuBringsItBack() {
    AppFixture app;
    app.start();
    SplitTimesWindow& times = app.splitTimes();
    times.showMinimized();
    // Minimising the split-times window hides it instead of leaving an icon.
    QVERIFY(!times.isVisible());
    app.main().commands().splitTimes->trigger();
    // The View command shows it again, neither minimised nor maximised.
    QVERIFY(times.isVisible());
    QVERIFY(!(times.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
  }

  // Tile Horizontally stacks the windows, each the full width; Tile
  // Vertically sets them side by side, each the full height; both within
  // the workspace, whatever the windows' own sizes.
  void tilingSharesTheWorkspaceAsTheCommandSays_data() {
    QTest::addColumn<bool>("horizontally");
    QTest::newRow("Tile Horizontally") << true;
    QTest::newRow("Tile Vertically") << false;
  }
  void tilingSharesTheWorkspaceAsTheCommandSays() {
    QFETCH(bool, horizontally);
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    // Opens the lap chart as a second sub-window to tile.
    w.LapChartMenuClick();
    QMdiSubWindow* chart = w.lapChartWindow();
    SplitTimesWindow& times = app.splitTimes();
    chart->resize(3000, 2000);  // larger than the workspace
    (horizontally ? w.commands().tileHorizontally : w.commands().tileVertically)->trigger();
    // The workspace's contents size placed at the origin, the frame sub-window geometries are
    // measured in.
    const QRect room(QPoint(0, 0), w.findChild<QMdiArea*>()->contentsRect().size());
    QVERIFY(!times.isMaximized());
    for (const QMdiSubWindow* window : {static_cast<QMdiSubWindow*>(&times), chart}) {
      QVERIFY2(room.contains(window->geometry()), qPrintable(QString("%1 %2,%3 %4x%5").arg(window->objectName())
                                                               .arg(window->x()).arg(window->y())
                                                               .arg(window->width()).arg(window->height())));
      // Tiling horizontally gives each window the full width; tiling vertically gives each the
      // full height.
      QCOMPARE(horizontally ? window->width() : window->height(), horizontally ? room.width() : room.height());
    }
    const QRect both = times.geometry().united(chart->geometry());
    // Together the two windows cover exactly the room and share no pixel.
    QCOMPARE(both, room);  // the two fill it without overlapping
    QVERIFY(!times.geometry().intersects(chart->geometry()));

    // A closed window takes no share.
    chart->close();
    (horizontally ? w.commands().tileHorizontally : w.commands().tileVertically)->trigger();
    // With the chart closed, the split-times window alone fills the room and the chart stays
    // hidden.
    QCOMPARE(times.geometry(), room);
    QVERIFY(!chart->isVisible());
  }

  // Minimize All leaves an icon of each shown window, the split times'
  // included, which their own minimize button hides; a closed window stays
  // closed.
  void minimizeAllKeepsTheSplitTimesAsAnIcon() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    w.LapChartMenuClick();
    // Closed before Minimize All, so the command must leave it closed.
    w.lapChartWindow()->close();
    w.commands().minimizeAll->trigger();
    SplitTimesWindow& times = app.splitTimes();
    // Unlike its own minimize button, Minimize All keeps the split-times window visible as an
    // icon.
    QVERIFY(times.isVisible() && times.isMinimized());
    QVERIFY(!w.lapChartWindow()->isVisible());
    times.showNormal();  // as its icon's Restore does
    QVERIFY(times.isVisible() && !times.isMinimized());
    times.showMinimized();  // its own button still hides it
    QVERIFY(!times.isVisible());
  }

  // Maximised windows too: none hands its maximised state on to the next
  // and stays up.
  void minimizeAllMinimizesMaximisedWindows() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    w.LapChartMenuClick();
    // Maximised before Minimize All; afterwards it must be minimised and no longer maximised.
    w.lapChartWindow()->showMaximized();
    w.commands().minimizeAll->trigger();
    QVERIFY(app.splitTimes().isVisible() && app.splitTimes().isMinimized());
    QVERIFY(w.lapChartWindow()->isMinimized() && !w.lapChartWindow()->isMaximized());
  }

  void theToolboxShowsAWholeSessionEntry() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    ImageBuilder b(DeviceModel::Orvane);
    SessionPlan s;
    // Slot 20 is the last session entry the navigation panel has.
    s.slot = 20;
    s.trackName = "Genk Horensbergdam 2";  // as long as a track name gets
    // Seconds into the day: 23 × 3600 + 59 × 60 = 86340, shown as 23:59.
    s.timeOfDay = 23 * 3600 + 59 * 60;
    s.dayNumber = DayNumberOf(2026, 12, 28);
    s.drivers = {DriverInSession{"Anna", 1, 1, {}, {10000, 10000, 10000, 10000}}};
    s.entries = {{1, 9, 1, 6543, 0}};
    b.session(s);
    w.LoadSessionFile(app.writeFile("long.orv", b.bytes()));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QListWidget* list = w.navigation().sessionList();
    const QString caption = w.navigation().sessionEntry(20)->text();
    QCOMPARE(caption, QString("Session 20:  28/12-2026 23:59 Genk Horensbergdam 2"));
    // The whole caption fits inside the list viewport's width.
    QVERIFY(list->fontMetrics().horizontalAdvance(caption) < list->viewport()->width());
  }

  void everyToolbarButtonHasAPicture() {
    AppFixture app;
    app.start();
    int buttons = 0;
    // Every toolbar action that is neither a separator nor a widget must yield a non-null 24 px
    // pixmap; the count guards against an empty scan.
    for (QToolBar* bar : app.main().findChildren<QToolBar*>())
      for (QAction* action : bar->actions())
        if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action)) {
          QVERIFY2(!action->icon().pixmap(24).toImage().isNull(), qPrintable(action->iconText()));
          ++buttons;
        }
    QVERIFY(buttons >= 10);  // File 5, Transfer 1, Window 3, View 1, and the split-times export
  }

  void theToolboxDockToggles() {
    AppFixture app;
    app.start();
    QAction* toggle = app.main().commands().toolbox;
    // The Toolbox is visible at start, and each trigger flips it.
    QVERIFY(app.main().toolboxDock()->isVisible());
    toggle->trigger();
    QVERIFY(!app.main().toolboxDock()->isVisible());
    toggle->trigger();
    QVERIFY(app.main().toolboxDock()->isVisible());
  }

  // A page is built when it is first shown, and then shows what a page
  // built at the start would: the loaded rows, captions and records, and
  // the "&Update" button as the timer allows.
  void theToolboxBuildsAPageWhenItIsFirstShown() {
    DeviceFixture f(SampleOrvaneImage());
    AppFixture& app = f.app;
    MainWindow& w = f.main();
    NavigationPanel& nav = w.navigation();
    // At start only the SessionInfo page exists; the other four wait until first shown.
    QVERIFY(nav.isPageBuilt(NavigationPanel::SessionInfo));
    for (auto g : {NavigationPanel::Drivers, NavigationPanel::Tracks, NavigationPanel::DeviceInfo,
                   NavigationPanel::Records})
      QVERIFY(!nav.isPageBuilt(g));

    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    f.tick();  // the timer is attached: the "&Update" buttons are on
    // Showing Drivers builds that page alone; Tracks stays unbuilt.
    nav.setActiveGroup(NavigationPanel::Drivers);
    QVERIFY(nav.isPageBuilt(NavigationPanel::Drivers));
    QVERIFY(!nav.isPageBuilt(NavigationPanel::Tracks));
    QVERIFY(nav.driverGrid()->isVisible());
    QCOMPARE(cell(nav.driverGrid(), 0, 0), QString("Anna"));
    QCOMPARE(header(nav.driverGrid(), 1), QString("Odometer"));
    QVERIFY(nav.updateDriversButton()->isEnabled());
    QCOMPARE(info(w, InfoItem::Serial), QString("Serial No:  4711"));
    QCOMPARE(nav.records().driversItem()->childCount(), 3);
    // Rows typed into the late grid reach the workspace.
    nav.driverGrid()->item(1, 0)->setText("Dan");
    // An edit in the late-built grid writes through to the workspace's driver name rows, here row
    // 1.
    QCOMPARE(w.workspace().nameRows(upload::NameList::Drivers)[1].name, std::string("Dan"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
