/*
 * Numbers the fonts and number formats of a whole workbook. A font is found by a linear search for
 * an equal Font and appended when new; built-in format codes map to fixed indices and any other
 * code gets the next index from 164. formatCode maps an index back to its code for measuring.
 */
#include "export/xls/style.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "export/xls/limits.h"

namespace pitdesk::xls {

namespace {

// The language-independent built-in formats.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 8> kBuiltInFormats{{
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {49, "@"},
}};

}  // namespace

StyleTable::StyleTable(Font defaultFont) { fonts_.push_back(std::move(defaultFont)); }

std::uint16_t StyleTable::fontIndex(const Font& font) {
  auto it = std::find(fonts_.begin(), fonts_.end(), font);
  if (it == fonts_.end()) {
    // The limit applies only when a new font would be added; a repeated font is always found.
    if (static_cast<int>(fonts_.size()) >= kMaxFonts) throw std::length_error("too many fonts in one workbook");
    fonts_.push_back(font);
    it = fonts_.end() - 1;
  }
  return static_cast<std::uint16_t>(it - fonts_.begin());
}

std::uint16_t StyleTable::formatIndex(std::string_view code) {
  for (const auto& [index, builtIn] : kBuiltInFormats)
    if (builtIn == code) return index;
  for (const auto& f : custom_)
    if (f.code == code) return f.index;
  // Custom indices follow insertion order: the first new code gets 164, the next 165, and asking
  // for the first again returns 164.
  const auto index = static_cast<std::uint16_t>(kFirstCustomFormat + custom_.size());
  custom_.push_back({index, std::string(code)});
  return index;
}

std::string_view StyleTable::formatCode(std::uint16_t index) const {
  for (const auto& [i, builtIn] : kBuiltInFormats)
    if (i == index) return builtIn;
  for (const auto& f : custom_)
    if (f.index == index) return f.code;
  // An index that neither list knows reads as General.
  return "General";
}

}  // namespace pitdesk::xls
