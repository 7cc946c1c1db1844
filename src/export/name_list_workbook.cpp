/*
 * Builds the drivers or tracks workbook from grid entries. EntriesOf copies grid rows 1..24;
 * FillNameListWorkbook writes the headers, numbers the rows and converts the second column by list
 * kind; ExportNameList fills a fresh workbook and writes it. The overloads without texts use the
 * English headers of the matching list.
 */
#include "export/name_list_workbook.h"

#include "export/grid_numbers.h"
#include "export/sheet_finish.h"

namespace pitdesk::exporting {

namespace {

constexpr int kLastColumn = 2;  // C
constexpr const char* kSheetName = "Sheet1";

NameListTexts DefaultTexts(NameList list) {
  return list == NameList::Drivers ? DriverListTexts() : TrackListTexts();
}

}  // namespace

NameListEntries EntriesOf(const NameGrid& grid) {
  NameListEntries entries;
  // Grid row 0 holds headers, so grid row i lands in entry i-1; only the first two grid columns
  // are copied.
  for (int i = 1; i <= kNameListEntries; ++i) entries[i - 1] = {grid[i][0].str(), grid[i][1].str()};
  return entries;
}

void FillNameListWorkbook(xls::Workbook& book, const NameListEntries& entries, NameList list) {
  FillNameListWorkbook(book, entries, list, DefaultTexts(list));
}

void FillNameListWorkbook(xls::Workbook& book, const NameListEntries& entries, NameList list,
                          const NameListTexts& texts) {
  book.removeAllSheets();
  xls::Sheet& sheet = book.addSheet(kSheetName);
  // Column comes first, then row: the three headers fill row 0, columns A..C.
  for (int c = 0; c <= kLastColumn; ++c) sheet.writeText(c, 0, texts.headers[c]);
  MarkHeaderRow(sheet, 0, 0, kLastColumn);
  for (int i = 1; i <= kNameListEntries; ++i) {
    const NameListEntry& entry = entries[i - 1];
    // Column A numbers the rows 1..24 whatever the grid holds.
    sheet.writeInteger(0, i, i);
    sheet.writeText(1, i, entry.name);
    // Odometers keep their decimals; a track length of "12.5" is no whole number and gives 0.
    if (list == NameList::Drivers)
      sheet.writeNumber(2, i, DecimalOrZero(entry.value));
    else
      sheet.writeInteger(2, i, IntegerOrZero(entry.value));
  }
  // The last entry sits in row 24, so centring covers the header and every entry.
  FinishSheet(sheet, kLastColumn, kNameListEntries);
}

void ExportNameList(const NameListEntries& entries, NameList list, const std::filesystem::path& path) {
  ExportNameList(entries, list, path, DefaultTexts(list));
}

void ExportNameList(const NameListEntries& entries, NameList list, const std::filesystem::path& path,
                    const NameListTexts& texts) {
  xls::Workbook book;
  FillNameListWorkbook(book, entries, list, texts);
  // The file name is set only once the sheet is filled; write() throws when the file cannot be
  // written.
  book.setFileName(path);
  book.write();
}

}  // namespace pitdesk::exporting
