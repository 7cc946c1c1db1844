/*
 * Lays out and paints a Table through a PageWriter. NaturalWidths measures every column at one
 * type size, and PaintTable lowers the type in half-point steps until the columns fit the page or
 * the smallest size is reached. It then widens every column by one common factor to fill the page.
 * Rows are painted one at a time at the writer's current y, and each row advances it by one row
 * height. When less than a row of room is left, a new page is started and the header row is
 * painted again first.
 */
#include "report/report_table.h"

#include <algorithm>
#include <numeric>

#include "report/page_writer.h"

namespace pitdesk::report {
namespace {

constexpr double kLargestType = 8.5;
constexpr double kSmallestType = 6;
constexpr double kCellPadding = 8;  // points, left and right together
constexpr double kSwatch = 7;

const QColor kHeaderFill(0x34, 0x3a, 0x40);
const QColor kStripe(0xf1, 0xf3, 0xf5);
const QColor kSummaryFill(0xe2, 0xe6, 0xea);
const QColor kBestFill(210, 255, 210);  // as in the split-times window
const QColor kGridLine(0xce, 0xd4, 0xda);

std::vector<double> NaturalWidths(const PageWriter& page, const Table& table, double type) {
  const QFont plain = page.font(type);
  const QFont bold = page.font(type, true);
  std::vector<double> widths(table.headers.size(), 0);
  // Headers are measured in bold because paintRow always sets the header row in bold.
  for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = page.textWidth(bold, table.headers[c]);
  // Cells beyond the header count are neither measured nor painted. The first column also counts
  // the swatch and its 3-point gap, so its width matches the inset paintRow adds at the swatch.
  for (const TableRow& row : table.rows)
    for (std::size_t c = 0; c < std::min(widths.size(), row.cells.size()); ++c)
      widths[c] = std::max(widths[c], page.textWidth(row.cells[c].best ? bold : plain, row.cells[c].text) +
                                          (c == 0 && row.swatch ? kSwatch + 3 : 0));
  for (double& w : widths) w += kCellPadding;
  return widths;
}

}  // namespace

void PaintTable(PageWriter& page, const Table& table) {
  if (table.headers.empty()) return;
  double type = kLargestType;
  std::vector<double> widths = NaturalWidths(page, table, type);
  // The type goes from 8.5 down to 6 in 0.5 steps, so there are at most five shrinks. At 6 the
  // loop stops even when the columns are still wider than the page.
  while (std::accumulate(widths.begin(), widths.end(), 0.0) > page.width() && type > kSmallestType) {
    type -= 0.5;
    widths = NaturalWidths(page, table, type);
  }
  // Stretched to the page's width, each column by its share.
  const double natural = std::accumulate(widths.begin(), widths.end(), 0.0);
  // The factor never drops below 1, so columns are never narrowed. For example, a page 500 wide
  // and a natural total of 400 give 1.25, and an 80-point column becomes 100.
  const double stretch = std::max(1.0, page.width() / natural);
  for (double& w : widths) w *= stretch;

  const QFont plain = page.font(type);
  const QFont bold = page.font(type, true);
  const double rowHeight = page.lineHeight(plain) + 5;
  auto paintRow = [&](const std::vector<TableCell>& cells, const std::optional<QColor>& swatch, QColor fill,
                      QColor ink, bool header) {
    const double y = page.y();
    if (fill.isValid()) page.fill({0, y, page.width(), rowHeight}, fill);
    double x = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      // A row with fewer cells than headers gets empty cells, so its fill and grid line still span
      // the page.
      const TableCell cell = c < cells.size() ? cells[c] : TableCell{};
      if (cell.best) page.fill({x, y, widths[c], rowHeight}, kBestFill);
      double inset = kCellPadding / 2;
      if (c == 0 && swatch) {
        page.fill({x + inset, y + (rowHeight - kSwatch) / 2, kSwatch, kSwatch}, *swatch);
        inset += kSwatch + 3;
      }
      // leftAligned counts columns from the left; with the default of 1, only the first column is
      // left-aligned.
      const int align = (int(c) < table.leftAligned ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
      const QRectF box(x + inset, y, widths[c] - kCellPadding / 2 - inset, rowHeight);
      // Centred text uses the whole cell rather than the inset box, so the swatch does not pull it
      // off centre.
      page.text(align & Qt::AlignLeft ? box : QRectF(x, y, widths[c], rowHeight), align, cell.text,
                header || cell.best ? bold : plain, ink);
      x += widths[c];
    }
    // Only body rows get a grid line under them; the dark header needs none.
    if (!header) page.line(0, y + rowHeight, page.width(), y + rowHeight, kGridLine, 0.4);
    page.advance(rowHeight);
  };
  std::vector<TableCell> header;
  for (const QString& h : table.headers) header.push_back({h});
  auto paintHeader = [&] { paintRow(header, std::nullopt, kHeaderFill, Qt::white, true); };

  // Asks for room for the header and up to two rows (at most three row heights, and one height for
  // a table without rows) before the header is painted.
  page.keep(rowHeight * std::min<std::size_t>(3, table.rows.size() + 1));
  paintHeader();
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    if (page.room() < rowHeight) {
      page.newPage();
      paintHeader();
    }
    const TableRow& row = table.rows[r];
    // A summary row is always shaded, overriding the stripe. Other rows are striped at odd
    // indices, so the 2nd, 4th and so on are striped. An invalid QColor means no fill, which the
    // isValid check relies on.
    const QColor fill = row.summary ? kSummaryFill : (r % 2 ? kStripe : QColor());
    paintRow(row.cells, row.swatch, fill, QColor(0x21, 0x25, 0x29), false);
  }
  page.advance(4);
}

}  // namespace pitdesk::report
