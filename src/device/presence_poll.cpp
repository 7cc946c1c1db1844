#include "device/presence_poll.h"

#include "device/identification.h"

namespace pitdesk::device {

PresencePoll::PresencePoll(UsbLink& link, Clock& clock, ExchangeLock& lock)
    : link_(link), clock_(clock), lock_(lock) {}

PollOutcome PresencePoll::tick() {
  std::uint32_t count = 0;
  if (link_.SI_GetNumDevices(count) != SI_SUCCESS)
    return handled_ ? remove() : PollOutcome{};
  // A successful query that counts no device changes nothing: the USB layers
  // report an absent timer as a failing query, as the device library does.
  if (count == 0) return {};

  const DeviceModel model = ModelOfIdentification(ReadIdentification(link_));
  if (model == DeviceModel::None) return handled_ ? remove() : PollOutcome{};
  // Handled already, whichever model answers now: the clock is set once per
  // attachment.
  if (handled_) return {};
  return attach(model);
}

PollOutcome PresencePoll::attach(DeviceModel model) {
  handled_ = true;
  attachedModel_ = model;
  PollOutcome out;
  out.change = PollChange::Attached;
  out.model = model;
  if (auto guard = lock_.tryAcquire())
    out.clockSet = SetTimerClock(link_, clock_);
  else
    out.clockSet = ClockSetResult::LinkBusy;
  // The ready message shows whether or not the clock was set.
  out.message = ReadyMessage(model);
  return out;
}

PollOutcome PresencePoll::remove() {
  handled_ = false;
  PollOutcome out;
  out.change = PollChange::Removed;
  out.model = attachedModel_;
  out.message = UnpluggedMessage(attachedModel_);
  return out;
}

}  // namespace pitdesk::device
