#pragma once
// Every pause and timeout of the device link goes through a Clock, so that
// tests run the exchanges instantly with FakeClock while the program uses
// RealClock.
#include <atomic>
#include <chrono>

namespace pitdesk::device {

// The PC's local date and time, as the timers' clock set needs it.
struct LocalDateTime {
  int year = 0;
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
  virtual void sleepFor(Duration d) = 0;
  virtual LocalDateTime localNow() const = 0;

  void sleepUntil(TimePoint t) {
    const TimePoint n = now();
    if (t > n) sleepFor(t - n);
  }
};

class RealClock final : public Clock {
 public:
  TimePoint now() const override;
  void sleepFor(Duration d) override;
  LocalDateTime localNow() const override;
};

// Starts at a given local date and time; sleeping advances it at once.
// Thread-safe, so a simulated timer and an exchange may share it.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(LocalDateTime start = {2006, 3, 14, 13, 45, 30});
  TimePoint now() const override;
  void sleepFor(Duration d) override;
  LocalDateTime localNow() const override;
  // Moves time on without a sleep, as if the user waited.
  void advance(Duration d) { sleepFor(d); }

 private:
  LocalDateTime start_;
  std::atomic<Duration::rep> elapsed_{0};
};

}  // namespace pitdesk::device
