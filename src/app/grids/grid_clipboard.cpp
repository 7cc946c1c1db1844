/*
 * Moves grid cells to and from the clipboard. A copy runs CopiedCells, which reads the visible
 * cells as rows of strings, then CellsAsMimeData, which writes them as tab-separated text and an
 * HTML table. A paste runs ParseTabSeparated on the clipboard text, then PasteIntoNameGrid on its
 * rows. ParseTabSeparated takes apart the same quoting that CellsAsMimeData adds to cells holding
 * tabs, line breaks or quotes.
 */
#include "app/grids/grid_clipboard.h"

#include <QHeaderView>
#include <QMimeData>
#include <QTableWidget>
#include <algorithm>

#include "app/grids/name_list_grid.h"
#include "upload/name_lists.h"

namespace pitdesk::app {

namespace {

QString CellText(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? item->text() : QString();
}

QString HeaderText(const QTableWidget& grid, int column) {
  const QTableWidgetItem* item = grid.horizontalHeaderItem(column);
  return item ? item->text() : QString();
}

}  // namespace

QList<QStringList> CopiedCells(const QTableWidget& grid) {
  const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
  QList<QStringList> rows;
  // With no selection the whole grid is copied, with a first row of header titles when the header
  // is shown.
  if (ranges.isEmpty()) {
    if (!grid.horizontalHeader()->isHidden()) {
      QStringList headers;
      for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.isColumnHidden(c)) headers.append(HeaderText(grid, c));
      rows.append(headers);
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
      if (grid.isRowHidden(r)) continue;
      QStringList row;
      for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.isColumnHidden(c)) row.append(CellText(grid, r, c));
      rows.append(row);
    }
    return rows;
  }
  // The bounds start past every edge so the first range sets them. For example, ranges at rows
  // 2-3, column 1 and at row 5, columns 3-4 give rows 2 to 5 and columns 1 to 4, with row 4 all
  // empty.
  int top = grid.rowCount(), left = grid.columnCount(), bottom = -1, right = -1;
  for (const QTableWidgetSelectionRange& range : ranges) {
    top = std::min(top, range.topRow());
    left = std::min(left, range.leftColumn());
    bottom = std::max(bottom, range.bottomRow());
    right = std::max(right, range.rightColumn());
  }
  for (int r = top; r <= bottom; ++r) {
    if (grid.isRowHidden(r)) continue;
    QStringList row;
    for (int c = left; c <= right; ++c) {
      if (grid.isColumnHidden(c)) continue;
      const QTableWidgetItem* item = grid.item(r, c);
      // A cell with no item has nothing to ask, so it is looked up in the selection model instead.
      const bool selected = item ? item->isSelected() : grid.selectionModel()->isSelected(grid.model()->index(r, c));
      row.append(selected ? CellText(grid, r, c) : QString());
    }
    rows.append(row);
  }
  return rows;
}

QMimeData* CellsAsMimeData(const QList<QStringList>& rows) {
  QString text;
  QString html = QStringLiteral("<table>");
  for (const QStringList& row : rows) {
    QStringList plain;
    html += QStringLiteral("<tr>");
    for (const QString& cell : row) {
      // A tab or line break inside a cell would split it: spreadsheets quote
      // such cells, and so do we.
      const bool quote = cell.contains(u'\t') || cell.contains(u'\n') || cell.contains(u'"');
      // Quotes are doubled inside the surrounding quotes: a"b becomes "a""b".
      plain.append(quote ? u'"' + QString(cell).replace(u'"', QStringLiteral("\"\"")) + u'"' : cell);
      html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>");
    // Every row ends in a newline, the last one too.
    text += plain.join(u'\t') + u'\n';
  }
  html += QStringLiteral("</table>");
  // The data is made without a parent; the caller takes ownership of it.
  auto* data = new QMimeData;
  data->setText(text);
  data->setHtml(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + html +
                QStringLiteral("</body></html>"));
  return data;
}

QList<QStringList> ParseTabSeparated(const QString& text) {
  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
  // Tells a quote that opens a cell apart from a later one inside it, which is kept as text.
  bool cellStarted = false;
  const auto endCell = [&] {
    row.append(cell);
    cell.clear();
    cellStarted = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        cell += u'"';
        ++i;
      } else if (c == u'"') {
        // This is the closing quote. Anything after it, up to the next tab or line break, is added
        // unquoted.
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == u'"' && !cellStarted) {
      quoted = true;
      cellStarted = true;
    } else if (c == u'\t') {
      endCell();
    } else if (c == u'\n' || c == u'\r') {
      // "\r\n" counts as a single line break, and a lone "\r" ends a row too.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      endCell();
      rows.append(row);
      row.clear();
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  // Flushes text after the last line break. A text ending in a break adds no empty row: "a\tb\n"
  // gives one row a, b, while "a\t" gives a and an empty cell.
  if (cellStarted || !cell.isEmpty() || !row.isEmpty()) {
    endCell();
    rows.append(row);
  }
  return rows;
}

PasteOutcome PasteIntoNameGrid(QTableWidget& grid, const QList<QStringList>& rows) {
  PasteOutcome outcome;
  // With no current cell the index is -1, so the paste starts at row or column 0.
  const int top = std::max(grid.currentRow(), 0);
  const int left = std::max(grid.currentColumn(), 0);
  for (int i = 0; i < rows.size(); ++i) {
    for (int j = 0; j < rows[i].size(); ++j) {
      const int r = top + i, c = left + j;
      // Cells beyond the grid are counted but not written; the grid never grows.
      if (r >= grid.rowCount() || c >= grid.columnCount()) {
        ++outcome.cutOff;
        continue;
      }
      QString text = rows[i][j].trimmed();
      // Column 0 holds the name, cut to what a cell takes. Other columns must be values
      // IsTypedValue accepts, and a refused cell keeps its old text.
      if (c == 0) {
        text.truncate(int(upload::kMaxTypedLength));
      } else if (!IsTypedValue(text)) {
        ++outcome.refused;
        continue;
      }
      QTableWidgetItem* item = grid.item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        grid.setItem(r, c, item);
      }
      item->setText(text);
      ++outcome.pasted;
    }
  }
  return outcome;
}

}  // namespace pitdesk::app
