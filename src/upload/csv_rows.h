#pragma once
// Driver and track lists from a CSV file: UTF-8, comma-separated with the
// usual double-quote quoting, one row per entry "name,value", no header,
// LF or CR LF line ends. Blank lines are skipped.
#include <string_view>
#include <vector>

#include "upload/name_lists.h"

namespace pitdesk::upload {

// Throws EditError naming the line for a row of more than two fields, a
// quote not closed on its line (a name never spans lines), text after a
// closing quote, a carriage return inside a line, or malformed UTF-8. A row
// of one field has an empty value, and for a name longer than the 21
// characters the timer keeps (a grid cell takes 25 and the timer cuts them;
// a file's list is refused instead). A byte order mark at the start and lines
// of nothing but blanks are skipped. Blanks around the value are dropped;
// the name is taken as written.
std::vector<NameRow> ParseCsvRows(std::string_view text);

}  // namespace pitdesk::upload
