/*
 * Converts between Windows-1252 bytes and UTF-8 through one 32-entry table for bytes 0x80..0x9F;
 * every other byte equals its code point. Decoding writes each code point as one to three UTF-8
 * bytes. Encoding reads code points with NextUtf8CodePoint and searches the same table, so the two
 * directions undo each other.
 */
#include "session/text_encoding.h"

#include <cstdint>

#include "session/utf8.h"

namespace pitdesk {
namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F. The five bytes the
// code page leaves undefined map to the C1 control of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOf(unsigned char byte) {
  // Example: 0x80 gives U+20AC, while 0xE9 lies outside the range and stays U+00E9.
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// Appends the UTF-8 form of cp (< 0x10000) to out; returns bytes written.
std::size_t PutUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  // Every code point reaching here is below 0x10000, so three bytes suffice: U+20AC becomes E2 82
  // AC.
  out[0] = static_cast<char>(0xE0 | (cp >> 12));
  out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  return 3;
}

}  // namespace

std::size_t Cp1252ToUtf8(std::string_view bytes, char* out, std::size_t capacity) {
  std::size_t n = 0;
  for (char c : bytes) {
    char buf[3];
    const std::size_t len = PutUtf8(CodePointOf(static_cast<unsigned char>(c)), buf);
    // A character that does not fit whole is dropped along with all after it, so no partial
    // sequence is written.
    if (n + len > capacity) break;
    for (std::size_t k = 0; k < len; ++k) out[n++] = buf[k];
  }
  return n;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  // Three bytes per input byte is the most PutUtf8 writes, so this buffer never cuts the text.
  std::string out(bytes.size() * 3, '\0');
  out.resize(Cp1252ToUtf8(bytes, out.data(), out.size()));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = NextUtf8CodePoint(text, i);
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char mapped = '?';
    // Anything else, kNotUtf8 included, maps back only if it is one of the table's 32 code points.
    for (int k = 0; k < 32; ++k) {
      if (kHighControls[k] == cp) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(mapped);
  }
  return out;
}

}  // namespace pitdesk
