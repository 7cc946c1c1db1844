/*
 * Escapes every cell, sizes each column to its widest cell by counting UTF-8 lead bytes, then pads
 * every cell except the last in its row to that width plus two blanks. WriteTitledTable prints the
 * escaped title, then either the table or the translated none text.
 */
#include "text_table.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "language/core_translator.h"
#include "session/translatable.h"
#include "terminal_text.h"

namespace pitdesk::cli {
namespace {

// Display width of UTF-8 text: one column per character.
std::size_t Width(std::string_view s) {
  // Counts the bytes that are not continuation bytes (10xxxxxx), so "é", stored as 0xC3 0xA9,
  // counts as one column.
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

void WriteTable(std::ostream& out, const std::vector<std::vector<std::string>>& rawCells) {
  // A line break or control in a name would break the columns or the terminal.
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : rawCells) {
    cells.emplace_back();
    for (const auto& cell : row) cells.back().push_back(TerminalText(cell));
  }
  std::vector<std::size_t> widths;
  for (const auto& row : cells)
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Rows may differ in length; a column is added as soon as any row reaches it.
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], Width(row[c]));
    }
  for (const auto& row : cells) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // With a column width of 5, a 3-wide cell gets 4 blanks after it; the last cell of a row
      // gets none.
      if (c + 1 < row.size()) line += std::string(widths[c] - Width(row[c]) + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

std::string NoneText() {
  return Translate(language::CoreTranslator(), "TextTable", QT_TRANSLATE_NOOP("TextTable", "(none)"));
}

void WriteTitledTable(std::ostream& out, std::string_view title, const std::vector<std::vector<std::string>>& cells) {
  out << TerminalText(title) << '\n';
  // A single row is taken to be the header alone, so there is nothing to list.
  if (cells.size() == 1)
    out << "  " << NoneText() << '\n';
  else
    WriteTable(out, cells);
}

}  // namespace pitdesk::cli
