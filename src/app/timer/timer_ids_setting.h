#pragma once
// Which USB IDs the desktop takes for timers: the settings file's [USB]
// TimerIds, read where the link is made and where Help > Set up timer access
// writes its rule.
#include <vector>

#include "device/usb_ids.h"

namespace pitdesk::app {

struct AppPaths;

// The USB IDs the settings file's [USB] TimerIds names (default 10C4:EA61).
std::vector<device::UsbId> TimerIdsSetting(const AppPaths& paths);

}  // namespace pitdesk::app
