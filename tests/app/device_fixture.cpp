/*
 * Starts the program from an AppFixture and attaches a simulated timer built from a memory image
 * and a clock. When no clock is given, a HoldableClock is used and a raw pointer to it is kept, so
 * that the destructor can release a held receive. The current folder is switched to startFolder
 * for the fixture's life and restored afterwards. tick() runs one pass of the one-second timer and
 * waits until the controller is no longer polling. receiveEnded() reports a finished receive.
 */
#include "device_fixture.h"

#include <QAction>
#include <QTest>

#include "app/timer/device_messages.h"
#include "app/windows/status_line.h"

namespace pitdesk::app::testing {

DeviceFixture::DeviceFixture(std::string image, std::shared_ptr<device::Clock> clock)
    : previousFolder_(QDir::currentPath()) {
  if (!clock) {
    auto holdable = std::make_shared<HoldableClock>();
    holdable_ = holdable.get();
    clock = std::move(holdable);
  }
  // The folder is changed before start(), so any paths the program resolves against the current
  // folder at startup land in startFolder.
  QDir::setCurrent(startFolder.path());
  app.start();
  main().attachDevice(DeviceConnection::Simulated(std::move(image), std::move(clock)));
}

DeviceFixture::~DeviceFixture() {
  if (holdable_) holdable_->release();  // a held receive could not end otherwise
  // The windows are destroyed here, while the clock is released and before the previous folder is
  // restored.
  app.windows = {};
  QDir::setCurrent(previousFolder_);
}

void DeviceFixture::tick() {
  main().Timer1SecTimer();
  QTRY_VERIFY(main().timerController()->busy() != TimerJob::Poll);
}

void DeviceFixture::startReceive() { main().commands().receive->trigger(); }

bool DeviceFixture::receiveEnded() const {
  // A receive counts as ended once no exchange runs and polling has resumed. Either condition
  // alone can be true mid-receive.
  return !main().device()->exchangeRunning() && main().pollTimer().isActive();
}

QString DeviceFixture::line(const device::StatusMessage& message) {
  return StatusLine::FormatLine(DeviceMessageText(message), message.picture);
}

}  // namespace pitdesk::app::testing
