/*
 * Remembers up to eight temporary paths in fixed static slots, so RemoveAll can unlink them from a
 * signal handler without allocating or locking.
 */
#include "session/temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace pitdesk::temporary_files {

namespace {

// A few fixed slots: a signal handler may neither allocate nor lock.
constexpr int kSlots = 8;
struct Slot {
  std::atomic<bool> used{false};
  std::atomic<bool> ready{false};
  char path[PATH_MAX]{};
};
Slot slots[kSlots];

}  // namespace

void Register(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return;
  for (Slot& s : slots) {
    bool expected = false;
    // Claims a free slot atomically; with all eight taken, the path is not remembered.
    if (!s.used.compare_exchange_strong(expected, true)) continue;
    std::strcpy(s.path, path);
    // Set only after the copy, so RemoveAll never unlinks a half-copied path.
    s.ready = true;
    return;
  }
}

void Unregister(const char* path) {
  for (Slot& s : slots) {
    if (s.ready && std::strcmp(s.path, path) == 0) {
      s.ready = false;
      s.used = false;
      return;
    }
  }
}

void RemoveAll() {
  for (Slot& s : slots)
    if (s.ready) ::unlink(s.path);
}

}  // namespace pitdesk::temporary_files
