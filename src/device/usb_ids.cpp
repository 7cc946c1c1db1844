/*
 * Parses and formats the vendor:product pairs that name the timers' USB devices. A list is split
 * on commas and spaces, and each item must be two hexadecimal fields of one to four digits around
 * a colon; one bad item rejects the whole list.
 */
#include "device/usb_ids.h"

#include <charconv>
#include <cstdio>

namespace pitdesk::device {

namespace {

// Upper and lower case are both accepted; a "0x" prefix stops the parse at the "x" and is
// rejected.
std::optional<std::uint16_t> ParseHex16(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  std::uint16_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<UsbId> DefaultTimerIds() { return {{0x10C4, 0xEA61}}; }

std::optional<std::vector<UsbId>> ParseUsbIds(std::string_view text) {
  std::vector<UsbId> ids;
  std::size_t i = 0;
  // Runs of commas and spaces are skipped: "10c4:ea61, 1234:5678" gives two ids, "10c4" (no colon)
  // gives nothing, and a second colon, as in "1:2:3", fails the product field.
  while (i < text.size()) {
    if (text[i] == ',' || text[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = text.find_first_of(", ", i);
    const std::string_view item = text.substr(i, end == std::string_view::npos ? text.npos : end - i);
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto vendor = ParseHex16(item.substr(0, colon));
    const auto product = ParseHex16(item.substr(colon + 1));
    if (!vendor || !product) return std::nullopt;
    ids.push_back({*vendor, *product});
    i += item.size();
  }
  // An empty text, or one made only of separators, gives nothing rather than an empty list.
  if (ids.empty()) return std::nullopt;
  return ids;
}

std::string FormatUsbId(UsbId id) {
  char text[10];
  // Upper-case, unlike the lower-case ids of the udev rule and the helper's arguments.
  std::snprintf(text, sizeof text, "%04X:%04X", id.vendor, id.product);
  return text;
}

}  // namespace pitdesk::device
