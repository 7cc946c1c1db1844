#include "device/clock.h"

#include <ctime>
#include <thread>

namespace pitdesk::device {

namespace {

// Local date and time of a calendar instant, through the C library so that
// the system's time zone applies.
LocalDateTime ToLocal(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

Clock::TimePoint RealClock::now() const { return std::chrono::steady_clock::now(); }

void RealClock::sleepFor(Duration d) {
  if (d > Duration::zero()) std::this_thread::sleep_for(d);
}

LocalDateTime RealClock::localNow() const { return ToLocal(std::time(nullptr)); }

FakeClock::FakeClock(LocalDateTime start) : start_(start) {}

Clock::TimePoint FakeClock::now() const { return TimePoint(Duration(elapsed_.load())); }

void FakeClock::sleepFor(Duration d) {
  if (d > Duration::zero()) elapsed_ += d.count();
}

LocalDateTime FakeClock::localNow() const {
  // Normalise start + elapsed seconds through timegm/gmtime, which keeps the
  // arithmetic free of the machine's time zone.
  std::tm tm{};
  tm.tm_year = start_.year - 1900;
  tm.tm_mon = start_.month - 1;
  tm.tm_mday = start_.day;
  tm.tm_hour = start_.hour;
  tm.tm_min = start_.minute;
  tm.tm_sec = start_.second;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Duration(elapsed_.load()));
  const std::time_t t = timegm(&tm) + static_cast<std::time_t>(seconds.count());
  std::tm out{};
  gmtime_r(&t, &out);
  return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
}

}  // namespace pitdesk::device
