#pragma once
// The drivers and tracks workbooks: the 24 rows of a two-column grid, as the
// grid stands, on a single sheet "Sheet1".
#include <array>
#include <filesystem>
#include <string>

#include "export/export_texts.h"
#include "export/xls/workbook.h"
#include "session/decoded_image.h"

namespace pitdesk::exporting {

enum class NameList { Drivers, Tracks };

// One row of a driver or track grid as shown, in UTF-8: the name and the
// text of the second column (odometer or length). Plain strings, so that a
// text the user typed into the grid reaches the workbook whole.
struct NameListEntry {
  std::string name;
  std::string value;
};
inline constexpr int kNameListEntries = kGridRows - 1;
// The grid's rows 1..24, top to bottom.
using NameListEntries = std::array<NameListEntry, kNameListEntries>;

// The entries of a decoded grid (its row 0 holds the headers).
NameListEntries EntriesOf(const NameGrid& grid);

// Replaces the workbook's sheets by the one finished sheet. Column C holds
// the second column read as a decimal number (drivers' odometers) or a
// whole number (track lengths); 0 where the text is empty or no number.
void FillNameListWorkbook(xls::Workbook& book, const NameListEntries& entries, NameList list);
void FillNameListWorkbook(xls::Workbook& book, const NameListEntries& entries, NameList list,
                          const NameListTexts& texts);

// Writes the workbook to `path`. Throws xls::WriteError with the system's
// reason when the file cannot be written; an existing file is then left as
// it was.
void ExportNameList(const NameListEntries& entries, NameList list, const std::filesystem::path& path);
void ExportNameList(const NameListEntries& entries, NameList list, const std::filesystem::path& path,
                    const NameListTexts& texts);

}  // namespace pitdesk::exporting
