/*
 * Answers the UsbLink calls from a TimerModel, so the receive and upload code can run against a
 * simulated timer. Most calls first call timer_.waiting(), which brings pending arrivals and
 * faults up to the clock's present. Then validHandle() checks that the handle is the one open link
 * of the attachment recorded at open. The mutex guards the link fields. SI_Read drops the mutex
 * while it sleeps on the Clock, so a FakeClock moves it forward with no real delay.
 */
#include "device/simulated_timer.h"

#include <algorithm>
#include <cstring>

namespace pitdesk::device {

namespace {

// Copies as much of the text as fits, always leaving room for the NUL; an empty buffer is left
// untouched. Example: a 4-char buffer with "simulated" gets n = min(9, 3) = 3, so it holds "sim"
// and then NUL.
void CopyText(std::span<char> buffer, std::string_view text) {
  if (buffer.empty()) return;
  const std::size_t n = std::min(text.size(), buffer.size() - 1);
  if (n > 0) std::memcpy(buffer.data(), text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

SimulatedTimer::SimulatedTimer(Clock& clock, std::string image, bool pluggedIn)
    : clock_(clock), timer_(clock, std::move(image), pluggedIn) {}

// A handle counts only while the link is open, it matches the issued one, and timer_.attachment()
// still equals the value taken at open; a link does not survive a change of attachment.
bool SimulatedTimer::validHandle(DeviceHandle handle) const {
  return open_ && handle == handle_ && openAttachment_ == timer_.attachment();
}

SiStatus SimulatedTimer::SI_GetNumDevices(std::uint32_t& count) {
  timer_.waiting();  // brings a pending unplug fault up to now
  const bool plugged = timer_.pluggedIn();
  count = plugged ? 1 : 0;
  // When unplugged, count is 0 and the call fails with SI_DEVICE_NOT_FOUND, unless the
  // reportsZeroDevices fault makes it return success with that zero count.
  if (plugged || timer_.faults().reportsZeroDevices) return SI_SUCCESS;
  return SI_DEVICE_NOT_FOUND;
}

SiStatus SimulatedTimer::SI_GetProductString(std::uint32_t device, std::span<char> buffer,
                                             ProductString which) {
  timer_.waiting();
  if (!timer_.pluggedIn() || device != 0) return SI_DEVICE_NOT_FOUND;
  switch (which) {
    case ProductString::SerialNumber: CopyText(buffer, timer_.identification()); break;
    case ProductString::Description: CopyText(buffer, "Simulated TRENVIK timer"); break;
    case ProductString::LinkName: CopyText(buffer, "simulated"); break;
    case ProductString::VendorId: CopyText(buffer, "10C4"); break;
    case ProductString::ProductId: CopyText(buffer, "EA61"); break;
    default: return SI_INVALID_PARAMETER;
  }
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_Open(std::uint32_t device, DeviceHandle& handle) {
  std::lock_guard lock(mutex_);
  timer_.waiting();
  // One link at a time: opening while the current handle is still valid fails the same way as a
  // missing device.
  if (!timer_.pluggedIn() || timer_.faults().openFails || device != 0 || validHandle(handle_))
    return SI_DEVICE_NOT_FOUND;
  open_ = true;
  openAttachment_ = timer_.attachment();
  // Handles come from a counter that only grows, so a handle from an earlier open never equals the
  // new one.
  handle = handle_ = nextHandle_++;
  timer_.linkOpened();
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_Close(DeviceHandle handle) {
  std::lock_guard lock(mutex_);
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  open_ = false;
  handle_ = kNoHandle;
  timer_.linkClosed();
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_SetBaudRate(DeviceHandle handle, std::uint32_t) {
  std::lock_guard lock(mutex_);
  timer_.waiting();
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  return timer_.pluggedIn() ? SI_SUCCESS : SI_DEVICE_NOT_FOUND;
}

SiStatus SimulatedTimer::SI_SetTimeouts(std::uint32_t readMs, std::uint32_t) {
  std::lock_guard lock(mutex_);
  // The read timeout is stored with no handle check, even when no link is open; the write timeout
  // is ignored.
  readTimeoutMs_ = readMs;
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_FlushBuffers(DeviceHandle handle, std::uint8_t, std::uint8_t receive) {
  std::lock_guard lock(mutex_);
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  // Only a nonzero receive flag matters: it discards the bytes the timer has queued for the host.
  // The transmit flag is ignored.
  if (receive) timer_.dropWaiting();
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_Write(DeviceHandle handle, std::span<const std::uint8_t> bytes,
                                  std::uint32_t& written) {
  std::lock_guard lock(mutex_);
  written = 0;
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  if (!timer_.hostWrite(bytes)) return SI_WRITE_ERROR;
  written = static_cast<std::uint32_t>(bytes.size());
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& read) {
  read = 0;
  std::unique_lock lock(mutex_);
  // The deadline is fixed once, on entry, so waking early for an arrival does not extend the total
  // wait.
  const Clock::TimePoint deadline = clock_.now() + std::chrono::milliseconds(readTimeoutMs_);
  for (;;) {
    const Clock::TimePoint now = clock_.now();
    if (!validHandle(handle)) return SI_INVALID_HANDLE;
    if (const std::size_t n = timer_.take(buffer); n > 0) {
      read = static_cast<std::uint32_t>(n);
      return SI_SUCCESS;
    }
    // take() runs before the plug check, so bytes that already reached the host are still returned
    // after an unplug. Only an empty queue with the timer out gives SI_READ_ERROR.
    if (!timer_.pluggedIn()) return SI_READ_ERROR;
    // A timeout returns success with read = 0, which the receive loop takes as the timer falling
    // silent.
    if (now >= deadline) return SI_SUCCESS;  // nothing within the read timeout
    const auto next = timer_.nextArrival();
    // Sleeps until the next arrival or the deadline, whichever is sooner, with the mutex released.
    // On waking, the loop checks the handle again, since a close may have happened meanwhile.
    const Clock::TimePoint wake = next ? std::min(*next, deadline) : deadline;
    lock.unlock();
    clock_.sleepUntil(wake);
    lock.lock();
  }
}

SiStatus SimulatedTimer::SI_CheckRXQueue(DeviceHandle handle, std::uint32_t& waiting,
                                         std::uint32_t& queueStatus) {
  std::lock_guard lock(mutex_);
  waiting = 0;
  queueStatus = SI_RX_EMPTY;
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  waiting = static_cast<std::uint32_t>(timer_.waiting());
  if (waiting > 0) queueStatus = SI_RX_READY;
  // The waiting count is filled in even when unplugged, alongside SI_DEVICE_NOT_FOUND. This lets a
  // caller see the data that arrived before the link failed.
  return timer_.pluggedIn() ? SI_SUCCESS : SI_DEVICE_NOT_FOUND;
}

}  // namespace pitdesk::device
