/*
 * Runs UploadBlocks on a worker thread over a private copy of the image, with the Observer turning
 * each report into a signal of the run. start launches the thread once. threadFinished or cancel
 * joins it and releases the exchange guard, and threadFinished then delivers the result.
 */
#include "app/timer/device_upload.h"

namespace pitdesk::app {

class UploadRun::Observer final : public upload::UploadObserver {
 public:
  Observer(UploadRun& run, std::uint32_t total) : run_(run), total_(total) {}
  void linkOpened() override { emit run_.linkOpened(); }
  void begun() override { emit run_.begun(); }
  // total_ is fixed at start, so every block report carries the bytes so far and the same total.
  void blockWritten(std::uint32_t bytes) override { emit run_.blockWritten(bytes, total_); }
  bool keepGoing() override { return run_.keepGoing_.load(); }

 private:
  UploadRun& run_;
  std::uint32_t total_;
};

UploadRun::UploadRun(device::UsbLink& link, device::Clock& clock, const ImageBuffer& image,
                     std::vector<upload::Segment> segments, device::ExchangeGuard guard, QObject* parent)
    : QObject(parent),
      link_(link),
      clock_(clock),
      image_(std::make_unique<ImageBuffer>(image)),
      segments_(std::move(segments)),
      guard_(std::move(guard)) {
  qRegisterMetaType<upload::UploadResult>();
}

UploadRun::~UploadRun() { cancel(); }

void UploadRun::start() {
  if (thread_) return;
  std::uint32_t total = 0;
  // The total is the sum of every segment's bytes, each cast to 32 bits.
  for (const upload::Segment& s : segments_) total += static_cast<std::uint32_t>(s.bytes());
  thread_ = QThread::create([this, total] {
    Observer observer(*this, total);
    result_ = upload::UploadBlocks(link_, clock_, *image_, segments_, observer);
  });
  thread_->setParent(this);
  thread_->setObjectName(QStringLiteral("upload"));
  // The thread's finished signal is queued to threadFinished on the run's own thread.
  connect(thread_, &QThread::finished, this, &UploadRun::threadFinished);
  thread_->start();
}

void UploadRun::cancel() {
  keepGoing_ = false;
  if (thread_) thread_->wait();
  // A second cancel only waits on an ended thread and resets an already empty guard.
  guard_.reset();
}

void UploadRun::threadFinished() {
  thread_->wait();
  // The guard is released before finished is emitted, so a receiver may start the next exchange at
  // once.
  guard_.reset();
  emit finished(result_);
}

}  // namespace pitdesk::app
