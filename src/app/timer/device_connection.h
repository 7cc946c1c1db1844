#pragma once
// The desktop program's link to its timer: a simulated timer or real timers
// through libusb, the clock all pauses go through, the exchange lock shared
// by every exchange and the presence poll. The TimerController owns one and
// runs every job on it.
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "app/timer/device_messages.h"
#include "device/clock.h"
#include "device/exchange_lock.h"
#include "device/presence_poll.h"
#include "device/simulated_timer.h"
#include "device/usb_ids.h"
#include "device/usb_link.h"

namespace pitdesk::app {

class DeviceConnection : public QObject {
  Q_OBJECT
 public:
  // Real timers through libusb, matched by `ids`.
  static std::unique_ptr<DeviceConnection> Usb(std::vector<device::UsbId> ids = device::DefaultTimerIds());
  // A plugged-in simulated timer holding `image`. Without a clock it runs
  // at the real pace; tests pass a FakeClock.
  static std::unique_ptr<DeviceConnection> Simulated(std::string image,
                                                     std::shared_ptr<device::Clock> clock = {});

  device::Clock& clock() { return *clock_; }
  device::UsbLink& link() { return *link_; }
  device::ExchangeLock& lock() { return lock_; }
  device::PresencePoll& poll() { return poll_; }
  // The simulated timer, or nullptr for real USB.
  device::SimulatedTimer* simulatedTimer() const { return simulated_; }
  // True while a receive, an upload or a clock set holds the link.
  bool exchangeRunning() const { return lock_.busy(); }

 signals:
  // The one-time explanation of a permission problem (real USB only).
  void notice(const pitdesk::device::StatusMessage& message);

 private:
  DeviceConnection(std::shared_ptr<device::Clock> clock, std::unique_ptr<device::UsbLink> link);

  std::shared_ptr<device::Clock> clock_;
  std::unique_ptr<device::UsbLink> link_;
  device::SimulatedTimer* simulated_ = nullptr;
  device::ExchangeLock lock_;
  device::PresencePoll poll_;
};

}  // namespace pitdesk::app
