#pragma once
// Fonts, number formats and alignment of cells, and the workbook-wide table
// that numbers the fonts and formats in use.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pitdesk::xls {

struct Font {
  std::string name = "Arial";
  int heightTwips = 200;  // 10 points
  bool bold = false;
  std::uint8_t charset = 0;  // 0 ANSI, 1 the system's default
  friend bool operator==(const Font&, const Font&) = default;
};

// Excel 97 cell-format codes.
enum class HAlign : std::uint8_t { General = 0, Left = 1, Centre = 2, Right = 3 };
enum class VAlign : std::uint8_t { Top = 0, Centre = 1, Bottom = 2 };

// What a cell refers to; the writer turns each distinct one into an XF.
struct CellStyle {
  std::uint16_t font = 0;    // index into StyleTable::fonts()
  std::uint16_t format = 0;  // BIFF format index (0 = General)
  HAlign hAlign = HAlign::General;
  VAlign vAlign = VAlign::Bottom;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

struct CustomFormat {
  std::uint16_t index;
  std::string code;
};

class StyleTable {
 public:
  // Font 0 is the workbook's default font.
  explicit StyleTable(Font defaultFont = {});

  std::uint16_t fontIndex(const Font& font);
  const std::vector<Font>& fonts() const { return fonts_; }

  // Built-in format codes map to their fixed indices; others get one from
  // 164 on.
  std::uint16_t formatIndex(std::string_view code);
  const std::vector<CustomFormat>& customFormats() const { return custom_; }
  // The code of a format index, for measuring displayed numbers.
  std::string_view formatCode(std::uint16_t index) const;

 private:
  std::vector<Font> fonts_;
  std::vector<CustomFormat> custom_;
};

}  // namespace pitdesk::xls
