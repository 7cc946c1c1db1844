#include "upload/csv_rows.h"

#include <algorithm>
#include <string>

#include "session/layout.h"
#include "session/text_encoding.h"
#include "session/utf8.h"

namespace pitdesk::upload {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The CSV files are pitdesk-cli's: their messages stay English.
EditError LineError(std::size_t line, const std::string& what) {
  return EditError("Line %1: %2", {std::to_string(line), what});
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size())
    if (NextUtf8CodePoint(text, i) == kNotUtf8) return false;
  return true;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The fields of one line. A quoted field runs to the quote that is not
// doubled and must end there or at a comma; a line break never falls inside
// a row, since a name is one line.
std::vector<std::string> SplitFields(std::string_view line, std::size_t lineNo) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (true) {
    std::string field;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) throw LineError(lineNo, "a quoted field is not closed on its line");
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.push_back(line[i++]);
      }
      if (i < line.size() && line[i] != ',') throw LineError(lineNo, "text follows a closing quote");
    } else {
      const std::size_t comma = std::min(line.find(',', i), line.size());
      field.assign(line.substr(i, comma - i));
      i = comma;
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) return fields;
    ++i;  // the comma
  }
}

}  // namespace

std::vector<NameRow> ParseCsvRows(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<NameRow> rows;
  std::size_t lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (!IsValidUtf8(line)) throw LineError(lineNo, "the text is not valid UTF-8");
    if (line.find('\r') != std::string_view::npos)
      throw LineError(lineNo, "a carriage return that does not end the line");
    if (IsBlank(line)) continue;
    std::vector<std::string> fields = SplitFields(line, lineNo);
    if (fields.size() > 2) throw LineError(lineNo, "a row holds a name and a value");
    // A grid cell takes a few characters more, which the timer drops; a
    // list from a file is refused instead of cut without a word.
    if (const std::size_t length = Utf8ToCp1252(fields[0]).size(); length > layout::kNameLength)
      throw EditError(QT_TRANSLATE_NOOP("Upload", "Line %1: the name '%2' has %3 characters; the timer keeps %4"),
                      {std::to_string(lineNo), fields[0], std::to_string(length), std::to_string(layout::kNameLength)});
    NameRow row;
    row.name = std::move(fields[0]);
    if (fields.size() == 2) row.value = TrimBlanks(fields[1]);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace pitdesk::upload
