#pragma once
// The once-a-second presence poll. It asks the USB layer whether a timer is
// attached and which model it is; a newly attached known timer is "handled":
// the transfer commands are enabled, its clock is set and a ready message
// shows. A failing count query or an unknown identification ends the
// handling with the removal steps. The handled state lives here; the window
// mirrors it in its transfer commands.
//
// Drive it with a 1000 ms timer that calls tick() and applies the outcome
// (see PollOutcome). tick() blocks for the USB queries and, once per
// attachment, for the clock set's 100 ms pause; call it from one thread at a
// time. timerHandled() may be read from any thread.
#include <atomic>
#include <optional>

#include "device/clock.h"
#include "device/clock_set.h"
#include "device/exchange_lock.h"
#include "device/status_message.h"
#include "device/usb_link.h"
#include "session/device_model.h"

namespace pitdesk::device {

enum class PollChange {
  None,      // nothing to do
  Attached,  // enable the transfer commands, store `model` as the DeviceModel, show `message`
  Removed,   // disable the transfer commands, show `message`, title kPlainTitle, DisableMenu
};

struct PollOutcome {
  PollChange change = PollChange::None;
  // Attached: the new timer's model (the window stores it in its document).
  // Removed: the model of the timer that was attached, which the unplugged
  // message names.
  DeviceModel model = DeviceModel::None;
  std::optional<ClockSetResult> clockSet;  // Attached only
  std::optional<StatusMessage> message;
};

class PresencePoll {
 public:
  // `lock` is shared with the receive and the uploads: the clock set takes
  // the link only when no other exchange holds it.
  PresencePoll(UsbLink& link, Clock& clock, ExchangeLock& lock);

  // One tick.
  PollOutcome tick();

  // "The transfer commands are enabled": a known timer is handled.
  bool timerHandled() const { return handled_.load(); }

 private:
  PollOutcome attach(DeviceModel model);
  PollOutcome remove();

  UsbLink& link_;
  Clock& clock_;
  ExchangeLock& lock_;
  std::atomic<bool> handled_{false};
  // The model the attached timer named itself: a load changes the document's
  // model, not the timer on the cable.
  DeviceModel attachedModel_ = DeviceModel::None;
};

}  // namespace pitdesk::device
