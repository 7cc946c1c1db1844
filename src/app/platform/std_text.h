#pragma once
// The core hands out UTF-8 std::strings; the windows show QStrings.
#include <QString>
#include <string>

#include "session/split_times.h"

namespace pitdesk::app {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// A lap time as the windows show it.
inline QString LapTimeText(unsigned hundredths) { return Q(FormatLapTime(hundredths)); }

}  // namespace pitdesk::app
