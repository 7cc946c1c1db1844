#pragma once
// One exchange with the timer at a time. A receive, an upload or a clock set
// holds an ExchangeGuard for as long as the link is theirs; the window locks
// the transfer commands out while busy() is true. The guard may be released
// on another thread than the one that took it (a worker finishes, the window
// drops the guard), so this is a flag, not a mutex.
#include <atomic>
#include <optional>

namespace pitdesk::device {

class ExchangeLock;

class ExchangeGuard {
 public:
  ExchangeGuard(ExchangeGuard&& other) noexcept : lock_(other.lock_) { other.lock_ = nullptr; }
  ExchangeGuard& operator=(ExchangeGuard&&) = delete;
  ExchangeGuard(const ExchangeGuard&) = delete;
  ~ExchangeGuard();

 private:
  friend class ExchangeLock;
  explicit ExchangeGuard(ExchangeLock* lock) : lock_(lock) {}
  ExchangeLock* lock_;
};

class ExchangeLock {
 public:
  // A guard when no other exchange runs; nothing otherwise.
  std::optional<ExchangeGuard> tryAcquire();
  bool busy() const { return busy_.load(); }

 private:
  friend class ExchangeGuard;
  std::atomic<bool> busy_{false};
};

inline std::optional<ExchangeGuard> ExchangeLock::tryAcquire() {
  bool expected = false;
  if (!busy_.compare_exchange_strong(expected, true)) return std::nullopt;
  return ExchangeGuard(this);
}

inline ExchangeGuard::~ExchangeGuard() {
  if (lock_) lock_->busy_.store(false);
}

}  // namespace pitdesk::device
