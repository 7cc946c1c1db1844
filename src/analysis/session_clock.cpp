/*
 * Formats a session's stored day number and seconds since midnight as date and clock text, empty
 * when the model records no start or the value is no date or time.
 */
#include "analysis/session_clock.h"

#include <cstdio>

#include "session/image.h"

namespace pitdesk::analysis {
namespace {
constexpr std::uint32_t kSecondsPerDay = 86400;
}

std::string SessionDateText(const SESSIONREC& r, DeviceModel model) {
  const CalendarDate d = DateFromDayNumber(r.DayNumber);
  // A year of 0 marks a day number that has no date.
  if (!Facts(model).recordsDateAndTime || d.year == 0) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string SessionClockText(const SESSIONREC& r, DeviceModel model) {
  // A value of 86400 seconds or more is no time of day, so the text is empty.
  if (!Facts(model).recordsDateAndTime || r.TimeOfDay >= kSecondsPerDay) return {};
  const ClockTime t = SplitSeconds(r.TimeOfDay);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hours, t.minutes, t.seconds);
  return buf;
}

}  // namespace pitdesk::analysis
