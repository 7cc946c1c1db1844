// The season library's records and trend views: what they show is the
// library's, here from a small library built by hand; activating a record
// names its session; a library that is missing, empty or unreadable says
// so instead.
#include <QChart>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeWidget>
#include <QXYSeries>
#include <QtTest>

#include "app/library/library_records_view.h"
#include "app/library/library_session_model.h"
#include "app/library/library_trend_view.h"
#include "app/charts/trend_chart.h"
#include "library/library_fixtures.h"
#include "session/temp_dir.h"

using namespace pitdesk;
using namespace pitdesk::library;
using analysis::SessionOf;
using testing_support::TempDir;

namespace {

// Timer 7: Anna, Bo and Carl at the Ring on 1 May, Anna alone there on
// 10 June (an out and an in lap around 6000, 6200, 6100) and once without a
// date, and at Bane on 20 June, where Carl never drove.
void Fill(Library& library) {
  ImportBytes(library,
              OrvaneImage(7, {On(SessionOf(1, "Ring", {"Anna", "Bo", "Carl"}, {{6200, 6000}, {6300}, {6500}}), 2024, 5, 1),
                              On(SessionOf(2, "Ring", {"Anna"}, {{7000, 6000, 6200, 6100, 8000}}), 2024, 6, 10, 14),
                              SessionOf(3, "Ring", {"Anna"}, {{6400}}),
                              On(SessionOf(4, "Bane", {"Anna"}, {{5900}}), 2024, 6, 20)}));
}

QStringList Row(const QTreeWidget* list, int row) {
  QStringList cells;
  const QTreeWidgetItem* item = list->topLevelItem(row);
  for (int c = 0; item && c < item->columnCount(); ++c) cells << item->text(c);
  return cells;
}

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

QList<QPointF> SeriesPoints(const QChart* chart, const QString& name) {
  for (QAbstractSeries* s : chart->series())
    if (s->objectName() == name) return static_cast<QXYSeries*>(s)->points();
  return {};
}

// A library of its own, filled.
struct FilledLibrary {
  FilledLibrary() { Fill(library); }
  TempDir dir;
  Library library{dir / "library.sqlite"};
};

std::int64_t IdOf(Library& library, const std::string& date) {
  for (const SessionRow& r : library.list())
    if (r.date == date) return r.id;
  return -1;
}

}  // namespace

