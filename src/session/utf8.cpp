/*
 * Decodes the character at s[i], which must be in range. The lead byte gives the number of
 * continuation bytes and its own payload bits, and each continuation adds six bits. Overlong
 * forms, values above 0x10FFFF and surrogates are refused.
 */
#include "session/utf8.h"

namespace pitdesk {

char32_t NextUtf8CodePoint(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return kNotUtf8;
  }
  if (i + extra >= s.size()) {  // truncated sequence
    ++i;
    return kNotUtf8;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return kNotUtf8;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // Example: C0 80 decodes to 0, below 0x80, the least two-byte value, so it is refused as
  // overlong.
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kNotUtf8;
  }
  i += extra + 1;
  return cp;
}

}  // namespace pitdesk
