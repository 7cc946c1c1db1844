/*
 * Holds one worksheet's cells in a map keyed by row in the high bits and column in the low eight,
 * so iteration runs row by row and the last key gives the lowest row. Every cell writer goes
 * through put(), which checks the position and resets the cell, style included, before the value
 * is set. Fonts and number formats live in the StyleTable passed to the constructor, which the
 * sheet only points at, so that table must outlive it; cells store just its indices.
 */
#include "export/xls/sheet.h"

#include <algorithm>
#include <stdexcept>

#include "export/xls/displayed_number.h"
#include "export/xls/limits.h"
#include "export/xls/text_width.h"
#include "export/xls/unicode_text.h"

namespace pitdesk::xls {

namespace {

void CheckColumn(int column) {
  if (column < 0 || column >= kMaxColumns)
    throw std::out_of_range("column " + std::to_string(column) + " is outside the sheet");
}

void CheckCell(int column, int row) {
  CheckColumn(column);
  if (row < 0 || row >= kMaxRows) throw std::out_of_range("row " + std::to_string(row) + " is outside the sheet");
}

}  // namespace

void CheckSheetName(std::string_view name) {
  // Length is counted in UTF-16 units, so 16 characters outside the Basic Multilingual Plane
  // already count as 32 and fail.
  const std::u16string units = Utf8ToUtf16(name);
  if (units.empty()) throw std::invalid_argument("a sheet name cannot be empty");
  if (units.size() > kMaxSheetNameLength)
    throw std::invalid_argument("sheet name \"" + std::string(name) + "\" is longer than 31 characters");
  if (units.find_first_of(u":\\/?*[]") != std::u16string::npos)
    throw std::invalid_argument("sheet name \"" + std::string(name) + "\" holds one of : \\ / ? * [ ]");
}

Sheet::Sheet(StyleTable& styles, std::string name) : styles_(&styles) { setName(std::move(name)); }

void Sheet::setName(std::string name) {
  CheckSheetName(name);
  name_ = std::move(name);
}

void Sheet::clear() {
  cells_.clear();
  widths_.clear();
}

Cell& Sheet::put(int column, int row, CellKind kind) {
  CheckCell(column, row);
  // The check above keeps column under 256, so keys never collide; operator[] inserts a new cell
  // or reuses the old one, which is then reset.
  Cell& c = cells_[Key(column, row)];
  c = Cell{};
  c.kind = kind;
  return c;
}

void Sheet::writeText(int column, int row, std::string_view utf8) {
  // Checked before put(), so a too-long text leaves the cell as it was; length is in UTF-16 units.
  if (Utf8ToUtf16(utf8).size() > kMaxTextLength)
    throw std::length_error("a cell text is longer than 32767 characters");
  put(column, row, CellKind::Text).text = std::string(utf8);
}

void Sheet::writeInteger(int column, int row, std::int32_t value) {
  put(column, row, CellKind::Integer).number = value;
}

void Sheet::writeNumber(int column, int row, double value) {
  put(column, row, CellKind::Number).number = value;
}

void Sheet::writeNumber(int column, int row, double value, std::string_view formatCode) {
  put(column, row, CellKind::Number).number = value;
  // put() has just created the entry, so this lookup finds it.
  cells_[Key(column, row)].style.format = styles_->formatIndex(formatCode);
}

void Sheet::setNumberFormat(int column, int row, std::string_view formatCode) {
  CheckCell(column, row);
  auto it = cells_.find(Key(column, row));
  if (it == cells_.end()) throw std::logic_error("number format set on an empty cell");
  it->second.style.format = styles_->formatIndex(formatCode);
}

template <typename Change>
void Sheet::forEachCellIn(const CellRange& r, Change change) {
  CheckCell(r.firstColumn, r.firstRow);
  CheckCell(r.lastColumn, r.lastRow);
  // Keys between the two corners also cover columns outside the range on the rows between them,
  // hence the column test: for columns 1..2 and rows 1..2 the span holds row 1 columns 3..255 and
  // row 2 column 0, all skipped.
  auto it = cells_.lower_bound(Key(r.firstColumn, r.firstRow));
  const auto end = cells_.upper_bound(Key(r.lastColumn, r.lastRow));
  for (; it != end; ++it) {
    const int column = ColumnOf(it->first);
    if (column >= r.firstColumn && column <= r.lastColumn) change(it->second);
  }
}

void Sheet::setFont(const CellRange& range, const Font& font) {
  const std::uint16_t index = styles_->fontIndex(font);
  forEachCellIn(range, [index](Cell& c) { c.style.font = index; });
}

void Sheet::setAlignment(const CellRange& range, HAlign horizontal, VAlign vertical) {
  forEachCellIn(range, [=](Cell& c) {
    c.style.hAlign = horizontal;
    c.style.vAlign = vertical;
  });
}

std::string Sheet::displayedText(const Cell& c) const {
  if (c.kind == CellKind::Text) return c.text;
  return DisplayedNumber(c.number, styles_->formatCode(c.style.format));
}

void Sheet::fitColumnWidths(int firstColumn, int lastColumn) {
  CheckColumn(firstColumn);
  CheckColumn(lastColumn);
  std::map<int, int> widest;
  const Font& defaultFont = styles_->fonts().front();
  for (const auto& [key, c] : cells_) {
    const int column = ColumnOf(key);
    if (column < firstColumn || column > lastColumn) continue;
    // Each cell is measured in its own font against default font 0; fonts().at throws for an index
    // outside the table.
    const int w = ColumnWidthForText(displayedText(c), styles_->fonts().at(c.style.font), defaultFont);
    int& best = widest[column];
    best = std::max(best, w);
  }
  // Only columns that held a cell change; each maximum starts from 0 when its map entry is
  // created.
  for (const auto& [column, width] : widest) widths_[column] = width;
}

int Sheet::columnWidth(int column) const {
  CheckColumn(column);
  auto it = widths_.find(column);
  return it == widths_.end() ? kDefaultColumnWidth : it->second;
}

void Sheet::setColumnWidth(int column, int width) {
  CheckColumn(column);
  // Out-of-range widths are clamped, not rejected: 70000 becomes 65280 and -5 becomes 0.
  widths_[column] = std::clamp(width, 0, kMaxColumnWidth);
}

const Cell* Sheet::cell(int column, int row) const {
  auto it = cells_.find(Key(column, row));
  return it == cells_.end() ? nullptr : &it->second;
}

int Sheet::lastColumn() const {
  int last = -1;
  // Keys sort by row first, so finding the largest column needs a full scan.
  for (const auto& entry : cells_) last = std::max(last, ColumnOf(entry.first));
  return last;
}

int Sheet::lastRow() const { return cells_.empty() ? -1 : RowOf(cells_.rbegin()->first); }

}  // namespace pitdesk::xls
