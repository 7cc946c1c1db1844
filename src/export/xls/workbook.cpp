/*
 * Builds the BIFF8 "Workbook" stream from the sheets and style table, and writes it into a
 * compound file. biffStream checks the sheets, then writes every sheet into its own stream while
 * SharedTables collects the distinct cell styles and texts. It then writes the globals (fonts,
 * formats, XFs, BOUNDSHEETs, SST), which depend on those tables. Last, each BOUNDSHEET's offset
 * field is patched with the globals' size plus the sheet's start, and the sheet stream is
 * appended.
 */
#include "export/xls/workbook.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

#include "export/xls/biff_stream.h"
#include "export/xls/limits.h"
#include "export/xls/ole_file.h"
#include "export/xls/records.h"
#include "export/xls/unicode_text.h"

namespace pitdesk::xls {

namespace {

constexpr int kStyleXfCount = 15;
constexpr int kDefaultFontCopies = 4;  // fonts 0..3; BIFF has no font 4

// Font 0 stays 0; font n > 0 becomes kFirstExtraFont + n - 1, so font 1 maps to kFirstExtraFont
// and font 2 to the index after it.
std::uint16_t BiffFontIndex(std::uint16_t font) {
  return font == 0 ? 0 : static_cast<std::uint16_t>(kFirstExtraFont + font - 1);
}

// The key for case-insensitive name comparison is the UTF-16 units, each stored as two bytes (low
// byte first), with only ASCII letters lowered. So "Sheet1" and "SHEET1" clash, but non-ASCII
// capitals are compared as they are.
std::string Folded(const std::string& name) {
  std::u16string units = Utf8ToUtf16(name);
  std::string out;
  for (char16_t c : units) {
    const char16_t lower = c < 0x80 ? static_cast<char16_t>(std::tolower(static_cast<int>(c))) : c;
    out.push_back(static_cast<char>(lower & 0xFF));
    out.push_back(static_cast<char>(lower >> 8));
  }
  return out;
}

// Compares each folded name with all earlier ones, and throws on the first repeat, naming that
// sheet.
void CheckSheets(const std::vector<std::unique_ptr<Sheet>>& sheets) {
  if (sheets.empty()) throw std::invalid_argument("a workbook needs at least one sheet");
  std::vector<std::string> seen;
  for (const auto& sheet : sheets) {
    std::string key = Folded(sheet->name());
    if (std::find(seen.begin(), seen.end(), key) != seen.end())
      throw std::invalid_argument("two sheets are named \"" + sheet->name() + "\"");
    seen.push_back(std::move(key));
  }
}

// The distinct cell styles and texts of all sheets, numbered for the
// XF table and the shared string table.
struct SharedTables {
  std::vector<CellStyle> cellStyles;  // XF kFirstCellXf + i
  std::vector<std::u16string> strings;
  std::unordered_map<std::string, std::uint32_t> stringIndex;
  std::uint32_t textCells = 0;

  // The default style needs no entry of its own. Any other style is found by equality, or
  // appended; its XF number is kFirstCellXf plus its position. Reaching kMaxCellXfs distinct
  // styles throws length_error.
  std::uint16_t xfOf(const CellStyle& style) {
    if (style == CellStyle{}) return kDefaultCellXf;
    auto it = std::find(cellStyles.begin(), cellStyles.end(), style);
    if (it == cellStyles.end()) {
      if (static_cast<int>(cellStyles.size()) >= kMaxCellXfs) throw std::length_error("too many cell formats");
      cellStyles.push_back(style);
      it = cellStyles.end() - 1;
    }
    return static_cast<std::uint16_t>(kFirstCellXf + (it - cellStyles.begin()));
  }

