/*
 * Simulates a timer at the level of USB writes and reads. Each host write goes through hostWrite,
 * is logged, and either fills memory from 64-byte blocks after a CmdWriteBlocks frame, or, on
 * CmdReadImage, starts a byte stream whose arrival is computed from the clock. Nothing runs in the
 * background: every public call that reads the stream first calls advanceTo under the mutex, which
 * works out how many bytes have arrived by now and whether an unplug fault has cut the stream.
 * waiting, take and dropWaiting then work on arrived_ minus consumed_, and nextArrival and
 * arrivalOf tell a waiting host when to look again.
 */
#include "device/timer_model.h"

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

// While blocks are pending, only writes of exactly this size are taken as blocks.
constexpr std::size_t kBlockSize = 64;

// Bytes fully sent `elapsed` after the stream began.
std::size_t BytesSentIn(Clock::Duration elapsed) {
  const std::int64_t ns = std::chrono::duration_cast<Nanos>(elapsed).count();
  // Rounds down to whole bytes: 1 ms gives 1,000,000 × 92,160 / 10^9 = 92.16, so 92 bytes.
  return ns <= 0 ? 0 : static_cast<std::size_t>(ns * kTimerBytesPerSecond / 1'000'000'000);
}

// When the `count`-th byte has been sent.
Clock::Duration TimeToSend(std::size_t count) {
  // Rounds up, so at the returned time BytesSentIn already gives at least `count`: 64 bytes give
  // 694,444.4 ns, rounded to 694,445, and BytesSentIn(694,445 ns) is 64.
  const std::int64_t ns =
      (static_cast<std::int64_t>(count) * 1'000'000'000 + kTimerBytesPerSecond - 1) / kTimerBytesPerSecond;
  return std::chrono::duration_cast<Clock::Duration>(Nanos(ns));
}

}  // namespace

// Milliseconds are truncated; the hex buffer holds a space, two digits and the terminating zero.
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

// created_ is the zero point of every SimulatedWrite's time stamp.
TimerModel::TimerModel(Clock& clock, std::string image, bool pluggedIn)
    : clock_(clock), created_(clock.now()), memory_(std::move(image)), plugged_(pluggedIn) {}

void TimerModel::plugIn() {
  std::lock_guard lock(mutex_);
  // Plugging in a timer that is already plugged in counts no new attachment.
  if (plugged_) return;
  // A fresh attachment: any link to the earlier one is gone.
  plugged_ = true;
  // A model constructed plugged in keeps attachment 0 until it has been pulled out and plugged in
  // again.
  ++attachment_;
  resetStream();
}

void TimerModel::pullOut() {
  std::lock_guard lock(mutex_);
  // Advancing first keeps every byte sent up to now as arrived; cutAt_ then pins the stream there,
  // so nothing more arrives.
  advanceTo(clock_.now());
  plugged_ = false;
  // A cut made earlier by the unplug fault stays where it was.
  if (!stream_.empty() && !cutAt_) cutAt_ = arrived_;
}

bool TimerModel::pluggedIn() const {
  std::lock_guard lock(mutex_);
  return plugged_;
}

std::uint64_t TimerModel::attachment() const {
  std::lock_guard lock(mutex_);
  return attachment_;
}

void TimerModel::setImage(std::string image) {
  std::lock_guard lock(mutex_);
  memory_ = std::move(image);
}

std::string TimerModel::memory() const {
  std::lock_guard lock(mutex_);
  return memory_;
}

void TimerModel::setFaults(const SimulatedFaults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
}

SimulatedFaults TimerModel::faults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

std::vector<SimulatedWrite> TimerModel::writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

DeviceModel TimerModel::model() const {
  std::lock_guard lock(mutex_);
  return modelLocked();
}

std::string TimerModel::identification() const {
  std::lock_guard lock(mutex_);
  return faults_.identification ? *faults_.identification : std::string(IdentificationOf(modelLocked()));
}

DeviceModel TimerModel::modelLocked() const {
  // Bytes past the end of memory read as 0, so a short image names no model.
  auto byteAt = [&](std::size_t i) { return i < memory_.size() ? static_cast<std::uint8_t>(memory_[i]) : 0; };
  // The Orvane's signature word is read low byte first, the Celvo's high byte first.
  const std::uint16_t orvane =
      byteAt(layout::orvane::kSignatureOffset) | byteAt(layout::orvane::kSignatureOffset + 1) << 8;
  const std::uint16_t celvo =
      byteAt(layout::celvo::kSignatureOffset) << 8 | byteAt(layout::celvo::kSignatureOffset + 1);
  // As the session-file load decides: the Celvo's signature wins.
  if (celvo == layout::kSignature) return DeviceModel::Celvo;
  if (orvane == layout::kSignature) return DeviceModel::Orvane;
  return DeviceModel::None;
}

void TimerModel::resetStream() {
  stream_.clear();
  arrived_ = consumed_ = 0;
  cutAt_.reset();
}

std::size_t TimerModel::arrivedAt(Clock::TimePoint t) const {
  if (stream_.empty()) return 0;
  // Only whole 64-byte packets reach the host until the whole stream has been sent: 100 bytes sent
  // of 32,768 give 64 arrived, but all 100 when the stream is 100 bytes long.
  const std::size_t sent = std::min(BytesSentIn(t - streamStart_), stream_.size());
  // Bytes reach the host in whole packets; the last one may be short.
  std::size_t n = sent == stream_.size() ? sent : sent - sent % kUsbPacketSize;
  // With a cut at 100: 80 bytes sent give 64 arrived; 120 sent give all 100, including the short
  // last packet.
  if (cutAt_) n = sent >= *cutAt_ ? *cutAt_ : std::min(n, *cutAt_);
  return n;
}

void TimerModel::advanceTo(Clock::TimePoint now) {
  if (stream_.empty()) return;
  // The fault pulls the timer out once byte N has been sent, N capped at the stream's length; once
  // it fires, cutAt_ is set and it is not checked again.
  if (faults_.unplugAfter && plugged_ && !cutAt_) {
    const std::size_t at = std::min(*faults_.unplugAfter, stream_.size());
    if (now - streamStart_ >= TimeToSend(at)) {
      plugged_ = false;
      cutAt_ = at;
    }
  }
  // arrived_ never decreases.
  arrived_ = std::max(arrived_, arrivedAt(now));
}

std::optional<Clock::TimePoint> TimerModel::nextArrivalAfter(std::size_t arrived) const {
  if (stream_.empty()) return std::nullopt;
  std::size_t end = cutAt_ ? *cutAt_ : stream_.size();
  if (arrived >= end) return std::nullopt;
  // The next packet boundary above `arrived`, capped at the end: arrived 64 or 100 both give 128.
  std::size_t target = std::min(end, (arrived / kUsbPacketSize + 1) * kUsbPacketSize);
  if (faults_.unplugAfter && plugged_ && !cutAt_)
    target = std::min(target, std::max(*faults_.unplugAfter, arrived + 1));
  return streamStart_ + TimeToSend(target);
}

std::optional<Clock::TimePoint> TimerModel::nextArrival() {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  return nextArrivalAfter(arrived_);
}

std::optional<Clock::TimePoint> TimerModel::arrivalOf(std::size_t count) {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  const std::size_t end = cutAt_ ? *cutAt_ : stream_.size();
  if (stream_.empty() || arrived_ >= end) return std::nullopt;
  // Whole packets, up to the stream's end.
  std::size_t target = arrived_ + std::max<std::size_t>(count, 1);
  target = std::min(end, (target + kUsbPacketSize - 1) / kUsbPacketSize * kUsbPacketSize);
  if (faults_.unplugAfter && plugged_ && !cutAt_)
    target = std::min(target, std::max(*faults_.unplugAfter, arrived_ + 1));
  return streamStart_ + TimeToSend(target);
}

// blockOffset_ is left as it is; the next CmdWriteBlocks sets it before any block is taken.
void TimerModel::linkOpened() {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  resetStream();
  blocksLeft_ = 0;
  blockBytesTaken_ = 0;
}

void TimerModel::linkClosed() {
  std::lock_guard lock(mutex_);
  resetStream();
}

bool TimerModel::hostWrite(std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  const Clock::TimePoint now = clock_.now();
  advanceTo(now);
  // A write to an unplugged timer is refused and not recorded.
  if (!plugged_) return false;
  // Pulled out during an upload: the block that would pass the mark fails.
  const std::optional<std::size_t> uploadMark =
      faults_.unplugAfter ? faults_.unplugAfter : faults_.unplugInUploadAfter;
  // With a mark of 100, the first block (0 + 64) is taken and the second (64 + 64 = 128) unplugs
  // the timer and is refused. Writes outside a pending upload are never cut this way.
  if (blocksLeft_ > 0 && uploadMark && blockBytesTaken_ + bytes.size() > *uploadMark) {
    plugged_ = false;
    return false;
  }
  // The record is built first so handleWrite can set its kind through the reference.
  SimulatedWrite record{now - created_, {bytes.begin(), bytes.end()}, SimulatedWrite::Kind::Other};
  handleWrite(bytes, record.kind);
  writes_.push_back(std::move(record));
  return true;
}

void TimerModel::handleWrite(std::span<const std::uint8_t> bytes, SimulatedWrite::Kind& kind) {
  // A write of any other size while blocks are pending is parsed as a frame; if it parses, the
  // remaining blocks are dropped, and if it does not, they stay pending.
  if (blocksLeft_ > 0 && bytes.size() == kBlockSize) {
    kind = SimulatedWrite::Kind::Block;
    // Bytes that fall past the end of memory are dropped, yet the block still counts as taken.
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
      // Under noAnswer the frame is still recorded, but no stream starts and any earlier stream is
      // kept.
      if (faults_.noAnswer) break;
      resetStream();
      // The stream is an optional leading byte, then the whole image or its first N bytes, then N
      // copies of one fill byte.
      if (faults_.leadingByte) stream_.push_back(static_cast<char>(*faults_.leadingByte));
      stream_ += faults_.shortImage ? memory_.substr(0, *faults_.shortImage) : memory_;
      if (faults_.trailingBytes) stream_.append(*faults_.trailingBytes, '\xA5');
      streamStart_ = clock_.now();
      break;
    case CmdWriteBlocks:
      blockOffset_ = frame->argument1;
      blocksLeft_ = frame->argument2;
      break;
    default:
      break;  // CmdBegin, CmdSetDate, CmdSetTime: recorded, nothing more to do
  }
}

std::size_t TimerModel::waiting() {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  return arrived_ - consumed_;
}

std::size_t TimerModel::take(std::span<std::uint8_t> out) {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  // At most what has arrived and was not yet taken; consumed_ moves on by the count copied.
  const std::size_t n = std::min(arrived_ - consumed_, out.size());
  if (n > 0) std::memcpy(out.data(), stream_.data() + consumed_, n);
  consumed_ += n;
  return n;
}

void TimerModel::dropWaiting() {
  std::lock_guard lock(mutex_);
  advanceTo(clock_.now());
  // Bytes still on their way arrive later and are not dropped.
  consumed_ = arrived_;
}

// One mebibyte.
constexpr std::size_t kMaxTrailingBytes = 1 << 20;

// Apart from "noanswer", the text must be a name, one colon and a decimal number with nothing
// else: "unplug:4096" gives unplugAfter 4096, while "unplug:", "unplug:12x" and "trailing:2000000"
// give nothing.
std::optional<SimulatedFaults> ParseSimulatedFault(std::string_view text) {
  if (text == "noanswer") return SimulatedFaults{.noAnswer = true};
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view name = text.substr(0, colon), number = text.substr(colon + 1);
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (name == "unplug") return SimulatedFaults{.unplugAfter = n};
  if (name == "unplug-upload") return SimulatedFaults{.unplugInUploadAfter = n};
  if (name == "stop") return SimulatedFaults{.shortImage = n};
  // More than a read could ever take is no use and would only eat memory.
  if (name == "trailing" && n <= kMaxTrailingBytes) return SimulatedFaults{.trailingBytes = n};
  return std::nullopt;
}

}  // namespace pitdesk::device
