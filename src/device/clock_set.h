#pragma once
// Sets an attached timer's clock to the PC's local date and time: the date
// frame, 100 ms, then the time frame read at that moment.
#include "device/clock.h"
#include "device/usb_link.h"

namespace pitdesk::device {

enum class ClockSetResult {
  Set,               // both frames written (the timer does not confirm them)
  OpenFailed,
  BaudRateFailed,
  TimeoutsFailed,
  LinkBusy,          // another exchange holds the link
};

ClockSetResult SetTimerClock(UsbLink& link, Clock& clock);

}  // namespace pitdesk::device