  // Every text cell is counted, but each distinct UTF-8 text is stored once. For example, "A",
  // "B", "A" gives textCells 3, two strings, and indices 0, 1, 0.
  std::uint32_t sstOf(const std::string& text) {
    ++textCells;
    auto [it, added] = stringIndex.try_emplace(text, static_cast<std::uint32_t>(strings.size()));
    if (added) strings.push_back(Utf8ToUtf16(text));
    return it->second;
  }
};

// The caller passes selected as true only for the first sheet. Integer cells are narrowed to 32
// bits.
void WriteSheet(BiffStream& s, const Sheet& sheet, bool selected, SharedTables& tables) {
  WriteBof(s, BofKind::Worksheet);
  WriteWsBool(s);
  WriteDefColWidth(s);
  for (const auto& [column, width] : sheet.columnWidths()) WriteColInfo(s, column, width);
  WriteDimensions(s, sheet.lastRow(), sheet.lastColumn());
  for (const auto& [key, cell] : sheet.cells()) {
    // Cells come in the map's key order; the key is split back into row and column.
    const int row = Sheet::RowOf(key);
    const int column = Sheet::ColumnOf(key);
    const std::uint16_t xf = tables.xfOf(cell.style);
    switch (cell.kind) {
      case CellKind::Text: WriteLabelSst(s, row, column, xf, tables.sstOf(cell.text)); break;
      case CellKind::Integer: WriteInteger(s, row, column, xf, static_cast<std::int32_t>(cell.number)); break;
      case CellKind::Number: WriteNumber(s, row, column, xf, cell.number); break;
    }
  }
  WriteWindow2(s, selected);
  WriteEof(s);
}

void WriteGlobals(BiffStream& s, const StyleTable& styles, const SharedTables& tables,
                  const std::vector<std::unique_ptr<Sheet>>& sheets, std::vector<std::size_t>& sheetOffsetFields) {
  WriteBof(s, BofKind::Globals);
  WriteCodepage(s);
  WriteWindow1(s);
  const auto& fonts = styles.fonts();
  // The default font fills the first four records, so fonts[1] onward follow them, in the
  // numbering BiffFontIndex assumes.
  for (int i = 0; i < kDefaultFontCopies; ++i) WriteFont(s, fonts.front());
  for (std::size_t i = 1; i < fonts.size(); ++i) WriteFont(s, fonts[i]);
  for (const auto& f : styles.customFormats()) WriteFormat(s, f.index, Utf8ToUtf16(f.code));
  // The XFs must be written in the order xfOf numbers them: the style XFs, the default cell XF,
  // then tables.cellStyles in collection order.
  for (int i = 0; i < kStyleXfCount; ++i) WriteXf(s, 0, CellStyle{}, true);
  WriteXf(s, 0, CellStyle{}, false);  // XF 15, the default cell format
  for (const CellStyle& style : tables.cellStyles) WriteXf(s, BiffFontIndex(style.font), style, false);
  WriteNormalStyle(s);
  // Keeps, in sheet order, where each BOUNDSHEET's stream offset must later be patched.
  for (const auto& sheet : sheets) sheetOffsetFields.push_back(WriteBoundSheet(s, Utf8ToUtf16(sheet->name())));
  WriteExtSst(s, WriteSst(s, tables.strings, tables.textCells));
  WriteEof(s);
}

}  // namespace

Workbook::Workbook(Font defaultFont) : styles_(std::move(defaultFont)) {}

void Workbook::removeAllSheets() { sheets_.clear(); }

Sheet& Workbook::addSheet() {
  std::string name;
  // The search starts at the sheet count plus one and moves on while a folded name clashes. With
  // sheets "Sheet2" and "Foo", it tries "Sheet3"; if "sheet3" exists, it takes "Sheet4".
  for (int n = sheetCount() + 1;; ++n) {
    name = "Sheet" + std::to_string(n);
    const auto clash = std::find_if(sheets_.begin(), sheets_.end(),
                                    [&](const auto& s) { return Folded(s->name()) == Folded(name); });
    if (clash == sheets_.end()) break;
  }
  return addSheet(std::move(name));
}

// No duplicate check happens here; CheckSheets rejects a clash only when the stream is built.
Sheet& Workbook::addSheet(std::string name) {
  sheets_.push_back(std::make_unique<Sheet>(styles_, std::move(name)));
  return *sheets_.back();
}

std::vector<std::uint8_t> Workbook::biffStream() const {
  // Runs before anything is written, so an invalid sheet list throws without any work done.
  CheckSheets(sheets_);
  // The sheets are written first, into their own stream, because the
  // globals need the shared strings and formats that the cells use.
  SharedTables tables;
  BiffStream sheetStream;
  std::vector<std::size_t> sheetStarts;
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    // Starts are relative to the sheet stream. With 2000 bytes of globals and a sheet starting 850
    // bytes in, the patched offset is 2850.
    sheetStarts.push_back(sheetStream.size());
    WriteSheet(sheetStream, *sheets_[i], i == 0, tables);
  }
  BiffStream globals;
  std::vector<std::size_t> offsetFields;
  WriteGlobals(globals, styles_, tables, sheets_, offsetFields);
  const std::size_t globalsSize = globals.size();
  for (std::size_t i = 0; i < sheets_.size(); ++i)
    globals.patchU32(offsetFields[i], static_cast<std::uint32_t>(globalsSize + sheetStarts[i]));
  std::vector<std::uint8_t> out = std::move(globals.data());
  out.insert(out.end(), sheetStream.data().begin(), sheetStream.data().end());
  return out;
}

void Workbook::write() const {
  // Throws before the stream is built when no file name was set.
  if (fileName_.empty()) throw std::logic_error("the workbook has no file name");
  WriteOleFile(fileName_, "Workbook", biffStream());
}

}  // namespace pitdesk::xls
