#include "device/simulated_timer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "device/command_frame.h"
#include "device/identification.h"
#include "session/layout.h"

namespace pitdesk::device {

namespace {

using Nanos = std::chrono::nanoseconds;

// 921600 baud at 10 bits a byte: 92160 bytes a second.
constexpr std::int64_t kBytesPerSecond = kTimerBaudRate / 10;
constexpr std::size_t kPacketSize = 64;
constexpr std::size_t kBlockSize = 64;

// Bytes fully sent `elapsed` after the stream began.
std::size_t BytesSentIn(Clock::Duration elapsed) {
  const std::int64_t ns = std::chrono::duration_cast<Nanos>(elapsed).count();
  return ns <= 0 ? 0 : static_cast<std::size_t>(ns * kBytesPerSecond / 1'000'000'000);
}

// When the `count`-th byte has been sent.
Clock::Duration TimeToSend(std::size_t count) {
  const std::int64_t ns =
      (static_cast<std::int64_t>(count) * 1'000'000'000 + kBytesPerSecond - 1) / kBytesPerSecond;
  return std::chrono::duration_cast<Clock::Duration>(Nanos(ns));
}

void CopyText(std::span<char> buffer, std::string_view text) {
  if (buffer.empty()) return;
  const std::size_t n = std::min(text.size(), buffer.size() - 1);
  if (n > 0) std::memcpy(buffer.data(), text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

void WriteSimulatedLog(std::ostream& out, const std::vector<SimulatedWrite>& writes) {
  for (const SimulatedWrite& w : writes) {
    out << std::chrono::duration_cast<std::chrono::milliseconds>(w.at).count();
    for (std::uint8_t b : w.bytes) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", b);
      out << hex;
    }
    out << '\n';
  }
}

SimulatedTimer::SimulatedTimer(Clock& clock, std::string image, bool pluggedIn)
    : clock_(clock), created_(clock.now()), memory_(std::move(image)), plugged_(pluggedIn) {}

void SimulatedTimer::plugIn() {
  std::lock_guard lock(mutex_);
  if (plugged_) return;
  // A fresh attachment: any link to the earlier one is gone.
  plugged_ = true;
  open_ = false;
  handle_ = kNoHandle;
  stream_.clear();
  arrived_ = consumed_ = 0;
  cutAt_.reset();
}

void SimulatedTimer::pullOut() {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  plugged_ = false;
  if (!stream_.empty() && !cutAt_) cutAt_ = arrived_;
}

bool SimulatedTimer::pluggedIn() const {
  std::lock_guard lock(mutex_);
  return plugged_;
}

void SimulatedTimer::setImage(std::string image) {
  std::lock_guard lock(mutex_);
  memory_ = std::move(image);
}

std::string SimulatedTimer::memory() const {
  std::lock_guard lock(mutex_);
  return memory_;
}

void SimulatedTimer::setFaults(const SimulatedFaults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
}

std::vector<SimulatedWrite> SimulatedTimer::writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

DeviceModel SimulatedTimer::model() const {
  std::lock_guard lock(mutex_);
  return modelLocked();
}

DeviceModel SimulatedTimer::modelLocked() const {
  auto byteAt = [&](std::size_t i) { return i < memory_.size() ? static_cast<std::uint8_t>(memory_[i]) : 0; };
  const std::uint16_t orvane =
      byteAt(layout::orvane::kSignatureOffset) | byteAt(layout::orvane::kSignatureOffset + 1) << 8;
  const std::uint16_t celvo =
      byteAt(layout::celvo::kSignatureOffset) << 8 | byteAt(layout::celvo::kSignatureOffset + 1);
  // As the session-file load decides: the Celvo's signature wins.
  if (celvo == layout::kSignature) return DeviceModel::Celvo;
  if (orvane == layout::kSignature) return DeviceModel::Orvane;
  return DeviceModel::None;
}

bool SimulatedTimer::validHandle(DeviceHandle handle) const { return open_ && handle == handle_; }

std::size_t SimulatedTimer::arrivedAt(Clock::TimePoint t) const {
  if (stream_.empty()) return 0;
  const std::size_t sent = std::min(BytesSentIn(t - streamStart_), stream_.size());
  // Bytes reach the host in whole packets; the last one may be short.
  std::size_t n = sent == stream_.size() ? sent : sent - sent % kPacketSize;
  if (cutAt_) n = sent >= *cutAt_ ? *cutAt_ : std::min(n, *cutAt_);
  return n;
}

void SimulatedTimer::advanceTo(Clock::TimePoint now) {
  if (stream_.empty()) return;
  if (faults_.unplugAfter && plugged_ && !cutAt_) {
    const std::size_t at = std::min(*faults_.unplugAfter, stream_.size());
    if (now - streamStart_ >= TimeToSend(at)) {
      plugged_ = false;
      cutAt_ = at;
    }
  }
  arrived_ = std::max(arrived_, arrivedAt(now));
}

std::optional<Clock::TimePoint> SimulatedTimer::nextArrivalAfter(std::size_t arrived) const {
  if (stream_.empty()) return std::nullopt;
  std::size_t end = cutAt_ ? *cutAt_ : stream_.size();
  if (arrived >= end) return std::nullopt;
  std::size_t target = std::min(end, (arrived / kPacketSize + 1) * kPacketSize);
  if (faults_.unplugAfter && plugged_ && !cutAt_) target = std::min(target, std::max(*faults_.unplugAfter, arrived + 1));
  return streamStart_ + TimeToSend(target);
}

SiStatus SimulatedTimer::SI_GetNumDevices(std::uint32_t& count) {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  count = plugged_ ? 1 : 0;
  if (plugged_ || faults_.reportsZeroDevices) return SI_SUCCESS;
  return SI_DEVICE_NOT_FOUND;
}

SiStatus SimulatedTimer::SI_GetProductString(std::uint32_t device, std::span<char> buffer,
                                             ProductString which) {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  if (!plugged_ || device != 0) return SI_DEVICE_NOT_FOUND;
  switch (which) {
    case ProductString::SerialNumber:
      CopyText(buffer, faults_.identification ? std::string_view(*faults_.identification)
                                              : IdentificationOf(modelLocked()));
      break;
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
  advanceTo(clock_.now());
  if (!plugged_ || faults_.openFails || device != 0 || open_) return SI_DEVICE_NOT_FOUND;
  open_ = true;
  handle = handle_ = nextHandle_++;
  stream_.clear();
  arrived_ = consumed_ = 0;
  cutAt_.reset();
  blocksLeft_ = 0;
  blockBytesTaken_ = 0;
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_Close(DeviceHandle handle) {
  std::lock_guard lock(mutex_);
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  open_ = false;
  handle_ = kNoHandle;
  stream_.clear();
  arrived_ = consumed_ = 0;
  cutAt_.reset();
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_SetBaudRate(DeviceHandle handle, std::uint32_t) {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  return plugged_ ? SI_SUCCESS : SI_DEVICE_NOT_FOUND;
}

SiStatus SimulatedTimer::SI_SetTimeouts(std::uint32_t readMs, std::uint32_t) {
  std::lock_guard lock(mutex_);
  readTimeoutMs_ = readMs;
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_FlushBuffers(DeviceHandle handle, std::uint8_t, std::uint8_t receive) {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  if (receive) consumed_ = arrived_;
  return SI_SUCCESS;
}

SiStatus SimulatedTimer::SI_Write(DeviceHandle handle, std::span<const std::uint8_t> bytes,
                                  std::uint32_t& written) {
  std::lock_guard lock(mutex_);
  const Clock::TimePoint now = clock_.now();
  advanceTo(now);
  written = 0;
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  if (!plugged_) return SI_WRITE_ERROR;
  // Pulled out during an upload: the block that would pass the mark fails.
  if (blocksLeft_ > 0 && faults_.unplugAfter && blockBytesTaken_ + bytes.size() > *faults_.unplugAfter) {
    plugged_ = false;
    return SI_WRITE_ERROR;
  }
  SimulatedWrite record{now - created_, {bytes.begin(), bytes.end()}, SimulatedWrite::Kind::Other};
  handleWrite(bytes, record.kind);
  writes_.push_back(std::move(record));
  written = static_cast<std::uint32_t>(bytes.size());
  return SI_SUCCESS;
}

void SimulatedTimer::handleWrite(std::span<const std::uint8_t> bytes, SimulatedWrite::Kind& kind) {
  if (blocksLeft_ > 0 && bytes.size() == kBlockSize) {
    kind = SimulatedWrite::Kind::Block;
    for (std::size_t i = 0; i < bytes.size() && blockOffset_ + i < memory_.size(); ++i)
      memory_[blockOffset_ + i] = static_cast<char>(bytes[i]);
    blockOffset_ += kBlockSize;
    blockBytesTaken_ += kBlockSize;
    --blocksLeft_;
    return;
  }
  const auto frame = ParseFrame(bytes);
  if (!frame) return;
  kind = SimulatedWrite::Kind::Frame;
  blocksLeft_ = 0;
  switch (frame->code) {
    case CmdReadImage:
      if (faults_.noAnswer) break;
      stream_.clear();
      if (faults_.leadingByte) stream_.push_back(static_cast<char>(*faults_.leadingByte));
      stream_ += faults_.shortImage ? memory_.substr(0, *faults_.shortImage) : memory_;
      if (faults_.trailingBytes) stream_.append(*faults_.trailingBytes, '\xA5');
      streamStart_ = clock_.now();
      arrived_ = consumed_ = 0;
      cutAt_.reset();
      break;
    case CmdWriteBlocks:
      blockOffset_ = frame->argument1;
      blocksLeft_ = frame->argument2;
      break;
    default:
      break;  // CmdBegin, CmdSetDate, CmdSetTime: recorded, nothing more to do
  }
}

SiStatus SimulatedTimer::SI_Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& read) {
  read = 0;
  std::unique_lock lock(mutex_);
  const Clock::TimePoint deadline = clock_.now() + std::chrono::milliseconds(readTimeoutMs_);
  for (;;) {
    const Clock::TimePoint now = clock_.now();
    advanceTo(now);
    if (!validHandle(handle)) return SI_INVALID_HANDLE;
    if (const std::size_t waiting = arrived_ - consumed_; waiting > 0) {
      const std::size_t n = std::min(waiting, buffer.size());
      std::memcpy(buffer.data(), stream_.data() + consumed_, n);
      consumed_ += n;
      read = static_cast<std::uint32_t>(n);
      return SI_SUCCESS;
    }
    if (!plugged_) return SI_READ_ERROR;
    if (now >= deadline) return SI_SUCCESS;  // nothing within the read timeout
    const auto next = nextArrivalAfter(arrived_);
    const Clock::TimePoint wake = next ? std::min(*next, deadline) : deadline;
    lock.unlock();
    clock_.sleepUntil(wake);
    lock.lock();
  }
}

SiStatus SimulatedTimer::SI_CheckRXQueue(DeviceHandle handle, std::uint32_t& waiting,
                                         std::uint32_t& queueStatus) {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  waiting = 0;
  queueStatus = SI_RX_EMPTY;
  if (!validHandle(handle)) return SI_INVALID_HANDLE;
  waiting = static_cast<std::uint32_t>(arrived_ - consumed_);
  if (waiting > 0) queueStatus = SI_RX_READY;
  return plugged_ ? SI_SUCCESS : SI_DEVICE_NOT_FOUND;
}

constexpr std::size_t kMaxTrailingBytes = 1 << 20;

std::optional<SimulatedFaults> ParseSimulatedFault(std::string_view text) {
  if (text == "noanswer") return SimulatedFaults{.noAnswer = true};
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view name = text.substr(0, colon), number = text.substr(colon + 1);
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (name == "unplug") return SimulatedFaults{.unplugAfter = n};
  if (name == "stop") return SimulatedFaults{.shortImage = n};
  // More than a read could ever take is no use and would only eat memory.
  if (name == "trailing" && n <= kMaxTrailingBytes) return SimulatedFaults{.trailingBytes = n};
  return std::nullopt;
}

}  // namespace pitdesk::device
