/*
 * Shared sheet styling: a bold header font applied to one row's range, and a finishing pass that
 * fits, widens and centres a block of columns and rows.
 */
#include "export/sheet_finish.h"

namespace pitdesk::exporting {

namespace {
constexpr int kHeaderHeightTwips = 200;
constexpr std::uint8_t kDefaultCharset = 1;
}  // namespace

// 200 twips at 20 per point gives the 10-point size.
xls::Font HeaderFont() { return xls::Font{"Ariel", kHeaderHeightTwips, true, kDefaultCharset}; }

void MarkHeaderRow(xls::Sheet& sheet, int row, int firstColumn, int lastColumn) {
  sheet.setFont({firstColumn, row, lastColumn, row}, HeaderFont());
}

void FinishSheet(xls::Sheet& sheet, int lastColumn, int lastRow) {
  // A negative bound marks an empty range; the sheet is left untouched.
  if (lastColumn < 0 || lastRow < 0) return;
  sheet.fitColumnWidths(0, lastColumn);
  // Widening comes after fitting: a column fitted to 2000 becomes 2400.
  for (int c = 0; c <= lastColumn; ++c) sheet.setColumnWidth(c, sheet.columnWidth(c) + kColumnWidening);
  sheet.setAlignment({0, 0, lastColumn, lastRow}, xls::HAlign::Centre, xls::VAlign::Centre);
}

}  // namespace pitdesk::exporting
