// The desktop's analysis: the lap chart follows the split-times window, the
// Toolbox's records lead to their session and driver, File > Report shows
// the pages and saves them as PDF, Edit > Export > Export CSV writes the
// laps. What they show is the analysis library's, checked here against it.
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "analysis/laps_csv.h"
#include "analysis/stats_cells.h"
#include "app/lap_chart_window.h"
#include "app/main_window.h"
#include "app/navigation_panel.h"
#include "app/records_panel.h"
#include "app/report_preview.h"
#include "app/split_times_window.h"
#include "app/status_line.h"
#include "app_fixture.h"
#include "session/builder/image_builder.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

// The drivers the lap chart draws a line for, as its legend names them.
QStringList lineNames(const LapChartWindow& chart) {
  QStringList names;
  for (QAbstractSeries* s : chart.lapChart()->series())
    if (!s->name().isEmpty()) names << s->name();
  return names;
}

QString cell(const QTableWidget* grid, analysis::StatsColumn figure, int column) {
  const QTableWidgetItem* item = grid->item(figure - 1, column);  // the driver heads the column
  return item ? item->text() : QString();
}

// One driver with an out lap, two racing laps and an in lap.
std::string FourLapImage() {
  ImageBuilder b(DeviceModel::Orvane);
  SessionPlan s;
  s.slot = 2;
  s.trackName = "Ugledige";
  DriverInSession ida{"Ida", 4, 2, {}, {10000, 10000, 10000, 10000}};
  ida.best[9] = 6000;
  s.drivers = {ida};
  s.entries = {{1, 9, 1, 7000, 0}, {1, 9, 2, 6000, 0}, {1, 9, 3, 6200, 0}, {1, 9, 4, 7500, 0}};
  b.session(s);
  return b.bytes();
}

QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {path, "-"});
  return p.waitForFinished() && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : "unreadable";
}

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class AnalysisTest : public QObject {
  Q_OBJECT
 private slots:
  void theChartFollowsTheSessionSelectorAndANewImage() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    QVERIFY(!w.commands().timing->isEnabled() && !w.commands().lapChart->isEnabled());  // nothing to chart
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    QVERIFY(w.commands().timing->isEnabled() && w.commands().lapChart->isEnabled());
    w.commands().timing->trigger();
    LapChartWindow* chart = w.lapChartWindow();
    QVERIFY(chart && chart->isVisible());
    QCOMPARE(chart->shownSession(), 1);
    QCOMPARE(lineNames(*chart), QStringList({"1 Anna", "2 Bo"}));
    QCOMPARE(chart->statsGrid()->columnCount(), 2);
    QCOMPARE(cell(chart->statsGrid(), analysis::kStatsBest, 0), QString("0:46:00"));

    app.splitTimes().selectSession(3);  // the selector, as the user turns it
    QCOMPARE(chart->shownSession(), 3);
    QCOMPARE(lineNames(*chart), QStringList({"1 Cay"}));
    QCOMPARE(chart->driverBox()->currentText(), QString("1 Cay"));

    // Closed, it catches up when shown again.
    chart->close();
    app.splitTimes().selectSession(1);
    w.commands().lapChart->trigger();
    QVERIFY(chart->isVisible());
    QCOMPARE(lineNames(*chart), QStringList({"1 Anna", "2 Bo"}));

    // A new image: the Celvo's one session with drivers 1 and 3.
    w.LoadSessionFile(app.writeFile("celvo.orv", SampleCelvoImage()));
    QCOMPARE(chart->shownSession(), 1);
    QCOMPARE(chart->series().drivers.size(), std::size_t(2));
    QCOMPARE(lineNames(*chart).size(), 2);
    QVERIFY(lineNames(*chart).first().startsWith("1 "));
    QVERIFY(lineNames(*chart).last().startsWith("3 "));
  }

  void statisticsAllLapsAndTheHoverText() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("four.orv", FourLapImage()));
    app.splitTimes().selectSession(2);
    w.commands().lapChart->trigger();
    LapChartWindow& chart = *w.lapChartWindow();
    QVERIFY(!chart.allLapsBox()->isChecked());
    QCOMPARE(cell(chart.statsGrid(), analysis::kStatsCleanLaps, 0), QString("2"));  // without the out and in lap
    QCOMPARE(cell(chart.statsGrid(), analysis::kStatsMean, 0), QString("1:01:00"));
    chart.allLapsBox()->click();
    QCOMPARE(cell(chart.statsGrid(), analysis::kStatsCleanLaps, 0), QString("4"));
    QCOMPARE(cell(chart.statsGrid(), analysis::kStatsMean, 0), QString("1:06:75"));

    const QString best = chart.lapText(1, 2);
    QVERIFY2(best.contains("1 Ida") && best.contains("Lap 2") && best.contains("1:00:00") &&
                 best.contains("the best lap"),
             qPrintable(best));
    QVERIFY(chart.lapText(1, 1).contains("out lap"));
    QVERIFY(chart.lapText(1, 4).contains("in lap"));
  }

  void aRecordShowsItsSessionAndDriver() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    NavigationPanel& nav = w.navigation();
    RecordsPanel& records = nav.records();
    nav.setActiveGroup(NavigationPanel::Records);
    QCOMPARE(records.driversItem()->childCount(), 3);  // Anna, Bo, Cay
    QCOMPARE(records.tracksItem()->childCount(), 2);   // MONZA, Padborg
    QCOMPARE(records.driversItem()->child(1)->text(0), QString("Bo"));
    QCOMPARE(records.driversItem()->child(1)->text(1), QString("0:50:00"));

    struct Case { QTreeWidgetItem* record; int session; int driver; } cases[] = {
        {records.driversItem()->child(2), 3, 1},  // Cay, session 3
        {records.driversItem()->child(1), 1, 2},  // Bo, driver 2 of session 1
    };
    for (const Case& c : cases) {
      records.scrollToItem(c.record);
      QTest::mouseClick(records.viewport(), Qt::LeftButton, {}, records.visualItemRect(c.record).center());
      QCOMPARE(app.splitTimes().selectedSession(), c.session);
      QCOMPARE(app.splitTimes().selectedDriver(), c.driver);
      QVERIFY(w.lapChartWindow() && w.lapChartWindow()->isVisible());
      QCOMPARE(w.lapChartWindow()->shownSession(), c.session);
      QCOMPARE(w.lapChartWindow()->selectedDriver(), c.driver);
    }

    w.LoadSessionFile(app.writeFile("celvo.orv", SampleCelvoImage()));
    QVERIFY(!nav.isGroupVisible(NavigationPanel::Records));  // as the lists, not in a Celvo's view
  }

  void theReportPreviewPrintsAndSavesAPdf() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    QVERIFY(!w.commands().reportBtn->isEnabled());
    app.answers.openFiles = {app.writeFile("monza.orv", SampleOrvaneImage())};
    w.OpenBtnClick();  // as File > Open, which names the file the exports offer
    QVERIFY(w.commands().reportBtn->isEnabled() && w.commands().report->isEnabled());
    QVERIFY(w.commands().report->isVisible());

    const QString pdf = app.file("monza_Report.pdf");
    int pages = 0;
    app.answers.exportFiles = {pdf};
    app.answers.inDialog = [&](QDialog& dialog) {
      auto* preview = qobject_cast<ReportPreview*>(&dialog);
      if (!preview) return false;
      pages = preview->pageCount();
      preview->savePdfAction()->trigger();
      return false;
    };
    w.commands().reportBtn->trigger();
    QVERIFY(pages >= 1);
    QCOMPARE(app.answers.exportOffered, QStringList({pdf}));
    const QString text = pdfText(pdf);
    for (const char* expected : {"MONZA", "Anna", "Bo", "0:46:00", "Driver statistics"})
      QVERIFY2(text.contains(expected), expected);
    QVERIFY(w.statusLine().line().contains("monza_Report.pdf"));

    // A file that cannot be replaced stays as it was, and the user is told.
    QFile::remove(pdf);
    app.writeFile("monza_Report.pdf", "the team's own file");
    QFile::setPermissions(pdf, QFileDevice::ReadOwner);
    app.answers.exportFiles = {pdf};
    w.commands().reportDrivers->trigger();
    QCOMPARE(app.answers.errors.size(), 1);
    QVERIFY(app.answers.errors.first().contains("Cannot write"));
    QCOMPARE(contents(pdf), QByteArray("the team's own file"));
  }

  void nothingToReportIsSaidInTheStatusLine() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    app.splitTimes().selectSession(2);  // not recorded
    bool shown = false;
    app.answers.inDialog = [&](QDialog&) { return shown = true; };
    w.commands().reportSplitTimes->trigger();
    QVERIFY(!shown);
    QVERIFY(w.statusLine().label()->plainText().contains("Session 2 holds no recorded session"));
  }

  void exportCsvWritesTheLapsOfEverySession() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.commands().exportCsv->trigger();  // nothing loaded
    QVERIFY(w.statusLine().label()->plainText().contains("nothing exported"));
    QVERIFY(app.answers.exportOffered.isEmpty());

    app.answers.openFiles = {app.writeFile("monza.orv", SampleOrvaneImage())};
    w.OpenBtnClick();  // as File > Open, which names the file the exports offer
    const QString csv = app.file("monza_Laps.csv");
    app.answers.exportFiles = {csv};
    w.commands().exportCsv->trigger();
    QCOMPARE(app.answers.exportOffered.last(), csv);
    QCOMPARE(contents(csv).toStdString(), analysis::LapsCsv(w.document().decoded()).text);
    QVERIFY(w.statusLine().label()->plainText().contains("CSV"));

    app.answers.exportFiles = {app.file("no such folder/laps.csv")};
    w.commands().exportCsv->trigger();
    QCOMPARE(app.answers.errors.size(), 1);
  }
};

QTEST_MAIN(AnalysisTest)
#include "analysis_test.moc"
