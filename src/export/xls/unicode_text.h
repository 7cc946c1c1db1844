#pragma once
// Cell texts arrive as UTF-8; BIFF8 stores UTF-16 code units, one byte per
// character when every unit fits in a byte.
#include <cstdint>
#include <string>
#include <string_view>

namespace pitdesk::xls {

// Malformed UTF-8 becomes U+FFFD, so a bad byte shows instead of vanishing.
std::u16string Utf8ToUtf16(std::string_view utf8);

// True when every code unit is below 0x100: the text is stored compressed.
bool FitsInOneByte(std::u16string_view text);

// Unicode code points of UTF-8 text (malformed bytes as U+FFFD).
std::u32string Utf8ToCodePoints(std::string_view utf8);

}  // namespace pitdesk::xls
