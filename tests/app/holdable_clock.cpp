/*
 * Makes a FakeClock's sleeps stoppable: a sleeper counts itself and waits under the mutex until no
 * hold is set, then lets the fake clock advance; release() wakes every waiter.
 */
#include "holdable_clock.h"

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

}  // namespace pitdesk::app::testing
