#pragma once
// Measures displayed text the way the column fitting needs it: advance
// widths of Arial (regular and bold), in 1/1000 of the font's em.
#include <string_view>

#include "export/xls/style.h"

namespace pitdesk::xls {

// Width of UTF-8 text in 1/1000 em of a font of that face and weight.
int TextWidthEm1000(std::string_view utf8, bool bold);

// Column width, in 1/256 of the default font's digit width, that shows the
// text in `font` when the workbook's default font is `defaultFont`.
int ColumnWidthForText(std::string_view utf8, const Font& font, const Font& defaultFont);

}  // namespace pitdesk::xls
