#pragma once
// Letter case in Windows-1252, for sorting names without regard to case and
// for the Orvane's upper-case owner. Besides A-Z the code page has the
// Latin-1 letters À-Þ / à-þ (× and ÷ sit among them but are no letters) and
// four pairs in 0x80-0x9F: Š/š, Œ/œ, Ž/ž, Ÿ/ÿ. ß and µ have no capital in
// the code page and map to themselves.

namespace pitdesk::upload {

constexpr unsigned char Cp1252Upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

constexpr unsigned char Cp1252Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;  // Š
    case 0x8C: return 0x9C;  // Œ
    case 0x8E: return 0x9E;  // Ž
    case 0x9F: return 0xFF;  // Ÿ
    default: return c;
  }
}

}  // namespace pitdesk::upload
