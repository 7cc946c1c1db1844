#pragma once
// One receive or upload on a worker thread. The core's ReceiveImage or
// UploadBlocks runs there; what it reports reaches the GUI thread as queued
// signals, so the window stays responsive and never touches the link. The
// run holds the exchange guard from its start until its end has been
// delivered, so no second exchange can take the link meanwhile.
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "app/timer/timer_job.h"
#include "device/clock.h"
#include "device/exchange_lock.h"
#include "device/receive.h"
#include "device/usb_link.h"
#include "session/image.h"
#include "upload/segment.h"

namespace pitdesk::app {

class TimerRun : public QObject {
  Q_OBJECT
 public:
  // A receive as `options` say.
  static TimerRun* Receive(device::UsbLink& link, device::Clock& clock, device::ReceiveOptions options,
                           device::ExchangeGuard guard, QObject* parent);
  // An upload of `segments` of `image`: a copy, so the window may go on
  // changing its own.
  static TimerRun* Upload(device::UsbLink& link, device::Clock& clock, const ImageBuffer& image,
                          std::vector<upload::Segment> segments, device::ExchangeGuard guard, QObject* parent);
  // Cancels a run that still goes and waits for its thread.
  ~TimerRun() override;

  TimerJob job() const { return job_; }
  void start();
  // Asks the transfer to stop at its next step and waits for the thread;
  // the link is free on return. The run then ends as cancelled.
  void cancel();

 signals:
  void linkOpened();
  // CmdBegin was sent (uploads).
  void begun();
  void status(const pitdesk::device::StatusMessage& message);
  // Bytes received of the model's image, or written of the blocks.
  void progress(quint32 done, quint32 total);
  // On the GUI thread, after every signal above, with the link closed and
  // the exchange guard released.
  void finished(const pitdesk::app::TimerResult& result);

 private:
  class ReceiveReport;
  class UploadReport;
  // Runs on the worker thread.
  using Work = std::function<TimerResult(TimerRun& run)>;
  TimerRun(TimerJob job, device::ExchangeGuard guard, Work work, QObject* parent);
  void threadFinished();
  bool keepGoing() const { return keepGoing_.load(); }

  const TimerJob job_;
  Work work_;
  std::optional<device::ExchangeGuard> guard_;
  std::atomic<bool> keepGoing_{true};
  TimerResult result_;  // written by the worker, read once it ended
  QThread* thread_ = nullptr;
};

}  // namespace pitdesk::app
