#pragma once
// Everything the desktop does with its timer, one job at a time, with one
// lifecycle: the presence poll's ticks, receives and uploads each start,
// report progress, and end done, failed or cancelled. The link is held by
// at most one job; a receive or upload asked for while a poll tick holds it
// waits for that tick, other requests while the link is held are refused.
// The poll's one-second timer is stopped while a receive or an upload runs.
//
// Ticks and transfers run on worker threads; every signal comes on this
// object's thread. Qt Core only: the window shows and forwards.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/timer/device_connection.h"
#include "app/timer/timer_job.h"
#include "device/presence_poll.h"
#include "device/receive.h"
#include "session/device_model.h"
#include "session/image.h"
#include "upload/segment.h"

class QTimer;

namespace pitdesk::app {

class TimerRun;

class TimerController : public QObject {
  Q_OBJECT
 public:
  // `pollTimer` paces the ticks (its timeout calls poll()); it is the
  // caller's and outlives this object.
  TimerController(std::unique_ptr<DeviceConnection> connection, QTimer& pollTimer, QObject* parent = nullptr);
  // Cancels a running job and waits for a running tick before the link goes.
  ~TimerController() override;

  DeviceConnection& connection() { return *connection_; }
  // The model of the timer the poll handles; None while there is none.
  DeviceModel attached() const { return attached_; }
  // The job holding the link: Poll from a tick's start until its outcome
  // has been applied, Receive or Upload from started() until its end has
  // been signalled.
  TimerJob busy() const;
  // A request waiting for the poll tick; None when there is none.
  TimerJob waiting() const { return waiting_ ? waiting_->job : TimerJob::None; }

  // One poll tick on a worker thread, unless the link is held (a tick still
  // under way is left to finish) or the controller was cancelled.
  void poll();
  // A receive of the attached timer's memory. A second receive asked for
  // while one waits joins it.
  TimerRequest receive(device::ReceiveOptions options);
  // An upload of `segments` of a copy of `image` taken now.
  TimerRequest upload(const ImageBuffer& image, std::vector<upload::Segment> segments);
  // For the end of the window: no tick starts any more, a waiting request
  // and the running job end with cancelled() (the job at its next step; its
  // thread has been joined and the link is free when this returns), and the
  // poll's timer is not started again.
  void cancel();

 signals:
  // A timer was attached (with its model) or removed, with the message to show.
  void presenceChanged(const pitdesk::device::PollOutcome& outcome);
  // A tick's outcome has been applied (after presenceChanged, and after a
  // request that waited for it has started).
  void polled();
  // Receive or Upload took the link.
  void started(pitdesk::app::TimerJob job);
  // The job's link is open: progress follows.
  void linkOpened(pitdesk::app::TimerJob job);
  // An upload sent CmdBegin.
  void begun(pitdesk::app::TimerJob job);
  // A message of the running receive for the status line.
  void status(const pitdesk::device::StatusMessage& message);
  // Bytes received of the model's image, or written of the blocks.
  void progress(pitdesk::app::TimerJob job, quint32 done, quint32 total);
  // Each job ends with exactly one of the three, the link free and the poll
  // running again (unless cancelled).
  void finished(pitdesk::app::TimerJob job, const pitdesk::app::TimerResult& result);
  void failed(pitdesk::app::TimerJob job, const pitdesk::app::TimerResult& result);
  void cancelled(pitdesk::app::TimerJob job);

 private:
  // Makes the run once the link is free.
  using MakeRun = std::function<TimerRun*(device::ExchangeGuard guard)>;
  struct Request {
    TimerJob job;
    MakeRun make;
  };

  TimerRequest request(Request request);
  bool start(Request& request);
  void tickEnded(const device::PollOutcome& outcome);
  void runEnded(const TimerResult& result);
  void signalEnd(const TimerResult& result);

  // Destroyed last: every worker uses it.
  std::unique_ptr<DeviceConnection> connection_;
  QTimer& pollTimer_;
  DeviceModel attached_ = DeviceModel::None;
  TimerRun* run_ = nullptr;  // a child, from start() until its end is signalled
  std::optional<Request> waiting_;
  std::thread tickThread_;
  bool tickRunning_ = false;  // read and written on this object's thread only
  bool cancelled_ = false;
};

}  // namespace pitdesk::app
