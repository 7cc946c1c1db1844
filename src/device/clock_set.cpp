/*
 * Sets an attached timer's clock in two command frames: it opens the first device, sets the baud
 * rate and timeouts, then sends the date, pauses 100 ms on the given clock, and sends the time
 * read after the pause. Every setup failure has its own result; the frames' write statuses are not
 * checked, so once setup succeeds the result is Set.
 */
#include "device/clock_set.h"

#include <chrono>

#include "device/command_frame.h"

namespace pitdesk::device {

using namespace std::chrono_literals;

namespace {
constexpr std::uint32_t kClockSetTimeoutMs = 500;
constexpr auto kPauseAfterDate = 100ms;
}  // namespace

ClockSetResult SetTimerClock(UsbLink& link, Clock& clock) {
  DeviceHandle handle = kNoHandle;
  if (link.SI_Open(0, handle) != SI_SUCCESS) return ClockSetResult::OpenFailed;
  // The handle goes to a LinkCloser right after the open, before the steps that can return early.
  LinkCloser closer(link, handle);
  if (link.SI_SetBaudRate(handle, kTimerBaudRate) != SI_SUCCESS) return ClockSetResult::BaudRateFailed;
  if (link.SI_SetTimeouts(kClockSetTimeoutMs, kClockSetTimeoutMs) != SI_SUCCESS)
    return ClockSetResult::TimeoutsFailed;

  const FrameContent date = DateFrameContent(clock.localNow());
  SendCommand(link, handle, date.code, date.argument1, date.argument2);
  clock.sleepFor(kPauseAfterDate);
  // Read again after the pause so the time frame carries the moment it is sent.
  const FrameContent time = TimeFrameContent(clock.localNow());
  SendCommand(link, handle, time.code, time.argument1, time.argument2);
  return ClockSetResult::Set;
}

}  // namespace pitdesk::device
