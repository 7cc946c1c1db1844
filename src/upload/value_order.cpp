/*
 * Orders rows by their value column. Each value is parsed once into an optional number, each row
 * is ranked as a number, other text or blank, and the rows are ordered by rank, with numbers
 * ordered by size.
 */
#include "upload/value_order.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace pitdesk::upload {

namespace {

std::optional<double> NumberIn(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // A decimal comma counts as a point, so "6,5" reads as 6.5.
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  // Fixed format allows no exponent; a leading '-' parses but a '+' does not, so "+5" ranks as
  // text.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// 0 numbers, 1 other texts, 2 empty cells.
int Rank(const NameRow& row, const std::optional<double>& number) {
  if (number) return 0;
  return row.value.find_first_not_of(" \t") == std::string::npos ? 2 : 1;
}

}  // namespace

void SortRowsByValue(std::vector<NameRow>& rows) {
  std::vector<std::pair<std::optional<double>, NameRow>> keyed;
  keyed.reserve(rows.size());
  for (NameRow& row : rows) {
    auto number = NumberIn(row.value);
    keyed.emplace_back(number, std::move(row));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const int ra = Rank(a.second, a.first), rb = Rank(b.second, b.first);
    if (ra != rb) return ra < rb;
    // Texts, blanks and equal numbers compare equal, so stable_sort keeps them in their grid
    // order.
    return ra == 0 && *a.first < *b.first;
  });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = std::move(keyed[i].second);
}

}  // namespace pitdesk::upload
