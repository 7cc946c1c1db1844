#include "device_fixture.h"

#include <QAction>
#include <QTest>

#include "app/timer/device_messages.h"
#include "app/windows/status_line.h"

namespace pitdesk::app::testing {

void HoldableClock::sleepFor(Duration d) {
  {
    std::unique_lock lock(mutex_);
    ++sleepers_;
    changed_.wait(lock, [this] { return !held_; });
    --sleepers_;
  }
  fake_.sleepFor(d);
}

void HoldableClock::hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void HoldableClock::release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

int HoldableClock::sleepers() const {
  std::lock_guard lock(mutex_);
  return sleepers_;
}

DeviceFixture::DeviceFixture(std::string image, std::shared_ptr<device::Clock> clock)
    : previousFolder_(QDir::currentPath()) {
  if (!clock) {
    auto holdable = std::make_shared<HoldableClock>();
    holdable_ = holdable.get();
    clock = std::move(holdable);
  }
  QDir::setCurrent(startFolder.path());
  app.start();
  main().attachDevice(DeviceConnection::Simulated(std::move(image), std::move(clock)));
}

DeviceFixture::~DeviceFixture() {
  if (holdable_) holdable_->release();  // a held receive could not end otherwise
  app.windows = {};
  QDir::setCurrent(previousFolder_);
}

void DeviceFixture::tick() {
  main().Timer1SecTimer();
  QTRY_VERIFY(!main().device()->tickRunning());
}

void DeviceFixture::startReceive() { main().commands().receive->trigger(); }

bool DeviceFixture::receiveEnded() const {
  return !main().device()->exchangeRunning() && main().pollTimer().isActive();
}

QString DeviceFixture::line(const device::StatusMessage& message) {
  return StatusLine::FormatLine(DeviceMessageText(message), message.picture);
}

}  // namespace pitdesk::app::testing
