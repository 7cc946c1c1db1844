#pragma once
// Plain-text tables for the commands' readable output.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pitdesk::cli {

// Rows of cells in columns two blanks apart, each as wide as its widest
// cell (one column per UTF-8 character); trailing blanks dropped. Control
// characters in a cell are shown escaped (TerminalText).
void WriteTable(std::ostream& out, const std::vector<std::vector<std::string>>& cells);

// "(none)" in the program's language: what an empty list shows.
std::string NoneText();

// A title line, then the table, or "  (none)" when it has only its header row.
void WriteTitledTable(std::ostream& out, std::string_view title, const std::vector<std::vector<std::string>>& cells);

}  // namespace pitdesk::cli
