/*
 * Estimates how wide text renders in Arial by summing one advance width per code point, in 1/1000
 * em, and turns that into an Excel column width. Printable ASCII and Latin-1 come from tables for
 * each weight, control characters count zero, the listed wide ranges a full em and everything else
 * about a digit. ColumnWidthForText divides by the digit width, scales by the font's height
 * against the default font's, and rounds up to 1/256 units.
 */
#include "export/xls/text_width.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "export/xls/limits.h"
#include "export/xls/unicode_text.h"

namespace pitdesk::xls {

namespace {

// Advance widths of U+0020..U+007E. Arial shares its widths with Helvetica.
constexpr std::array<std::uint16_t, 95> kRegularAscii = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' '../
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @..O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P.._
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `..o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p..~

constexpr std::array<std::uint16_t, 95> kBoldAscii = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// U+00A0..U+00FF: a letter measures like its base letter (written as that
// ASCII character); other signs carry their own width (regular, bold).
struct Latin1Width {
  char base;  // 0: use the widths below
  std::uint16_t regular = 0;
  std::uint16_t bold = 0;
};
constexpr std::array<Latin1Width, 96> kLatin1 = {{
    {0, 278, 278}, {0, 333, 333}, {0, 556, 556}, {0, 556, 556}, {0, 556, 556}, {0, 556, 556},
    {0, 260, 280}, {0, 556, 556}, {0, 333, 333}, {0, 737, 737}, {0, 370, 370}, {0, 556, 556},
    {0, 584, 584}, {0, 333, 333}, {0, 737, 737}, {0, 333, 333},                           // A0..AF
    {0, 400, 400}, {0, 584, 584}, {0, 333, 333}, {0, 333, 333}, {0, 333, 333}, {0, 556, 611},
    {0, 537, 556}, {0, 278, 278}, {0, 333, 333}, {0, 333, 333}, {0, 365, 365}, {0, 556, 556},
    {0, 834, 834}, {0, 834, 834}, {0, 834, 834}, {0, 611, 611},                           // B0..BF
    {'A'}, {'A'}, {'A'}, {'A'}, {'A'}, {'A'}, {0, 1000, 1000}, {'C'},
    {'E'}, {'E'}, {'E'}, {'E'}, {'I'}, {'I'}, {'I'}, {'I'},                               // C0..CF
    {'D'}, {'N'}, {'O'}, {'O'}, {'O'}, {'O'}, {'O'}, {0, 584, 584},
    {'O'}, {'U'}, {'U'}, {'U'}, {'U'}, {'Y'}, {'P'}, {0, 611, 611},                       // D0..DF
    {'a'}, {'a'}, {'a'}, {'a'}, {'a'}, {'a'}, {0, 889, 889}, {'c'},
    {'e'}, {'e'}, {'e'}, {'e'}, {'i'}, {'i'}, {'i'}, {'i'},                               // E0..EF
    {0, 556, 611}, {'n'}, {'o'}, {'o'}, {'o'}, {'o'}, {'o'}, {0, 584, 584},
    {0, 611, 611}, {'u'}, {'u'}, {'u'}, {'u'}, {'y'}, {'p'}, {'y'},                       // F0..FF
}};

constexpr int kDigitWidth = 556;     // '0', the unit of column widths
constexpr int kUnknownWidth = 556;   // letters of other scripts, about a digit
constexpr int kWideWidth = 1000;     // CJK and other full-width characters

int CharWidth(char32_t c, bool bold) {
  const auto& ascii = bold ? kBoldAscii : kRegularAscii;
  // The ASCII tables are indexed from the space character, U+0020.
  if (c >= 0x20 && c <= 0x7E) return ascii[c - 0x20];
  if (c >= 0xA0 && c <= 0xFF) {
    const Latin1Width& w = kLatin1[c - 0xA0];
    // An accented letter borrows its base letter's width from the ASCII table of the same weight,
    // so bold applies to it too.
    if (w.base != 0) return ascii[static_cast<unsigned char>(w.base) - 0x20];
    return bold ? w.bold : w.regular;
  }
  // C0 controls, DEL and the C1 range take no width.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0;  // control characters
  // The outer test skips the range checks for everything below U+1100; the listed blocks and every
  // code point from U+20000 on count a full em.
  if (c >= 0x1100 && (c <= 0x115F || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || c >= 0x20000))
    return kWideWidth;
  return kUnknownWidth;
}

}  // namespace

int TextWidthEm1000(std::string_view utf8, bool bold) {
  int width = 0;
  // For cell text, which Sheet limits to 32767 UTF-16 units, the sum stays below 32767000 and fits
  // an int.
  for (char32_t c : Utf8ToCodePoints(utf8)) width += CharWidth(c, bold);
  return width;
}

int ColumnWidthForText(std::string_view utf8, const Font& font, const Font& defaultFont) {
  // For "00" in regular Arial at the default height: 1112 / 556 = 2 digits, giving 512; the same
  // text at twice the default height gives 4 digits and 1024.
  const double digits = static_cast<double>(TextWidthEm1000(utf8, font.bold)) / kDigitWidth *
                        font.heightTwips / defaultFont.heightTwips;
  const int width = static_cast<int>(std::ceil(digits * 256));
  // Rounded up so the text is not cut off, then capped at 255 characters' worth.
  return width > kMaxColumnWidth ? kMaxColumnWidth : width;
}

}  // namespace pitdesk::xls
