#pragma once
// Grids to and from the clipboard as a spreadsheet takes them: the selected
// cells (or the whole grid, with its headers, when nothing is selected) as
// tab-separated text and as an HTML table; pasted tab-separated rows into
// the Drivers and Tracks grids from the current cell on.
#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;
class QTableWidget;

namespace pitdesk::app {

// The grid's cells that a copy takes, row by row. Hidden rows and columns
// are left out; a selection of several ranges takes the rectangle around
// them, empty where nothing was selected.
QList<QStringList> CopiedCells(const QTableWidget& grid);

// `rows` as "text/plain" (tab-separated, one line each) and "text/html".
QMimeData* CellsAsMimeData(const QList<QStringList>& rows);

// Tab-separated rows as spreadsheets put them on the clipboard: lines end in
// "\n" or "\r\n", a cell in double quotes may hold tabs, line breaks and ""
// for a quote.
QList<QStringList> ParseTabSeparated(const QString& text);

// What a paste into a Drivers or Tracks grid came to.
struct PasteOutcome {
  int pasted = 0;   // cells written
  int refused = 0;  // values that are no number, as the editor refuses them
  int cutOff = 0;   // cells beyond the grid's last row or column
};

// Writes `rows` into `grid` from its current cell (the top-left cell when
// there is none) as typing would: names cut to the characters a cell takes,
// values only when they are numbers the editor accepts.
PasteOutcome PasteIntoNameGrid(QTableWidget& grid, const QList<QStringList>& rows);

}  // namespace pitdesk::app
