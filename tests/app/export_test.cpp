// Edit > Export and the split-times window's export button: the proposed
// file name, the workbook the core makes from what the windows show, the
// status line, nothing without sessions and the message of a failed write.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QTableWidget>
#include <QtTest>

#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/report_preview.h"
#include "app/windows/split_times_window.h"
#include "app/looks/status_icons.h"
#include "app/windows/status_line.h"
#include "app_fixture.h"
#include "export/name_list_workbook.h"
#include "export/times_workbook.h"
#include "session/builder/image_builder.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

// The words the status line shows after each successful export. A refused, cancelled or failed
// export leaves the line empty instead, as the last tests check.
const QString kFinished = "Finished exporting Excel data";

// Reads the whole file. A file that is missing or cannot be opened gives an empty array, so
// comparing against a workbook the core has just written fails when the export wrote nothing.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The core's export functions take a std::filesystem::path. QFile::encodeName gives the bytes the
// file system uses, so a name with non-ASCII characters reaches the core as it is spelled on disk.
std::filesystem::path localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The sheet names as a real reader (xlrd) sees them.
QStringList sheetNames(const QString& path) {
  QProcess python;
  python.start("/usr/bin/python3",
               {"-c", "import sys, xlrd; print('|'.join(xlrd.open_workbook(sys.argv[1]).sheet_names()))", path});
  // waitForFinished waits its default 30 seconds. A timeout, a missing python3 or xlrd, or a
  // workbook xlrd rejects all give the single name "unreadable". No expected sheet list matches
  // it, so the comparison fails instead of the test stalling.
  if (!python.waitForFinished() || python.exitCode() != 0) return {"unreadable"};
  // The script prints the names joined by '|'; trimmed drops the newline that print adds. For
  // example, "Session 1|Session 3\n" becomes {"Session 1", "Session 3"}.
  return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split('|');
}

// The files an export may have left in a folder (settings files aside).
QStringList workbooksIn(const QString& folder) { return QDir(folder).entryList({"*.xls*", ".*.xls*"}, QDir::Files | QDir::Hidden); }

// Sets the text of the row's first two cells. item() returns null for a cell that holds no item,
// so the row must already have items.
void setRow(QTableWidget* grid, int row, const QString& name, const QString& value) {
  grid->item(row, 0)->setText(name);
  grid->item(row, 1)->setText(value);
}

}  // namespace

class ExportTest : public QObject {
  Q_OBJECT
 private slots:
  // Each export command is triggered with the proposed name accepted. Its file is then compared
  // byte for byte with what the core writes from the same decoded image. So the window adds
  // nothing of its own to the workbook and leaves out nothing shown.
  void eachCommandWritesTheWorkbookOfWhatIsShown() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    app.answers.openFiles = {app.writeFile("monza.orv", SampleOrvaneImage())};
    w.OpenBtnClick();
    const DecodedImage& decoded = w.document().decoded();
    const QString expected = app.file("expected.xls");

