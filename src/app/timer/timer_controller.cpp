#include "app/timer/timer_controller.h"

#include <QTimer>
#include <utility>

#include "app/timer/timer_run.h"

namespace pitdesk::app {

TimerController::TimerController(std::unique_ptr<DeviceConnection> connection, QTimer& pollTimer, QObject* parent)
    : QObject(parent), connection_(std::move(connection)), pollTimer_(pollTimer) {
  qRegisterMetaType<TimerJob>();
  qRegisterMetaType<TimerResult>();
}

TimerController::~TimerController() {
  delete run_;  // cancels it and joins its thread
  // A tick ends on its own within its USB timeouts; its queued outcome goes
  // with this object.
  if (tickThread_.joinable()) tickThread_.join();
}

TimerJob TimerController::busy() const {
  if (run_) return run_->job();
  return tickRunning_ ? TimerJob::Poll : TimerJob::None;
}

void TimerController::poll() {
  if (cancelled_ || busy() != TimerJob::None) return;
  if (tickThread_.joinable()) tickThread_.join();  // finished: its outcome was delivered
  tickRunning_ = true;
  // The USB queries and the clock set's pause never block the window.
  tickThread_ = std::thread([this] {
    const device::PollOutcome outcome = connection_->poll().tick();
    QMetaObject::invokeMethod(this, [this, outcome] { tickEnded(outcome); }, Qt::QueuedConnection);
  });
}

TimerRequest TimerController::receive(device::ReceiveOptions options) {
  return request({TimerJob::Receive, [this, options = std::move(options)](device::ExchangeGuard guard) {
                    return TimerRun::Receive(connection_->link(), connection_->clock(), options, std::move(guard),
                                             this);
                  }});
}

TimerRequest TimerController::upload(const ImageBuffer& image, std::vector<upload::Segment> segments) {
  // Copied now: what was asked for is sent, even after a wait.
  auto copy = std::make_shared<const ImageBuffer>(image);
  return request({TimerJob::Upload, [this, copy, segments = std::move(segments)](device::ExchangeGuard guard) {
                    return TimerRun::Upload(connection_->link(), connection_->clock(), *copy, segments,
                                            std::move(guard), this);
                  }});
}

void TimerController::cancel() {
  cancelled_ = true;
  pollTimer_.stop();
  if (auto request = std::exchange(waiting_, std::nullopt))
    signalEnd(TimerResult::NotStarted(request->job, TimerEnd::Cancelled));
  if (run_) run_->cancel();  // its end comes queued, as for every run
}

TimerRequest TimerController::request(Request request) {
  if (cancelled_ || run_) return TimerRequest::Refused;
  if (tickRunning_) {
    // The tick has the link for a moment (a clock set holds the exchange
    // lock): the request follows it.
    if (!waiting_) {
      waiting_ = std::move(request);
      return TimerRequest::Queued;
    }
    const bool join = waiting_->job == TimerJob::Receive && request.job == TimerJob::Receive;
    return join ? TimerRequest::Queued : TimerRequest::Refused;
  }
  return start(request) ? TimerRequest::Started : TimerRequest::Refused;
}

bool TimerController::start(Request& request) {
  std::optional<device::ExchangeGuard> guard = connection_->lock().tryAcquire();
  if (!guard) return false;
  pollTimer_.stop();
  run_ = request.make(std::move(*guard));
  const TimerJob job = request.job;
  // The run reports from its worker thread: these arrive queued, in order,
  // and before its end.
  connect(run_, &TimerRun::linkOpened, this, [this, job] { emit linkOpened(job); });
  connect(run_, &TimerRun::begun, this, [this, job] { emit begun(job); });
  connect(run_, &TimerRun::status, this, &TimerController::status);
  connect(run_, &TimerRun::progress, this,
          [this, job](quint32 done, quint32 total) { emit progress(job, done, total); });
  connect(run_, &TimerRun::finished, this, &TimerController::runEnded);
  emit started(job);
  run_->start();
  return true;
}

void TimerController::tickEnded(const device::PollOutcome& outcome) {
  tickRunning_ = false;
  if (outcome.change == device::PollChange::Attached) attached_ = outcome.model;
  if (outcome.change == device::PollChange::Removed) attached_ = DeviceModel::None;
  if (outcome.change != device::PollChange::None) emit presenceChanged(outcome);
  if (auto request = std::exchange(waiting_, std::nullopt)) {
    // A timer pulled out meanwhile: the request ends unsent, as without a
    // timer (the unplugged message was just shown).
    if (attached_ == DeviceModel::None || !start(*request))
      signalEnd(TimerResult::NotStarted(request->job, TimerEnd::Failed));
  }
  emit polled();
}

void TimerController::runEnded(const TimerResult& result) {
  TimerResult ended = result;  // the run goes, and a handler may open a dialog
  std::exchange(run_, nullptr)->deleteLater();
  // After cancel() nothing more is shown or loaded.
  if (cancelled_)
    ended.end = TimerEnd::Cancelled;
  else
    pollTimer_.start();
  signalEnd(ended);
}

void TimerController::signalEnd(const TimerResult& result) {
  switch (result.end) {
    case TimerEnd::Done:
      emit finished(result.job, result);
      break;
    case TimerEnd::Failed:
      emit failed(result.job, result);
      break;
    case TimerEnd::Cancelled:
      emit cancelled(result.job);
      break;
  }
}

}  // namespace pitdesk::app
