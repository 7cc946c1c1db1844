#pragma once
// A FakeClock whose sleeps can be held, so that a tick or a transfer on a
// worker thread can be stopped at its first pause and looked at.
#include <condition_variable>
#include <mutex>

#include "device/clock.h"

namespace pitdesk::app::testing {

class HoldableClock final : public device::Clock {
 public:
  TimePoint now() const override { return fake_.now(); }
  device::LocalDateTime localNow() const override { return fake_.localNow(); }
  // While held, a sleeper waits for release() before time moves on.
  void sleepFor(Duration d) override;
  void hold();
  void release();
  int sleepers() const;

 private:
  device::FakeClock fake_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  int sleepers_ = 0;
};

}  // namespace pitdesk::app::testing
