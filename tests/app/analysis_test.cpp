// The desktop's analysis: the lap chart follows the split-times window, the
// Toolbox's records lead to their session and driver, File > Report shows
// the pages and saves them as PDF, Edit > Export > Export CSV writes the
// laps. What they show is the analysis library's, checked here against it.
#include <QChart>
#include <QCategoryAxis>
#include <QChartView>
#include <QMdiSubWindow>
#include <QScatterSeries>
#include <QAbstractEventDispatcher>
#include <QToolTip>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTreeWidget>
#include <QScreen>
#include <QtTest>

#include "analysis/laps_csv.h"
#include "analysis/stats_cells.h"
#include "app/charts/hover_text.h"
#include "app/windows/lap_chart_window.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/records_panel.h"
#include "app/windows/report_preview.h"
#include "app/windows/split_times_window.h"
#include "app/windows/status_line.h"
#include "app_fixture.h"
#include "device_fixture.h"
#include "language/language_switch.h"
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

// The text of the report File > Report > Split Times saves for what the
// window shows.
QString splitTimesReportText(AppFixture& app, const QString& pdf) {
  app.answers.exportFiles = {pdf};
  app.answers.inDialog = [](QDialog& dialog) {
    if (auto* preview = qobject_cast<ReportPreview*>(&dialog)) preview->savePdfAction()->trigger();
    return false;
  };
  app.main().commands().reportSplitTimes->trigger();
  app.answers.inDialog = nullptr;
  return pdfText(pdf);
}

