#include "export/name_list_workbook.h"

#include "export/grid_numbers.h"
#include "export/sheet_finish.h"

namespace pitdesk::exporting {

namespace {

constexpr int kLastColumn = 2;  // C
constexpr int kEntries = kGridRows - 1;
constexpr const char* kSheetName = "Sheet1";

NameListTexts DefaultTexts(NameList list) {
  return list == NameList::Drivers ? DriverListTexts() : TrackListTexts();
}

}  // namespace

void FillNameListWorkbook(xls::Workbook& book, const NameGrid& grid, NameList list) {
  FillNameListWorkbook(book, grid, list, DefaultTexts(list));
}

void FillNameListWorkbook(xls::Workbook& book, const NameGrid& grid, NameList list,
                          const NameListTexts& texts) {
  book.removeAllSheets();
  xls::Sheet& sheet = book.addSheet(kSheetName);
  for (int c = 0; c <= kLastColumn; ++c) sheet.writeText(c, 0, texts.headers[c]);
  MarkHeaderRow(sheet, 0, 0, kLastColumn);
  for (int i = 1; i <= kEntries; ++i) {
    sheet.writeInteger(0, i, i);
    sheet.writeText(1, i, grid[i][0].str());
    const std::string_view value = grid[i][1].view();
    if (list == NameList::Drivers)
      sheet.writeNumber(2, i, DecimalOrZero(value));
    else
      sheet.writeInteger(2, i, IntegerOrZero(value));
  }
  FinishSheet(sheet, kLastColumn, kEntries);
}

void ExportNameList(const NameGrid& grid, NameList list, const std::filesystem::path& path) {
  ExportNameList(grid, list, path, DefaultTexts(list));
}

void ExportNameList(const NameGrid& grid, NameList list, const std::filesystem::path& path,
                    const NameListTexts& texts) {
  xls::Workbook book;
  FillNameListWorkbook(book, grid, list, texts);
  book.setFileName(path);
  book.write();
}

}  // namespace pitdesk::exporting
