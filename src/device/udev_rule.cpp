/*
 * Builds the udev rule text and the udevadm argument lists from USB ids. Each id is written as
 * four lower-case hexadecimal digits, so the rule lines and the trigger's attribute matches test
 * the same values.
 */
#include "device/udev_rule.h"

#include <cstdio>

namespace pitdesk::device {

namespace {

// Four digits and the terminating zero: 0x10C4 gives "10c4".
std::string Hex4(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

}  // namespace

std::string UdevRuleText(const std::vector<UsbId>& ids) {
  std::string text =
      "# TRENVIK Orvane and Celvo lap timers: the user logged in at the seat may open them,\n"
      "# so Pitdesk needs no root. Written by Pitdesk (Help > Set up timer access...).\n";
  // One line per id; an empty list leaves only the two comment lines.
  for (const UsbId& id : ids)
    text += "SUBSYSTEM==\"usb\", ENV{DEVTYPE}==\"usb_device\", ATTR{idVendor}==\"" + Hex4(id.vendor) +
            "\", ATTR{idProduct}==\"" + Hex4(id.product) + "\", TAG+=\"uaccess\"\n";
  return text;
}

std::vector<std::string> UdevReloadArguments() { return {"control", "--reload-rules"}; }

std::vector<std::string> UdevTriggerArguments(UsbId id) {
  return {"trigger", "--action=add", "--subsystem-match=usb", "--attr-match=idVendor=" + Hex4(id.vendor),
          "--attr-match=idProduct=" + Hex4(id.product)};
}

}  // namespace pitdesk::device
