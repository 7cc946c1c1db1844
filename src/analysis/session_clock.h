#pragma once
// A session's date (yyyy-mm-dd) and time of day (hh:mm:ss) as the CSV and
// the library write them.
#include <string>

#include "session/decoded_image.h"
#include "session/device_model.h"

namespace pitdesk::analysis {

// Empty when the session has none: a Celvo records no start, a day number
// before the year 1 is no date.
std::string SessionDateText(const SESSIONREC& r, DeviceModel model);
// Empty for a Celvo and for a time of day past midnight.
std::string SessionClockText(const SESSIONREC& r, DeviceModel model);

}  // namespace pitdesk::analysis
