// The sheet model: what the writer operations change and how columns are
// fitted.
#include <gtest/gtest.h>

#include "export/xls/displayed_number.h"
#include "export/xls/workbook.h"

namespace pitdesk::xls {
namespace {

TEST(XlsSheet, RangeFontAndAlignmentChangeOnlyExistingCells) {
  Workbook book;
  Sheet& sheet = book.addSheet("S");
  sheet.writeText(0, 0, "a");
  sheet.writeNumber(2, 0, 1.5, "0.0");
  sheet.writeInteger(5, 5, 7);  // outside the range
  // The range covers (1,0), which was never written; it must stay absent, so the cell count stays
  // 3.
  sheet.setFont({0, 0, 3, 3}, Font{"Ariel", 200, true, 1});
  sheet.setAlignment({0, 0, 3, 3}, HAlign::Centre, VAlign::Centre);
  EXPECT_EQ(sheet.cells().size(), 3u);
  EXPECT_EQ(sheet.cell(1, 0), nullptr);
  EXPECT_NE(sheet.cell(2, 0)->style.font, 0);
  EXPECT_EQ(sheet.cell(2, 0)->style.hAlign, HAlign::Centre);
  // 164 is the first index BIFF leaves for custom number formats, the one "0.0" received. A font
  // change must not reset it.
  EXPECT_EQ(sheet.cell(2, 0)->style.format, 164);  // kept by the font change
  // Cell (5,5) lies outside the range, so it keeps the default style.
  EXPECT_EQ(sheet.cell(5, 5)->style, CellStyle{});
}

TEST(XlsSheet, FittingMeasuresDisplayedTextInTheCellFont) {
  Workbook book;
  Sheet& sheet = book.addSheet("S");
  sheet.writeText(0, 0, "Avg. Speed");
  sheet.writeText(1, 0, "Avg. Speed");
  sheet.setFont({1, 0, 1, 0}, Font{"Ariel", 200, true, 1});
  sheet.writeNumber(2, 0, 83.45, "0.00");
  // Widths are measured on the formatted text, so "0.0" shows 83.5 and measures narrower than
  // 83.45.
  sheet.writeNumber(3, 0, 83.45, "0.0");
  sheet.writeText(4, 0, "iiii");
  sheet.writeText(4, 1, "WWWW");
  // Column 6 has no cells, so fitting must leave this width alone.
  sheet.setColumnWidth(6, 999);
  sheet.fitColumnWidths(0, 7);
  EXPECT_GT(sheet.columnWidth(1), sheet.columnWidth(0)) << "bold is wider";
  EXPECT_GT(sheet.columnWidth(2), sheet.columnWidth(3)) << "83.45 is wider than 83.5";
  EXPECT_EQ(sheet.columnWidth(2), 1152) << "four digits and a point: 4.5 digit widths";
  EXPECT_GT(sheet.columnWidth(4), 4 * 256) << "the widest text of the column counts";
  EXPECT_EQ(sheet.columnWidth(6), 999) << "a column without cells keeps its width";
  // 2340 is the default width, which a column that was never set keeps through fitting.
  EXPECT_EQ(sheet.columnWidth(7), 2340);
}

TEST(XlsSheet, DisplayedNumbers) {
  struct Case {
    double value;
    const char* format;
    const char* shown;
  } cases[] = {
      {83.45, "0.00", "83.45"}, {0, "0.00", "0.00"},   {655.35, "0.00", "655.35"}, {21.5, "0.0", "21.5"},
      {123.4, "General", "123.4"}, {1500, "General", "1500"}, {1234567.5, "#,##0.00", "1,234,567.50"},
      {-1234, "#,##0", "-1,234"}, {0.25, "0%", "25%"},   {3, "0", "3"},
  };
  // The format decides the text. Fixed decimals pad or round, General drops trailing zeros,
  // "#,##0" groups thousands, and "%" multiplies by 100.
  for (const Case& c : cases) EXPECT_EQ(DisplayedNumber(c.value, c.format), c.shown) << c.format;
}

TEST(XlsSheet, RejectsWhatExcelCannotHold) {
  Workbook book;
  // The names are rejected for being empty, for holding : / [ ] or ?, or for being 32 characters
  // long.
  for (const char* bad : {"", "a:b", "a/b", "x[1]", "what?", "0123456789012345678901234567890X"})
    EXPECT_THROW(book.addSheet(bad), std::invalid_argument) << bad;
  Sheet& sheet = book.addSheet("Fine");
  // Column 256 and row 65536 are each one past the last the sheet accepts.
  EXPECT_THROW(sheet.writeInteger(256, 0, 1), std::out_of_range);
  EXPECT_THROW(sheet.writeInteger(0, 65536, 1), std::out_of_range);
  // Setting a number format on a cell that was never written throws.
  EXPECT_THROW(sheet.setNumberFormat(1, 1, "0.0"), std::logic_error);
  book.addSheet("FINE");
  // addSheet("FINE") was accepted; the case-insensitive clash is only reported when the stream is
  // built.
  EXPECT_THROW(book.biffStream(), std::invalid_argument) << "names are unique ignoring case";
  book.removeAllSheets();
  EXPECT_THROW(book.biffStream(), std::invalid_argument) << "no sheet";
}

TEST(XlsSheet, ClearKeepsTheNameAndDefaultNamesDoNotClash) {
  Workbook book;
  Sheet& sheet = book.addSheet("Sheet2");
  sheet.writeText(0, 0, "x");
  sheet.setColumnWidth(0, 5000);
  sheet.clear();
  EXPECT_TRUE(sheet.cells().empty());
  // clear also resets column widths to the default, not just the cells.
  EXPECT_EQ(sheet.columnWidth(0), 2340);
  EXPECT_EQ(sheet.name(), "Sheet2");
  // With the only sheet named Sheet2, an unnamed sheet gets Sheet3 rather than a clashing name.
  EXPECT_EQ(book.addSheet().name(), "Sheet3");
}

}  // namespace
}  // namespace pitdesk::xls
