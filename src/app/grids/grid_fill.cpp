/*
 * Rebuilds Qt table widgets from a SplitTimesView. Row 0 of each table becomes the horizontal
 * header, and the remaining rows fill the body as centred, read-only items. SizeColumnsToContent
 * then widens each column to fit its text. Both fill functions switch painting off while they work
 * and clear the old items before setting the new row count.
 */
#include "app/grids/grid_fill.h"

#include <QHeaderView>
#include <QTableWidget>

namespace pitdesk::app {
namespace {

// Background for cells that the view flags as best.
const QColor kBestColour(210, 255, 210);

// The item is only enabled and selectable, so the user cannot edit it; setItem hands ownership to
// the grid.
QTableWidgetItem* centredItem(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setTextAlignment(Qt::AlignCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Columns past the end of headerRow get an empty label. textOf pulls the text out of whichever
// element type the table holds: a GridCell or a plain string.
void setHeader(QTableWidget& grid, int columns, const auto& headerRow, auto textOf) {
  QStringList labels;
  for (int c = 0; c < columns; ++c)
    labels << (c < int(headerRow.size()) ? QString::fromStdString(textOf(headerRow[c])) : QString());
  grid.setColumnCount(columns);
  grid.setHorizontalHeaderLabels(labels);
}

}  // namespace

void FillSplitTimesGrid(QTableWidget& grid, const SplitTimesView& view) {
  grid.setUpdatesEnabled(false);
  grid.clearContents();
  // A view with 5 rows gives 1 header row and 4 body rows. An empty view gives 0 rows and leaves
  // the old header labels in place.
  const int bodyRows = view.rows.empty() ? 0 : int(view.rows.size()) - 1;
  grid.setRowCount(bodyRows);
  if (!view.rows.empty())
    setHeader(grid, view.columns, view.rows[0], [](const GridCell& c) { return c.text; });
  for (int r = 0; r < bodyRows; ++r) {
    const auto& row = view.rows[r + 1];
    // Cells past view.columns are dropped; a row shorter than view.columns leaves its trailing
    // cells without items.
    for (int c = 0; c < std::min<int>(view.columns, row.size()); ++c) {
      if (row[c].text.empty()) continue;  // empty cells stay item-less
      auto* item = centredItem(row[c].text);
      if (row[c].best) item->setBackground(kBestColour);
      grid.setItem(r, c, item);
    }
  }
  SizeColumnsToContent(grid);
  grid.setUpdatesEnabled(true);
}

void FillTyreGrid(QTableWidget& grid, const SplitTimesView& view) {
  grid.setUpdatesEnabled(false);
  grid.clearContents();
  const int bodyRows = view.tyreRows.empty() ? 0 : int(view.tyreRows.size()) - 1;
  grid.setRowCount(bodyRows);
  if (!view.tyreRows.empty())
    setHeader(grid, view.tyreColumns, view.tyreRows[0], [](const std::string& s) { return s; });
  // The driver column is painted with the palette's button brush so it stands out like a header.
  const QBrush fixedColumn = grid.palette().button();
  for (int r = 0; r < bodyRows; ++r) {
    const auto& row = view.tyreRows[r + 1];
    for (int c = 0; c < std::min<int>(view.tyreColumns, row.size()); ++c) {
      if (row[c].empty()) continue;
      auto* item = centredItem(row[c]);
      if (c == 0) item->setBackground(fixedColumn);  // the driver column is the fixed one
      grid.setItem(r, c, item);
    }
  }
  // Unlike the split-times grid, the tyre grid is sized only when the view asks for it.
  if (view.sizeTyreColumns) SizeColumnsToContent(grid);
  grid.setUpdatesEnabled(true);
}

void SizeColumnsToContent(QTableWidget& grid) {
  // Body cells are measured with the grid's font and header labels with the header's font. For
  // example, a 40-pixel label and a widest cell of 55 pixels give a width of 65, unless the
  // section's size hint is wider.
  const QFontMetrics cells = grid.fontMetrics();
  QHeaderView& header = *grid.horizontalHeader();
  for (int c = 0; c < grid.columnCount(); ++c) {
    int width = 0;
    if (const auto* h = grid.horizontalHeaderItem(c))
      width = header.fontMetrics().horizontalAdvance(h->text());
    for (int r = 0; r < grid.rowCount(); ++r)
      if (const auto* item = grid.item(r, c))
        width = std::max(width, cells.horizontalAdvance(item->text()));
    // The header's own margins may ask for more than the padding; never clip.
    grid.setColumnWidth(c, std::max(width + kColumnPadding, header.sectionSizeHint(c)));
  }
}

}  // namespace pitdesk::app