// The lap chart's markers of the first driver: the series that says when
// the pointer rests on one.
QScatterSeries* lapMarkers(const LapChartWindow& chart) {
  for (QAbstractSeries* s : chart.lapChart()->series())
    if (auto* markers = qobject_cast<QScatterSeries*>(s); markers && markers->count() > 0) return markers;
  return nullptr;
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

  // A short lap chart (a tiled window, say) labels fewer times rather than
  // labels Qt Charts would cut to "…"; grown again, it labels them all.
  void aShortChartLabelsFewerTimes() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    w.commands().lapChart->trigger();
    LapChartWindow& chart = *w.lapChartWindow();
    QWidget* window = &chart;  // its window in the workspace
    while (window && !qobject_cast<QMdiSubWindow*>(window)) window = window->parentWidget();
    QVERIFY(window);
    QWidget& frame = *window;
    auto* times = qobject_cast<QCategoryAxis*>(chart.lapChart()->axes(Qt::Vertical).value(0));
    QVERIFY(times);
    const auto labelRoom = [&] {  // pixels between two labels
      const QList<qreal> at = [&] {
        QList<qreal> values;
        for (const QString& label : times->categoriesLabels()) values << times->endValue(label);
        return values;
      }();
      return at.size() < 2 ? 1e9 : (at[1] - at[0]) * chart.lapChart()->plotArea().height() / (times->max() - times->min());
    };
    const qreal lineHeight = QFontMetricsF(times->labelsFont()).height();

    frame.resize(700, 900);
    QTRY_VERIFY(chart.lapChart()->plotArea().height() > 600);
    const qsizetype tall = times->count();
    QVERIFY(tall >= 4);
    frame.resize(700, 240);
    QTRY_VERIFY(chart.lapChart()->plotArea().height() < 150);
    QVERIFY2(times->count() < tall, qPrintable(QString::number(times->count())));
    QVERIFY(labelRoom() >= 1.5 * lineHeight);
    frame.resize(700, 900);
    QTRY_COMPARE(times->count(), tall);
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
    bool onScreen = false;  // the preview fits the screen it opens on
    app.answers.exportFiles = {pdf};
    app.answers.inDialog = [&](QDialog& dialog) {
      auto* preview = qobject_cast<ReportPreview*>(&dialog);
      if (!preview) return false;
      pages = preview->pageCount();
      const QSize room = preview->screen()->availableSize();
      onScreen = preview->width() <= room.width() && preview->height() <= room.height();
      preview->savePdfAction()->trigger();
      return false;
    };
    w.commands().reportBtn->trigger();
    QVERIFY(pages >= 1);
    QVERIFY(onScreen);
    QCOMPARE(app.answers.exportOffered, QStringList({pdf}));
    QCOMPARE(app.answers.exportKinds, QList<ExportKind>({ExportKind::Pdf}));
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

  // Received and not saved, the report names the timer; saved, the file.
  void aReceivedImagesReportNamesItsTimerUntilSaved() {
    DeviceFixture f(SampleOrvaneImage());
    MainWindow& w = f.main();
    f.tick();  // the timer is found before it is asked for its image
    w.pollTimer().start();
    f.startReceive();
    QTRY_VERIFY(f.receiveEnded());
    QVERIFY(w.imageFromDevice());
    QString text = splitTimesReportText(f.app, f.app.file("received_Report.pdf"));
    QVERIFY2(text.contains("Orvane, serial no. 4711") && !text.contains("default.orv"), qPrintable(text));

    f.app.answers.saveFiles = {f.app.file("monza.orv")};
    w.SaveAsBtnClick();
    text = splitTimesReportText(f.app, f.app.file("saved_Report.pdf"));
    QVERIFY2(text.contains("monza.orv") && !text.contains("serial no."), qPrintable(text));
  }

  // The summary box tells what the timer records, in the program's
  // language: a Celvo keeps no date, time, track or temperatures, so none
  // shows as zeros.
  void theReportSummaryTellsWhatTheTimerRecordsInTheProgramsLanguage() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("celvo.orv", SampleCelvoImage()));
    QString text = splitTimesReportText(app, app.file("celvo_Report.pdf"));
    QVERIFY2(text.contains("Session 1 Information") && text.contains("Drivers in the session: 2."), qPrintable(text));
    for (const char* zero : {"0-0-00", "0 m", "°C", "recorded on"})
      QVERIFY2(!text.contains(zero), zero);

    QString error;
    auto& languages = language::LanguageSwitch::program();
    languages.setFolders({QStringLiteral(PITDESK_LANGUAGE_DIR)});
    QVERIFY2(languages.switchTo(language::Language::Danish, &error), qPrintable(error));
    text = splitTimesReportText(app, app.file("celvo_da.pdf"));
    const bool celvoInDanish = text.contains("Oplysninger om session 1") && text.contains("Kørere i sessionen: 2.");
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    const QString orvane = splitTimesReportText(app, app.file("orvane_da.pdf"));
    QVERIFY2(languages.switchTo(language::Language::English, &error), qPrintable(error));
    QVERIFY2(celvoInDanish, qPrintable(text));
    QVERIFY2(orvane.contains("Sessionen blev optaget den") && orvane.contains("Asfalttemperaturen var") &&
                 !orvane.contains("Lap No.") &&
                 orvane.contains("MONZA"),
             qPrintable(orvane));
  }

  // Print... on a computer without a printer offers the PDF instead of
  // doing nothing.
  void printWithoutAPrinterOffersAPdf() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("monza.orv", SampleOrvaneImage()));
    const QString pdf = app.file("printed.pdf");
    app.answers.exportFiles = {pdf};
    for (const bool yes : {false, true}) {
      app.answers.confirm = yes;
      app.answers.inDialog = [](QDialog& dialog) {
        auto* preview = qobject_cast<ReportPreview*>(&dialog);
        if (!preview) return false;  // a print dialog: no printer was to be asked for
        preview->printerSetUp = [] { return false; };
        preview->printAction()->trigger();
        return false;
      };
      w.commands().reportSplitTimes->trigger();
      QCOMPARE(app.answers.questions.size(), yes ? 2 : 1);
      QVERIFY(app.answers.questions.last().contains("No printer is set up"));
      QCOMPARE(QFile::exists(pdf), yes);
    }
    QVERIFY(pdfText(pdf).contains("MONZA"));
  }

  // A lap's hover text stays while the pointer rests on it: the view's own
  // tool-tip event, which comes about a second in, leaves it alone.
  void aHoverTextStaysWhileThePointerRests() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("orvane.orv", SampleOrvaneImage()));
    w.LapChartMenuClick();
    QScatterSeries* markers = lapMarkers(*w.lapChartWindow());
    QVERIFY(markers);
    auto* view = qobject_cast<QChartView*>(w.lapChartWindow()->views()->currentWidget());
    QVERIFY(view);
    emit markers->hovered(markers->at(0), true);
    QTRY_VERIFY(QToolTip::isVisible());
    const QString shown = QToolTip::text();
    QVERIFY(shown.contains("Anna"));
    const QPoint at = view->viewport()->rect().center();
    QHelpEvent rest(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &rest);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), shown);
    // Qt hides a tip on a short timer: nothing may count down to that, only
    // the tip's own expiry, an hour away.
    QCOMPARE(tipTimers(), QList<int>{HoverTextMilliseconds});
    emit markers->hovered(markers->at(0), false);
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  // The intervals of the timers running on the tool tip.
  static QList<int> tipTimers() {
    QList<int> intervals;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel"))
        for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(top))
          intervals.append(timer.interval);
    return intervals;
  }

  // The statistics' column heads show a driver's name whole, not cut to
  // the width of the figures.
  void theStatisticsHeadsShowTheNames() {
    ImageBuilder b(DeviceModel::Orvane);
    SessionPlan s;
    s.trackName = "Ugledige";
    DriverInSession anders{"Anders Bækgaard", 2, 1, {}, {10000, 10000, 10000, 10000}};
    DriverInSession bo{"Bo", 2, 1, {}, {10000, 10000, 10000, 10000}};
    s.drivers = {anders, bo};
    s.entries = {{1, 9, 1, 6000, 0}, {2, 9, 1, 6100, 0}, {1, 9, 2, 6200, 0}, {2, 9, 2, 6300, 0}};
    b.session(s);
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.LoadSessionFile(app.writeFile("long.orv", b.bytes()));
    w.LapChartMenuClick();
    const QTableWidget* grid = w.lapChartWindow()->statsGrid();
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("1 Anders Bækgaard"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("2 Bo"));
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
    QCOMPARE(app.answers.exportKinds.last(), ExportKind::Csv);
    QCOMPARE(contents(csv).toStdString(), analysis::LapsCsv(w.document().decoded()).text);
    QVERIFY(w.statusLine().label()->plainText().contains("CSV"));

    app.answers.exportFiles = {app.file("no such folder/laps.csv")};
    w.commands().exportCsv->trigger();
    QCOMPARE(app.answers.errors.size(), 1);
  }
};

QTEST_MAIN(AnalysisTest)
#include "analysis_test.moc"
