#pragma once
// Reading UTF-8 one character at a time, for the encoders that turn the
// program's UTF-8 texts into the timers' Windows-1252 and the workbooks'
// UTF-16.
#include <cstddef>
#include <string_view>

namespace pitdesk {

// What NextUtf8CodePoint gives for malformed input.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// Reads the character at s[i] and advances i past it. A bad lead or
// continuation byte, or a truncated, overlong or surrogate sequence gives
// kNotUtf8 and consumes one byte, so decoding always moves on.
char32_t NextUtf8CodePoint(std::string_view s, std::size_t& i);

}  // namespace pitdesk
