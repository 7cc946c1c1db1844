/*
 * Turns grid cell texts into numbers for export. Blanks and tabs at both ends are trimmed, one
 * leading '+' is dropped, and from_chars must consume the whole rest, or 0 comes back.
 */
#include "export/grid_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pitdesk::exporting {

namespace {

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// from_chars takes no leading '+'; the grid may hold one.
std::string_view WithoutPlus(std::string_view s) {
  // A lone "+" or "+-5" is kept whole, so from_chars rejects it and the caller returns 0.
  return (s.size() > 1 && s[0] == '+' && s[1] != '-') ? s.substr(1) : s;
}

}  // namespace

double DecimalOrZero(std::string_view text) {
  std::string s(WithoutPlus(Trimmed(text)));
  // Commas become dots, so "1,5" reads as 1.5, while "1,234.5" gets two dots, stops early and
  // gives 0.
  for (char& c : s)
    if (c == ',') c = '.';
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return 0;
  return value;
}

std::int32_t IntegerOrZero(std::string_view text) {
  const std::string_view s = WithoutPlus(Trimmed(text));
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // A value outside the 32-bit range fails with result_out_of_range, and "12.5" stops at the dot;
  // both give 0.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return 0;
  return value;
}

}  // namespace pitdesk::exporting
