/*
 * Each run wraps a Work function built by Receive or Upload and runs it once on its own QThread.
 * The report classes turn the core's observer calls into the run's signals and feed keepGoing back
 * to the transfer. cancel clears that flag to stop the transfer. threadFinished delivers the
 * result on the run's thread only after the thread has ended and the guard is released.
 */
#include "app/timer/timer_run.h"

#include <memory>

#include "upload/upload_blocks.h"

namespace pitdesk::app {

// Both reports run on the worker thread: every call becomes a signal, which
// Qt queues to the receivers on the GUI thread.
class TimerRun::ReceiveReport final : public device::ReceiveObserver {
 public:
  explicit ReceiveReport(TimerRun& run) : run_(run) {}
  void linkOpened() override { emit run_.linkOpened(); }
  void status(const device::StatusMessage& message) override { emit run_.status(message); }
  void bytesReceived(std::uint32_t total, std::uint32_t expected) override { emit run_.progress(total, expected); }
  bool keepGoing() override { return run_.keepGoing(); }

 private:
  TimerRun& run_;
};

class TimerRun::UploadReport final : public upload::UploadObserver {
 public:
  UploadReport(TimerRun& run, std::uint32_t total) : run_(run), total_(total) {}
  void linkOpened() override { emit run_.linkOpened(); }
  void begun() override { emit run_.begun(); }
  void blockWritten(std::uint32_t bytes) override { emit run_.progress(bytes, total_); }
  bool keepGoing() override { return run_.keepGoing(); }

 private:
  TimerRun& run_;
  std::uint32_t total_;
};

TimerRun* TimerRun::Receive(device::UsbLink& link, device::Clock& clock, device::ReceiveOptions options,
                            device::ExchangeGuard guard, QObject* parent) {
  // link and clock are captured by reference, so they must outlive the run.
  Work work = [&link, &clock, options = std::move(options)](TimerRun& run) {
    ReceiveReport report(run);
    return TimerResult::Of(device::ReceiveImage(link, clock, options, report));
  };
  return new TimerRun(TimerJob::Receive, std::move(guard), std::move(work), parent);
}

TimerRun* TimerRun::Upload(device::UsbLink& link, device::Clock& clock, const ImageBuffer& image,
                           std::vector<upload::Segment> segments, device::ExchangeGuard guard, QObject* parent) {
  // Shared: a std::function must be copyable.
  auto copy = std::make_shared<const ImageBuffer>(image);
  Work work = [&link, &clock, copy, segments = std::move(segments)](TimerRun& run) {
    // The progress total is the sum of the segments' bytes: segments of 1024 and 512 bytes give
    // 1536, and each blockWritten count is reported against it.
    std::uint32_t total = 0;
    for (const upload::Segment& s : segments) total += static_cast<std::uint32_t>(s.bytes());
    UploadReport report(run, total);
    return TimerResult::Of(upload::UploadBlocks(link, clock, *copy, segments, report));
  };
  return new TimerRun(TimerJob::Upload, std::move(guard), std::move(work), parent);
}

TimerRun::TimerRun(TimerJob job, device::ExchangeGuard guard, Work work, QObject* parent)
    : QObject(parent), job_(job), work_(std::move(work)), guard_(std::move(guard)) {
  qRegisterMetaType<device::StatusMessage>();
  qRegisterMetaType<TimerResult>();
}

TimerRun::~TimerRun() { cancel(); }

// A second start does nothing; the thread is a child of the run, so it goes with it.
void TimerRun::start() {
  if (thread_) return;
  // result_ is written on the worker and read in threadFinished only after wait() has returned.
  thread_ = QThread::create([this] { result_ = work_(*this); });
  thread_->setParent(this);
  thread_->setObjectName(job_ == TimerJob::Receive ? QStringLiteral("receive") : QStringLiteral("upload"));
  // The QThread object belongs to the run's thread, so threadFinished runs there and not on the
  // worker.
  connect(thread_, &QThread::finished, this, &TimerRun::threadFinished);
  thread_->start();
}

// The cleared flag reaches the transfer through keepGoing at its next step. The wait then makes
// sure the worker no longer uses the link before the guard goes. Resetting an already empty guard
// does nothing, so a second call from the destructor is harmless.
void TimerRun::cancel() {
  keepGoing_ = false;
  if (thread_) thread_->wait();
  guard_.reset();  // the link is closed: it is free for the next exchange
}

void TimerRun::threadFinished() {
  thread_->wait();  // finished() comes just before the thread really ends
  guard_.reset();
  emit finished(result_);
}

}  // namespace pitdesk::app
