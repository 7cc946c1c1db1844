#pragma once
// The text a spreadsheet shows for a number under a format code, as far as
// column fitting needs it.
#include <string>
#include <string_view>

namespace pitdesk::xls {

// Handles "General", "0", "0.0…0" and their "#,##0" variants and "%"
// forms; other codes are shown as General.
std::string DisplayedNumber(double value, std::string_view formatCode);

}  // namespace pitdesk::xls
