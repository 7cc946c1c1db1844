// The grids and a spreadsheet through the clipboard: tab-separated text and
// HTML out, tab-separated rows in, with the Drivers grid's own checks.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "app/grids/grid_clipboard.h"
#include "app/windows/main_window.h"
#include "app/grids/name_list_grid.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/split_times_window.h"
#include "app/windows/status_line.h"
#include "app_fixture.h"

namespace pitdesk::app::testing {

// Tests that run on their own, with only a grid, work without a started program. The last three
// need an AppFixture because the copy and paste commands live on the main window.
class ClipboardTest : public QObject {
  Q_OBJECT
 private slots:
  void tabSeparatedTextAsSpreadsheetsWriteIt() {
    struct Case {
      QString text;
      QList<QStringList> rows;
    };
    // Covered cases include CRLF line ends and a missing final newline. Quoted fields may hold
    // tabs and newlines, and a doubled quote inside them becomes one quote. A blank line yields a
    // row with one empty cell, and empty text yields no rows.
    const Case cases[] = {
        {"a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"Søren Ærø\t\t12,5\n", {{"Søren Ærø", "", "12,5"}}},
        {"\"tab\there\"\t\"two\nlines\"\t\"say \"\"hi\"\"\"\n", {{"tab\there", "two\nlines", "say \"hi\""}}},
        {"x\n\ny\n", {{"x"}, {""}, {"y"}}},
        {"", {}},
    };
    for (const Case& c : cases) QCOMPARE(ParseTabSeparated(c.text), c.rows);
  }

  void copiedCellsPasteBackAsTheyWere() {
    QTableWidget grid(3, 2);
    grid.setHorizontalHeaderLabels({"Name", "Odometer"});
    // The cells hold angle brackets, a tab and quotes, so the plain-text and HTML exports must
    // escape them for the round trip to hold.
    const QList<QStringList> cells = {{"Åse <Ølby>", "12.5"}, {"tab\tin \"name\"", ""}, {"Bo", "7"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) grid.setItem(r, c, new QTableWidgetItem(cells[r][c]));

    // Nothing selected: the whole grid with its headers.
    std::unique_ptr<QMimeData> all(CellsAsMimeData(CopiedCells(grid)));
    // With no selection, the header labels come out as an extra first row.
    QCOMPARE(ParseTabSeparated(all->text()), QList<QStringList>({{"Name", "Odometer"}}) + cells);
    QVERIFY(all->html().contains("<td>Åse &lt;Ølby&gt;</td>"));

    // A selection of two cells apart: the rectangle around them.
    grid.setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 1), true);
    grid.setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 0), true);
    // Cells (0,1) and (2,0) span rows 0 to 2 and columns 0 to 1. Inside that rectangle, unselected
    // cells come out as empty strings.
    QCOMPARE(CopiedCells(grid), QList<QStringList>({{"", "12.5"}, {"", ""}, {"Bo", ""}}));
  }

  void pasteIntoTheDriversGridChecksLikeTyping() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    QTableWidget& grid = *w.navigation().driverGrid();
    // The paste starts at the current cell, so rows 22, 23 and 24 receive the three lines. The
    // grid ends at row 23, which pushes both cells of the third line past the end: three pasted,
    // one non-number left out, two left out beyond the grid.
    grid.setCurrentCell(22, 0);
    QApplication::clipboard()->setText(
        "Søren Ærø Østergaard-Andersen Jr\t12,5\n"  // 32 characters: 25 are kept
        "Åse\tabc\n"                                 // no number: left out
        "Bo\t7\n");                                  // one row beyond the last
    w.activateWindow();
    // The paste command only enables for a focused grid in the active window, and it updates
    // asynchronously, hence the wait and QTRY.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    grid.setFocus();
    QTRY_VERIFY(w.commands().paste->isEnabled());
    w.commands().paste->trigger();

    QCOMPARE(grid.item(22, 0)->text(), QString("Søren Ærø Østergaard-Ande"));
    QCOMPARE(grid.item(22, 1)->text(), QString("12,5"));
    QCOMPARE(grid.item(23, 0)->text(), QString("Åse"));
    QVERIFY(!grid.item(23, 1) || grid.item(23, 1)->text().isEmpty());
    QVERIFY(w.workspace().nameListEdited(upload::NameList::Drivers));
    QVERIFY2(w.statusLine().line().contains(
                 "Cells pasted: 3; left out as no number: 1; left out beyond the grid: 2"),
             qPrintable(w.statusLine().line()));

    // And out again, Danish letters and all.
    grid.clearSelection();
    grid.setRangeSelected(QTableWidgetSelectionRange(22, 0, 23, 1), true);
    w.commands().copy->trigger();
    QCOMPARE(ParseTabSeparated(QApplication::clipboard()->text()),
             QList<QStringList>({{"Søren Ærø Østergaard-Ande", "12,5"}, {"Åse", ""}}));
  }

  void clipboardCommandsFollowTheFocusedGrid() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    app.splitTimes().splitTimesGrid()->setFocus();
    QTRY_VERIFY(w.commands().copy->isEnabled());
    // The copy command stays enabled on the split times grid while paste does not. Moving focus to
    // the track grid enables both.
    QVERIFY(!w.commands().paste->isEnabled());  // the split times are the timer's, not typed
    w.navigation().trackGrid()->setFocus();
    QTRY_VERIFY(w.commands().paste->isEnabled());
    QVERIFY(w.commands().copy->isEnabled());
  }
};

}  // namespace pitdesk::app::testing

QTEST_MAIN(pitdesk::app::testing::ClipboardTest)
#include "clipboard_test.moc"
