#pragma once
// The udev rule that lets the user logged in at the seat open the timers, and
// the udevadm arguments that apply it to the timers plugged in now. Shared by
// the program (which shows them) and the root helper (which writes and applies
// them), so both speak of the same rule. Standard library only.
#include <string>
#include <vector>

#include "device/usb_ids.h"

namespace pitdesk::device {

// Where the rule goes: the administrator's rule folder, which udev reads
// whatever prefix Pitdesk was installed under, and which overrides the rule of
// the same name that the Debian package ships in /usr/lib/udev/rules.d.
inline constexpr const char* kUdevRuleFolder = "/etc/udev/rules.d";
inline constexpr const char* kUdevRuleName = "70-pitdesk-timers.rules";

// The rule file for `ids`: one line each, tagging the device for the
// logged-in user (uaccess). Lower-case hexadecimal, as udev shows the IDs.
std::string UdevRuleText(const std::vector<UsbId>& ids);

// udevadm's arguments (without the program) that re-read the rules, and that
// apply them to the plugged-in devices with `id` only.
std::vector<std::string> UdevReloadArguments();
std::vector<std::string> UdevTriggerArguments(UsbId id);

}  // namespace pitdesk::device
