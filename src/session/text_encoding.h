#pragma once
// Names in a timer's memory are Windows-1252 bytes. Everything the program
// shows or writes elsewhere is UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace pitdesk {

// Decodes Windows-1252 bytes to UTF-8. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control characters of
// the same value, so every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

// Decodes into a caller-owned buffer; returns the number of bytes written
// (at most 3 per input byte). Used where no allocation is wanted.
std::size_t Cp1252ToUtf8(std::string_view bytes, char* out, std::size_t capacity);

// Encodes UTF-8 text to Windows-1252, byte for byte the inverse of
// Cp1252ToUtf8. A character Windows-1252 cannot hold, or malformed UTF-8,
// becomes '?'.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace pitdesk