class LibraryViewsTest : public QObject {
  Q_OBJECT
 private slots:
  // The session table reads a page at a time as it is scrolled, in the
  // library's order; sorting by another column reads the rest.
  void theSessionTableReadsPagesAsItScrolls() {
    TempDir dir;
    Library library(dir / "library.sqlite");
    for (std::uint32_t seed = 1; seed <= 23; ++seed) ImportBytes(library, GenerateOrvaneImage({.seed = seed}));
    std::vector<std::int64_t> newestFirst;
    for (const SessionRow& r : library.list()) newestFirst.push_back(r.id);
    QCOMPARE(newestFirst.size(), std::size_t{460});

    app::LibrarySessionModel model;
    model.setSource(&library, {});
    QCOMPARE(model.rowCount(), app::LibrarySessionModel::kPage);
    QCOMPARE(model.total(), 460);
    QTableView table;
    table.setModel(&model);
    table.resize(600, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    while (model.canFetchMore()) {
      const int before = model.rowCount();
      table.scrollToBottom();  // the view asks for the next page at the end
      QTRY_VERIFY(model.rowCount() > before);
    }
    QCOMPARE(model.rowCount(), 460);
    for (int r = 0; r < model.rowCount(); ++r) QCOMPARE(model.row(r).id, newestFirst[std::size_t(r)]);

    model.setSource(&library, {});
    model.sort(app::LibrarySessionModel::Laps, Qt::AscendingOrder);
    QCOMPARE(model.rowCount(), 460);
    QVERIFY(!model.canFetchMore());
    for (int r = 1; r < model.rowCount(); ++r) QVERIFY(model.row(r - 1).laps <= model.row(r).laps);
  }

  void recordsShowTheLibrarysAndNameTheirSession() {
    FilledLibrary filled;
    Library& library = filled.library;
    app::LibraryRecordsView view(&library);
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.message()->isHidden());

    QCOMPARE(view.driversList()->topLevelItemCount(), 3);
    QCOMPARE(Row(view.driversList(), 0),
             QStringList({"Anna", "0:59:00", "Bane", "1", "2024-06-20", "10:00:00", "7", "4"}));
    QCOMPARE(Row(view.driversList(), 1), QStringList({"Bo", "1:03:00", "Ring", "1", "2024-05-01", "10:00:00", "7", "1"}));
    // The Ring's 60.00 was driven twice: the earlier session holds it.
    QCOMPARE(view.tracksList()->topLevelItemCount(), 2);
    QCOMPARE(Row(view.tracksList(), 1),
             QStringList({"Ring", "1:00:00", "Anna", "2", "2024-05-01", "10:00:00", "7", "1"}));
    QCOMPARE(view.theoreticalList()->topLevelItemCount(), 0);  // no splits, no theoretical lap

    QSignalSpy activated(&view, &app::LibraryRecordsView::sessionActivated);
    QTreeWidget* tracks = view.tracksList();
    tracks->setFocus();
    tracks->setCurrentItem(tracks->topLevelItem(1));
    QTest::keyClick(tracks, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).value<qint64>(), IdOf(library, "2024-05-01"));
    QTreeWidget* drivers = view.driversList();
    const QPoint anna = drivers->visualItemRect(drivers->topLevelItem(0)).center();
    QTest::mouseClick(drivers->viewport(), Qt::LeftButton, {}, anna);
    QTest::mouseDClick(drivers->viewport(), Qt::LeftButton, {}, anna);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(1).at(0).value<qint64>(), IdOf(library, "2024-06-20"));
  }

  void recordsSayWhyThereAreNone() {
    app::LibraryRecordsView none(nullptr);
    QVERIFY(!none.message()->isHidden());
    QCOMPARE(none.message()->text(), QString("No library is open."));

    TempDir dir;
    Library library(dir / "library.sqlite");
    app::LibraryRecordsView view(&library);
    QVERIFY(view.message()->text().startsWith("The library holds no lap times yet"));
    Fill(library);
    view.refresh();
    QVERIFY(view.message()->isHidden());
    QCOMPARE(view.driversList()->topLevelItemCount(), 3);

    SqliteDatabase(dir / "library.sqlite").exec("DROP TABLE drivers");
    view.refresh();
    QVERIFY(!view.message()->isHidden());
    QVERIFY(view.message()->text().startsWith("The records could not be read: "));
    QVERIFY(view.message()->text().contains("drivers"));
    QCOMPARE(view.driversList()->topLevelItemCount(), 0);
  }

  void trendPlotsThePairsSessionsByDate() {
    FilledLibrary filled;
    app::LibraryTrendView view(&filled.library);
    view.resize(900, 600);
    QCOMPARE(Items(view.driverBox()), QStringList({"Anna", "Bo", "Carl"}));
    QCOMPARE(Items(view.trackBox()), QStringList({"Bane", "Ring"}));
    QVERIFY(view.showPair("Anna", "Ring"));
    QVERIFY(view.showsChart());
    QCOMPARE(view.chart()->title(), QString("Anna at Ring"));

    // The session without a date has no place on the date axis.
    const double may = QDateTime(QDate(2024, 5, 1), QTime(10, 0)).toMSecsSinceEpoch();
    const double june = QDateTime(QDate(2024, 6, 10), QTime(14, 0)).toMSecsSinceEpoch();
    QCOMPARE(SeriesPoints(view.chart(), "BestLap"), QList<QPointF>({{may, 6000}, {june, 6000}}));
    const QList<QPointF> consistency = SeriesPoints(view.chart(), "Consistency");
    QCOMPARE(consistency.size(), 2);
    QCOMPARE(consistency[0].x(), may);
    QVERIFY(qAbs(consistency[0].y() - 1.4142) < 1e-3);  // 200 hundredths over sqrt(2)
    QCOMPARE(consistency[1], QPointF(june, 1.0));  // the out and in lap left out
    QVERIFY(view.findChild<QLabel*>("LibraryTrendNote")->isVisibleTo(&view));
    QVERIFY(view.findChild<QLabel*>("LibraryTrendNote")->text().endsWith(": 1"));

    const auto* dates = qobject_cast<QDateTimeAxis*>(view.chart()->axes(Qt::Horizontal).front());
    QVERIFY(dates && dates->min().toMSecsSinceEpoch() < may && dates->max().toMSecsSinceEpoch() > june);
    const QString june10 = view.pointText(1);
    QVERIFY(june10.contains("2024-06-10") && june10.contains("1:00:00") && june10.contains("1.000 s"));

    // A pair that never met, and a name the library does not hold.
    QVERIFY(view.showPair("Carl", "Bane"));
    QVERIFY(!view.showsChart());
    QVERIFY(view.points().empty());
    QCOMPARE(view.message()->text(), QString("Carl has no session at Bane in the library."));
    QVERIFY(!view.showPair("Nobody", "Ring"));
    QCOMPARE(view.driverBox()->currentText(), QString("Carl"));
  }

  void trendSaysWhyThereIsNone() {
    app::LibraryTrendView none(nullptr);
    QVERIFY(!none.showsChart());
    QCOMPARE(none.message()->text(), QString("No library is open."));
    QVERIFY(!none.driverBox()->isEnabled() && !none.trackBox()->isEnabled());

    TempDir dir;
    Library library(dir / "library.sqlite");
    app::LibraryTrendView view(&library);
    QVERIFY(!view.showsChart());
    QVERIFY(view.message()->text().startsWith("The library holds no sessions"));
    Fill(library);
    view.refresh();  // the pair with the most laps: Anna at the Ring, not the first names (Anna at Bane)
    QVERIFY(view.showsChart());
    QCOMPARE(view.chart()->title(), QString("Anna at Ring"));
    QCOMPARE(view.points().size(), std::size_t(2));  // the session without a date has no place

    SqliteDatabase(dir / "library.sqlite").exec("DROP TABLE laps");
    view.refresh();
    QVERIFY(!view.showsChart());
    QVERIFY(view.message()->text().startsWith("The trend could not be read: "));
    QVERIFY(view.message()->text().contains("laps"));
  }
};

QTEST_MAIN(LibraryViewsTest)
#include "library_views_test.moc"
