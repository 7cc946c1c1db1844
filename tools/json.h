#pragma once
// Just enough JSON output for pitdesk-cli: strings are escaped, everything
// else is written by the commands themselves.
#include <optional>
#include <string>
#include <string_view>

namespace pitdesk::cli {

// A JSON string literal, quotes included. Input is UTF-8.
std::string JsonString(std::string_view text);
// A JSON string literal, or null.
std::string JsonStringOrNull(const std::optional<std::string_view>& text);
// A time in hundredths as a JSON number of seconds with fixed decimals
// (83.45), or null.
std::string JsonSeconds(std::optional<double> hundredths, int decimals = 2);

}  // namespace pitdesk::cli
