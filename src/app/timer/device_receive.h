#pragma once
// One receive of a timer's memory image on a worker thread. The core's
// ReceiveImage runs there; what it reports reaches the GUI thread as queued
// signals, so the window stays responsive and never touches the link. The
// run holds the exchange guard from its start until its end has been
// delivered, so no second exchange can take the link meanwhile.
#include <QObject>
#include <QThread>
#include <atomic>
#include <optional>

#include "device/clock.h"
#include "device/exchange_lock.h"
#include "device/receive.h"
#include "device/usb_link.h"

namespace pitdesk::app {

class ReceiveRun : public QObject {
  Q_OBJECT
 public:
  ReceiveRun(device::UsbLink& link, device::Clock& clock, device::ReceiveOptions options,
             device::ExchangeGuard guard, QObject* parent = nullptr);
  // Cancels a receive that still runs and waits for its thread.
  ~ReceiveRun() override;

  const device::ReceiveOptions& options() const { return options_; }
  void start();
  // Asks the receive to stop at its next step and waits for the thread; the
  // run then ends with ReceiveStatus::Cancelled. At most one read timeout.
  void cancel();

 signals:
  void status(const pitdesk::device::StatusMessage& message);
  void progress(int percent);
  void progressHidden();
  void byteCount(quint32 total);
  void byteCountCleared();
  // On the GUI thread, after every signal above, with the link closed and
  // the exchange guard released.
  void finished(const pitdesk::device::ReceiveResult& result);

 private:
  class Observer;
  void threadFinished();

  device::UsbLink& link_;
  device::Clock& clock_;
  const device::ReceiveOptions options_;
  std::optional<device::ExchangeGuard> guard_;
  std::atomic<bool> keepGoing_{true};
  device::ReceiveResult result_;  // written by the worker, read once it ended
  QThread* thread_ = nullptr;
};

}  // namespace pitdesk::app

Q_DECLARE_METATYPE(pitdesk::device::StatusMessage)
Q_DECLARE_METATYPE(pitdesk::device::ReceiveResult)
