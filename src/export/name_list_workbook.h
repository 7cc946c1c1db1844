#pragma once
// The drivers and tracks workbooks: the 24 rows of a two-column grid, as the
// grid stands, on a single sheet "Sheet1".
#include <filesystem>

#include "export/export_texts.h"
#include "export/xls/workbook.h"
#include "session/decoded_image.h"

namespace pitdesk::exporting {

enum class NameList { Drivers, Tracks };

// Replaces the workbook's sheets by the one finished sheet. Column C holds
// the grid's second column read as a decimal number (drivers' odometers) or
// a whole number (track lengths); 0 where the text is empty or no number.
void FillNameListWorkbook(xls::Workbook& book, const NameGrid& grid, NameList list);
void FillNameListWorkbook(xls::Workbook& book, const NameGrid& grid, NameList list,
                          const NameListTexts& texts);

// Writes the workbook to `path`. Throws xls::WriteError with the system's
// reason when the file cannot be written; an existing file is then left as
// it was.
void ExportNameList(const NameGrid& grid, NameList list, const std::filesystem::path& path);
void ExportNameList(const NameGrid& grid, NameList list, const std::filesystem::path& path,
                    const NameListTexts& texts);

}  // namespace pitdesk::exporting