    // proposed is the full path the dialog is expected to offer, built from the opened file's base
    // name and the export's kind. For example, monza.orv gives monza_Times.xls in the same folder.
    struct Case {
      QAction* command;
      QString proposed;
      QStringList sheets;
      std::function<void()> writeExpected;  // the core's workbook of the same data
    } cases[] = {
        {w.commands().exportTimes, app.file("monza_Times.xls"), {"Session 1", "Session 3"},
         [&] { exporting::ExportTimes(decoded, localPath(expected)); }},
        {w.commands().exportDrivers, app.file("monza_Drivers.xls"), {"Sheet1"},
         [&] { exporting::ExportNameList(exporting::EntriesOf(decoded.driverGrid), exporting::NameList::Drivers, localPath(expected)); }},
        {w.commands().exportTracks, app.file("monza_Tracks.xls"), {"Sheet1"},
         [&] { exporting::ExportNameList(exporting::EntriesOf(decoded.trackGrid), exporting::NameList::Tracks, localPath(expected)); }},
    };
    // Every case writes its expected workbook to the same expected.xls, replacing the previous
    // case's before comparing.
    for (const Case& c : cases) {
      // Clears the status line first, so the check below sees the line this export set, not the
      // one left by the previous case.
      w.statusLine().StatusBarTimerTimer();
      app.answers.exportFiles = {c.proposed};  // the user takes the proposal
      c.command->trigger();
      QCOMPARE(app.answers.exportOffered.last(), c.proposed);
      QCOMPARE(app.answers.exportKinds.last(), ExportKind::Excel);
      QCOMPARE(sheetNames(c.proposed), c.sheets);
      c.writeExpected();
      QCOMPARE(contents(c.proposed), contents(expected));
      QCOMPARE(w.statusLine().line(), StatusLine::FormatLine(kFinished, picture::kDone));
      QCOMPARE(w.statusLine().removalTimer().interval(), 5000);
    }
    QVERIFY(app.answers.errors.isEmpty());

