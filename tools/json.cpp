/*
 * Turns text into quoted JSON literals; the optional helpers give such a literal or a seconds
 * number, or the bare word null when nothing is there.
 */
#include "json.h"

#include <cstdio>

#include "analysis/seconds_text.h"

namespace pitdesk::cli {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string JsonStringOrNull(const std::optional<std::string_view>& text) {
  return text ? JsonString(*text) : "null";
}

std::string JsonSeconds(std::optional<double> hundredths, int decimals) {
  return hundredths ? analysis::SecondsText(*hundredths, decimals) : "null";
}

}  // namespace pitdesk::cli
