#pragma once
// Reading the numbers of the driver and track grids for export: an empty
// text, or one that is not a number, gives 0.
#include <cstdint>
#include <string_view>

namespace pitdesk::exporting {

// A decimal number such as "123.4"; both "." and "," are taken as the
// decimal separator, surrounding blanks are ignored.
double DecimalOrZero(std::string_view text);

// A whole number such as "1250" within the 32-bit range.
std::int32_t IntegerOrZero(std::string_view text);

}  // namespace pitdesk::exporting
