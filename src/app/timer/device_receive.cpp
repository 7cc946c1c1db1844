#include "app/timer/device_receive.h"

namespace pitdesk::app {

// Runs on the worker thread: every call becomes a signal, which Qt queues
// to the receivers on the GUI thread.
class ReceiveRun::Observer final : public device::ReceiveObserver {
 public:
  explicit Observer(ReceiveRun& run) : run_(run) {}
  void status(const device::StatusMessage& message) override { emit run_.status(message); }
  void progress(int percent) override { emit run_.progress(percent); }
  void progressHidden() override { emit run_.progressHidden(); }
  void byteCount(std::uint32_t total) override { emit run_.byteCount(total); }
  void byteCountCleared() override { emit run_.byteCountCleared(); }
  bool keepGoing() override { return run_.keepGoing_.load(); }

 private:
  ReceiveRun& run_;
};

ReceiveRun::ReceiveRun(device::UsbLink& link, device::Clock& clock, device::ReceiveOptions options,
                       device::ExchangeGuard guard, QObject* parent)
    : QObject(parent), link_(link), clock_(clock), options_(std::move(options)), guard_(std::move(guard)) {
  qRegisterMetaType<device::StatusMessage>();
  qRegisterMetaType<device::ReceiveResult>();
}

ReceiveRun::~ReceiveRun() { cancel(); }

void ReceiveRun::start() {
  if (thread_) return;
  thread_ = QThread::create([this] {
    Observer observer(*this);
    result_ = device::ReceiveImage(link_, clock_, options_, observer);
  });
  thread_->setParent(this);
  thread_->setObjectName(QStringLiteral("receive"));
  connect(thread_, &QThread::finished, this, &ReceiveRun::threadFinished);
  thread_->start();
}

void ReceiveRun::cancel() {
  keepGoing_ = false;
  if (thread_) thread_->wait();
  guard_.reset();  // the link is closed: it is free for the next exchange
}

void ReceiveRun::threadFinished() {
  thread_->wait();  // finished() comes just before the thread really ends
  guard_.reset();
  emit finished(result_);
}

}  // namespace pitdesk::app
