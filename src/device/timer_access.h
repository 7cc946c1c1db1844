#pragma once
// What lets the user at the seat open the timers without root: the udev rule
// (device/udev_rule.h), the commands an administrator types to put it in
// place, and the check that the root helper which does it for them is one the
// administrator installed.
#include <string>
#include <vector>

#include "device/usb_ids.h"

namespace pitdesk::device {

// The commands a user types (with sudo) to install the rule for `ids` and
// apply it to the timers plugged in now. With `helper` (the installed
// pitdesk-timer-access) that is the helper itself; without one (a program run
// from its build folder) the rule text goes in as a here-document, so the
// commands name no file that may be gone by the time they are typed.
std::vector<std::string> UdevSetupCommands(const std::vector<UsbId>& ids, const std::string& helper);

// The arguments the helper takes for `ids` ("10c4:ea61").
std::vector<std::string> AccessHelperArguments(const std::vector<UsbId>& ids);

// Whether the program at `path` may be started as root: a file (no link)
// owned by root that nobody else may change, in a folder owned by root that
// nobody else may change. Empty when it may; else why not.
std::string WhyNotRootProgram(const std::string& path);

}  // namespace pitdesk::device
