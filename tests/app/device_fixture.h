#pragma once
// A started program with a simulated timer attached; its files, received.orv
// among them, go to the program's folder, never to the temporary current
// folder it runs in. Its clock is a HoldableClock, so a receive can be
// stopped at its first pause and looked at while it runs.
#include <QDir>
#include <memory>
#include <string>

#include "app/timer/device_connection.h"
#include "app/timer/timer_controller.h"
#include "app/windows/main_window.h"
#include "app_fixture.h"
#include "device/simulated_timer.h"
#include "holdable_clock.h"

namespace pitdesk::app::testing {

class DeviceFixture {
 public:
  // A plugged-in simulated timer holding `image`; `clock` defaults to a
  // HoldableClock (see holdableClock()).
  explicit DeviceFixture(std::string image, std::shared_ptr<device::Clock> clock = {});
  ~DeviceFixture();

  MainWindow& main() const { return app.main(); }
  device::SimulatedTimer& timer() const { return *main().device()->simulatedTimer(); }
  HoldableClock* holdableClock() const { return holdable_; }
  // One tick of the one-second poll, its outcome applied.
  void tick();
  // Transfer > Receive, as the user clicks it.
  void startReceive();
  // The receive has ended and the poll runs again.
  bool receiveEnded() const;
  // The line the status line shows for `message`.
  static QString line(const device::StatusMessage& message);

  AppFixture app;
  // The current folder while the fixture lives: apart from the program's
  // files, as when Pitdesk is started from /tmp; nothing may land there.
  QTemporaryDir startFolder;

 private:
  QString previousFolder_;
  HoldableClock* holdable_ = nullptr;
};

}  // namespace pitdesk::app::testing
