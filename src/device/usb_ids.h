#pragma once
// Which USB vendor and product IDs count as timers. The timers use the
// USBXpress default 10C4:EA61 unless their maker burnt their own product ID,
// so more pairs can be configured.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pitdesk::device {

struct UsbId {
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
  bool operator==(const UsbId&) const = default;
};

std::vector<UsbId> DefaultTimerIds();

// "10C4:EA61" or several separated by commas or blanks ("10c4:ea61, 10c4:8149").
// Nothing when the text is not such a list.
std::optional<std::vector<UsbId>> ParseUsbIds(std::string_view text);
std::string FormatUsbId(UsbId id);

}  // namespace pitdesk::device
