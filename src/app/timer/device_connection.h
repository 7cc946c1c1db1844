#pragma once
// The desktop program's link to its timer: a simulated timer or real timers
// through libusb, the clock all pauses go through, the exchange lock shared
// by every exchange, the presence poll, and the receive that may be running.
// The main window owns one (as a child) and drives it from its poll timer
// and its Receive command.
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/timer/device_receive.h"
#include "app/timer/device_upload.h"
#include "device/clock.h"
#include "device/exchange_lock.h"
#include "device/presence_poll.h"
#include "device/receive.h"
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

  // Cancels and waits for a running receive before the link goes.
  ~DeviceConnection() override;

  device::Clock& clock() { return *clock_; }
  device::UsbLink& link() { return *link_; }
  // The simulated timer, or nullptr for real USB.
  device::SimulatedTimer* simulatedTimer() const { return simulated_; }

  // Starts one poll tick (see PresencePoll::tick) on a worker thread, so
  // that the USB queries and the clock set's pause never block the window;
  // polled() delivers the outcome on this object's thread. Returns false,
  // starting nothing, while the previous tick has not been delivered.
  bool startTick();
  // True from startTick() until polled() has been emitted.
  bool tickRunning() const { return tickRunning_; }
  bool timerHandled() const { return poll_.timerHandled(); }

  // True while a receive, an upload or a clock set holds the link.
  bool exchangeRunning() const { return lock_.busy(); }
  // A receive on a worker thread, not yet started, so that its signals can
  // be connected first; nullptr when another exchange holds the link.
  ReceiveRun* prepareReceive(const device::ReceiveOptions& options);
  // The receive that runs or whose end is being delivered, if any.
  ReceiveRun* receive() const { return receive_; }
  // An upload of `segments` of `image` on a worker thread, not yet started;
  // nullptr when another exchange holds the link.
  UploadRun* prepareUpload(const ImageBuffer& image, std::vector<upload::Segment> segments);
  UploadRun* upload() const { return upload_; }
  // The window closes: a running receive or upload stops at its next step
  // and its thread is joined.
  void cancelExchanges();

 signals:
  // The one-time explanation of a permission problem (real USB only).
  void notice(const pitdesk::device::StatusMessage& message);
  // The outcome of the tick started by startTick().
  void polled(const pitdesk::device::PollOutcome& outcome);

 private:
  DeviceConnection(std::shared_ptr<device::Clock> clock, std::unique_ptr<device::UsbLink> link);

  std::shared_ptr<device::Clock> clock_;
  std::unique_ptr<device::UsbLink> link_;
  device::SimulatedTimer* simulated_ = nullptr;
  device::ExchangeLock lock_;
  device::PresencePoll poll_;
  QPointer<ReceiveRun> receive_;
  QPointer<UploadRun> upload_;
  std::thread tickThread_;
  bool tickRunning_ = false;  // read and written on this object's thread only
};

}  // namespace pitdesk::app
