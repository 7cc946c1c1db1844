#pragma once
// A table on the report's pages: a dark header row, light stripes, best
// values on the split-times table's light green in bold, columns sized to
// their text and stretched to the page's width. A table longer than the
// page goes on over the next pages with its header row repeated; a table
// too wide for the page is set in a smaller type.
#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace pitdesk::report {

class PageWriter;

struct TableCell {
  QString text;
  bool best = false;
};

struct TableRow {
  std::vector<TableCell> cells;
  std::optional<QColor> swatch;  // a driver's colour before the first cell
  bool summary = false;          // a total row (the theoretical best): shaded
};

struct Table {
  std::vector<QString> headers;
  std::vector<TableRow> rows;
  int leftAligned = 1;  // the first columns (names) are left-aligned, the rest centred
};

void PaintTable(PageWriter& page, const Table& table);

}  // namespace pitdesk::report
