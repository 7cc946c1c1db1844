#pragma once
// What lets the user at the seat open the timers without root: a udev rule
// for the configured USB IDs, and the commands that put it in place.
#include <string>
#include <vector>

#include "device/usb_ids.h"

namespace pitdesk::device {

// Where the rule goes on this system.
inline constexpr const char* kUdevRulePath = "/etc/udev/rules.d/70-pitdesk-timers.rules";

// The rule file for `ids`: one line each, tagging the device for the
// logged-in user (uaccess).
std::string UdevRuleText(const std::vector<UsbId>& ids);

// The commands a user types (with sudo) to install the rule kept at
// `ruleFile` and apply it to the timers plugged in now.
std::vector<std::string> UdevSetupCommands(const std::string& ruleFile);

// The same as one shell script for an administrator's shell, taking the
// rule file as its first argument ($1), so that no file name becomes part
// of the script.
std::string UdevSetupScript();

}  // namespace pitdesk::device
