/*
 * Converts UTF-8 cell text into code points or UTF-16 units for the BIFF8 writer. Both conversions
 * read through NextCodePoint, so any sequence NextUtf8CodePoint rejects becomes U+FFFD.
 * FitsInOneByte then decides whether the UTF-16 result may be stored one byte per unit.
 */
#include "export/xls/unicode_text.h"

#include <algorithm>

#include "session/utf8.h"

namespace pitdesk::xls {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Malformed input shows as U+FFFD instead of vanishing.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const char32_t cp = NextUtf8CodePoint(s, i);
  return cp == kNotUtf8 ? kReplacement : cp;
}

}  // namespace

std::u32string Utf8ToCodePoints(std::string_view utf8) {
  std::u32string out;
  // Each code point takes at least one UTF-8 byte, so the byte count is an upper bound on the
  // output length.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out.push_back(NextCodePoint(utf8, i));
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    // Code points from 0x10000 up become a surrogate pair: for U+1F600, cp - 0x10000 = 0xF600, so
    // high = 0xD800 + 0x3D = 0xD83D and low = 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

bool FitsInOneByte(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
}

}  // namespace pitdesk::xls
