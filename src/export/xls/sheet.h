#pragma once
// One worksheet: its name, its cells with their styles, and its column
// widths. Columns and rows count from 0 (A1 is column 0, row 0).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "export/xls/style.h"

namespace pitdesk::xls {

enum class CellKind : std::uint8_t { Text, Integer, Number };

struct Cell {
  CellKind kind = CellKind::Number;
  double number = 0;  // Integer and Number cells
  std::string text;   // Text cells, UTF-8
  CellStyle style;
};

// A rectangle of cells, both corners included.
struct CellRange {
  int firstColumn = 0;
  int firstRow = 0;
  int lastColumn = 0;
  int lastRow = 0;
};

class Sheet {
 public:
  Sheet(StyleTable& styles, std::string name);

  const std::string& name() const { return name_; }
  // Throws std::invalid_argument for a name Excel does not accept.
  void setName(std::string name);

  // Removes every cell, style and column width; keeps the name.
  void clear();

  // Writing a cell replaces what the position held, style included. Throw
  // std::out_of_range outside the sheet's 256 columns and 65,536 rows.
  void writeText(int column, int row, std::string_view utf8);
  void writeInteger(int column, int row, std::int32_t value);
  void writeNumber(int column, int row, double value);
  // A number cell with its number format, in one step.
  void writeNumber(int column, int row, double value, std::string_view formatCode);
  // Applies to an existing cell; throws std::logic_error for an empty one.
  void setNumberFormat(int column, int row, std::string_view formatCode);

  // Both change only cells that exist inside the range.
  void setFont(const CellRange& range, const Font& font);
  void setAlignment(const CellRange& range, HAlign horizontal, VAlign vertical);

  // Each column of first..last that holds cells gets the width of its
  // widest displayed text; columns without cells keep their width.
  void fitColumnWidths(int firstColumn, int lastColumn);
  // Widths in 1/256 of the default font's digit width.
  int columnWidth(int column) const;
  void setColumnWidth(int column, int width);

  const Cell* cell(int column, int row) const;
  // Cells in row-major order, keyed by Key(column, row).
  const std::map<std::uint32_t, Cell>& cells() const { return cells_; }
  const std::map<int, int>& columnWidths() const { return widths_; }
  static std::uint32_t Key(int column, int row) {
    return (static_cast<std::uint32_t>(row) << 8) | static_cast<std::uint32_t>(column);
  }
  static int ColumnOf(std::uint32_t key) { return static_cast<int>(key & 0xFF); }
  static int RowOf(std::uint32_t key) { return static_cast<int>(key >> 8); }

  // The rightmost column and lowest row holding a cell; -1 when empty.
  int lastColumn() const;
  int lastRow() const;

  // The text a reader shows for a cell.
  std::string displayedText(const Cell& cell) const;

 private:
  Cell& put(int column, int row, CellKind kind);
  template <typename Change>
  void forEachCellIn(const CellRange& range, Change change);

  StyleTable* styles_;
  std::string name_;
  std::map<std::uint32_t, Cell> cells_;
  std::map<int, int> widths_;
};

// Checks a sheet name; throws std::invalid_argument with the reason.
void CheckSheetName(std::string_view name);

}  // namespace pitdesk::xls