    // The split-times window's button runs the same times export.
    app.answers.exportFiles = {app.file("button.xls")};
    // The button offers the times name of the open file even though the answer is button.xls. Its
    // workbook equals the one the Times command wrote in the loop.
    app.splitTimes().exportAction()->trigger();
    QCOMPARE(app.answers.exportOffered.last(), app.file("monza_Times.xls"));
    QCOMPARE(contents(app.file("button.xls")), contents(app.file("monza_Times.xls")));
  }

  void celvoTimesAndTheProposalAfterALoadWithoutDialog() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("celvo.orv", SampleCelvoImage()));  // Save would use default.orv
    const QString target = app.file("c.xls");
    app.answers.exportFiles = {target};
    w.commands().exportTimes->trigger();
    // The image was loaded with LoadSessionFile rather than Open, so the save name is still
    // default.orv. The proposal is therefore the bare default_Times.xls, without the folder that
    // monza_Times.xls carried.
    QCOMPARE(app.answers.exportOffered, QStringList{"default_Times.xls"});
    exporting::ExportTimes(w.document().decoded(), localPath(app.file("expected.xls")));
    QCOMPARE(contents(target), contents(app.file("expected.xls")));
    QCOMPARE(sheetNames(target), QStringList{"Session 1"});
  }

  void driversAsEditedAndSorted() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("s.orv", SampleOrvaneImage()));
    QTableWidget* grid = w.navigation().driverGrid();
    // Every row is emptied first, so only the three rows filled next hold names.
    for (int r = 0; r < grid->rowCount(); ++r) setRow(grid, r, "", "");
    setRow(grid, 0, "Åse", "x");
    setRow(grid, 1, "Bo", "1500");
    setRow(grid, 2, "Anna", "123.4");
    // Clicking the name header sorts the grid. The export must follow the shown order Anna, Bo,
    // Åse rather than the typed order, and keep values such as x and 123.4 exactly as typed.
    emit grid->horizontalHeader()->sectionClicked(0);  // by name, as the user sorts
    app.answers.exportFiles = {app.file("d.xls")};
    w.commands().exportDrivers->trigger();

    // The {} leaves every other slot empty, matching the cleared grid rows.
    exporting::NameListEntries shown{};
    shown[0] = {"Anna", "123.4"};
    shown[1] = {"Bo", "1500"};
    shown[2] = {"Åse", "x"};
    exporting::ExportNameList(shown, exporting::NameList::Drivers, localPath(app.file("expected.xls")));
    QCOMPARE(contents(app.file("d.xls")), contents(app.file("expected.xls")));
  }

  void nothingWithoutSessions() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    const auto tryAll = [&] {
      app.answers.exportFiles = {app.file("x.xls")};
      for (QAction* a : {w.commands().exportTimes, w.commands().exportDrivers, w.commands().exportTracks}) a->trigger();
      app.splitTimes().exportAction()->trigger();
    };
    tryAll();  // nothing loaded
    // An Orvane image with drivers and tracks but no recorded session.
    w.LoadSessionFile(app.writeFile("none.orv", ImageBuilder(DeviceModel::Orvane).driver(1, "Anna", 10).track(1, "Spa", 7000).bytes()));
    // Confirms the image really loaded, so the refusals below come from the missing sessions and
    // not from a failed load.
    QCOMPARE(w.navigation().driverGrid()->item(0, 0)->text(), QString("Anna"));
    // Clears the load's message, so the final empty-line check sees only what the exports did.
    w.statusLine().StatusBarTimerTimer();
    tryAll();
    QVERIFY(app.answers.exportOffered.isEmpty());
    QVERIFY(app.answers.errors.isEmpty());
    QVERIFY(workbooksIn(app.folder->path()).isEmpty());
    QVERIFY(w.statusLine().line().isEmpty());
  }

  // A workbook, CSV or report written over the open session file would
  // cost the user the file: refused, however the file is named.
  void theOpenSessionFileIsNeverReplaced() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    const QString session = app.writeFile("monza.orv", SampleOrvaneImage());
    // The link, and the ./monza.orv spelling below, name the open session file by other paths;
    // each must still be refused.
    QVERIFY(QFile::link(session, app.file("link.orv")));
    app.answers.openFiles = {session};
    w.OpenBtnClick();
    // The drivers report opens a preview dialog. This answer presses its Save as PDF, so that
    // command also reaches a file name, here the link.
    app.answers.inDialog = [](QDialog& dialog) {
      if (auto* preview = qobject_cast<ReportPreview*>(&dialog)) preview->savePdfAction()->trigger();
      return false;
    };
    const std::pair<QAction*, QString> cases[] = {
        {w.commands().exportTimes, session},         {w.commands().exportDrivers, app.file("link.orv")},
        {w.commands().exportTracks, app.file("./monza.orv")}, {w.commands().exportCsv, session},
        {w.commands().reportDrivers, app.file("link.orv")},
    };
    for (const auto& [command, chosen] : cases) {
      app.answers.errors.clear();
      app.answers.exportFiles = {chosen};
      command->trigger();
      QCOMPARE(app.answers.errors, QStringList{chosen + " is the open session file. Choose another name so that it is not replaced."});
      // After every refused attempt the session file still holds exactly the sample's bytes.
      QCOMPARE(contents(session), QByteArray::fromStdString(SampleOrvaneImage()));
    }
    QVERIFY(workbooksIn(app.folder->path()).isEmpty());
  }

  void cancelledOrFailedWritesLeaveNoFile() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("s.orv", SampleOrvaneImage()));
    w.statusLine().StatusBarTimerTimer();

    // No answer is queued, so the dialog is cancelled. It was still offered once.
    w.commands().exportTracks->trigger();  // cancelled
    QCOMPARE(app.answers.exportOffered.size(), 1);

    // folder.xls is a directory and missing/ does not exist, so each write fails with the
    // operating system's reason. The two queued answers are used in order, one per command.
    QDir(app.folder->path()).mkdir("folder.xls");
    const QString missing = app.file("missing/t.xls");
    const QString folder = app.file("folder.xls");
    app.answers.exportFiles = {missing, folder};
    w.commands().exportTimes->trigger();
    w.commands().exportDrivers->trigger();
    QCOMPARE(app.answers.errors, (QStringList{"Cannot write " + missing + ": No such file or directory",
                                              "Cannot write " + folder + ": Is a directory"}));
    // Neither failure sets a status line, leaves a workbook in the folder, or puts a file inside
    // folder.xls.
    QVERIFY(w.statusLine().line().isEmpty());
    QVERIFY(workbooksIn(app.folder->path()).isEmpty());
    QVERIFY(QDir(folder).isEmpty());
  }
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
