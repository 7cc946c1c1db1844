#pragma once
// What every exported sheet shares: the header font, the number formats and
// the finishing steps (fitted columns, widened, everything centred).
#include "export/xls/sheet.h"
#include "export/xls/style.h"

namespace pitdesk::exporting {

// The header font: face "Ariel" (as the original program names it), 10
// points, bold, in the system's default character set.
xls::Font HeaderFont();

inline constexpr const char* kOneDecimal = "0.0";
inline constexpr const char* kTwoDecimals = "0.00";
// Added to every fitted column, about one and a half characters.
inline constexpr int kColumnWidening = 400;

// Bolds the existing cells of one header row, columns first..last.
void MarkHeaderRow(xls::Sheet& sheet, int row, int firstColumn, int lastColumn);

// Fits columns A..lastColumn to their contents, widens each by
// kColumnWidening and centres every cell of A1..(lastColumn, lastRow) both
// ways. Does nothing to an empty sheet.
void FinishSheet(xls::Sheet& sheet, int lastColumn, int lastRow);

}  // namespace pitdesk::exporting
