#pragma once
// The timer itself, as seen from the USB cable: it answers "9001" or "9002"
// according to the signature of the image it holds, takes the clock-set
// frames, answers CmdReadImage by streaming its image at 921600 baud (10 bits
// a byte, arriving in 64-byte USB packets) and then falls silent, and takes
// CmdWriteBlocks with the 64-byte blocks that follow into its memory. It
// records every write with a time stamp. Faults can be switched on to
// exercise the exchanges' failure paths.
//
// Two host sides drive the same model: SimulatedTimer (behind our UsbLink
// seam) and the emulated USB device the libusb tests open, so a fault means
// the same on both. All timing comes from the Clock it is given.
// Thread-safe: a window may plug it in or pull it out while a worker
// receives.
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/clock.h"
#include "session/device_model.h"

namespace pitdesk::device {

struct SimulatedFaults {
  bool reportsZeroDevices = false;            // unplugged, yet the count query succeeds with 0
  bool openFails = false;                     // SI_Open fails while plugged in
  bool noAnswer = false;                      // CmdReadImage is ignored
  std::optional<std::size_t> shortImage{};      // only this many bytes are sent
  // Pulled out once this many bytes were sent (receive) or taken (blocks of
  // an upload).
  std::optional<std::size_t> unplugAfter{};
  // Pulled out once an upload's blocks took this many bytes; the receive an
  // upload makes first stays whole.
  std::optional<std::size_t> unplugInUploadAfter{};
  std::optional<std::uint8_t> leadingByte{};    // one extra byte before the image
  std::optional<std::size_t> trailingBytes{};   // this many extra bytes after the image
  std::optional<std::string> identification{};  // answers this instead, e.g. "9003"
};

// The faults that can be named on a command line: "noanswer", "unplug:N"
// (pulled out after N bytes), "unplug-upload:N" (pulled out after N bytes of
// an upload's blocks), "stop:N" (falls silent after N bytes) and
// "trailing:N" (N extra bytes after the image). Nothing for anything else.
std::optional<SimulatedFaults> ParseSimulatedFault(std::string_view text);

// One write the timer received.
struct SimulatedWrite {
  enum class Kind { Frame, Block, Other };
  Clock::Duration at;  // since the timer was created
  std::vector<std::uint8_t> bytes;
  Kind kind = Kind::Other;
};

// Writes `writes` one line each: milliseconds since the timer was created,
// then the bytes in hex ("105 78 87 01 FE 00 00 00 00").
void WriteSimulatedLog(std::ostream& out, const std::vector<SimulatedWrite>& writes);

// The bytes per second the timers send: 921600 baud at 10 bits a byte.
inline constexpr std::int64_t kTimerBytesPerSecond = 92160;
inline constexpr std::size_t kUsbPacketSize = 64;

class TimerModel {
 public:
  // `image` is the timer's memory: 16,384 (Celvo) or 32,768 (Orvane) bytes.
  TimerModel(Clock& clock, std::string image, bool pluggedIn = true);

  void plugIn();
  // Pulling out during a transfer keeps what already reached the host.
  void pullOut();
  bool pluggedIn() const;
  // Counts the attachments: a link opened to an earlier one is gone.
  std::uint64_t attachment() const;
  void setImage(std::string image);
  std::string memory() const;  // the image with every block write applied
  void setFaults(const SimulatedFaults& faults);
  SimulatedFaults faults() const;
  std::vector<SimulatedWrite> writes() const;
  // The model the image's signature names.
  DeviceModel model() const;
  // What the timer gives as its serial number.
  std::string identification() const;
  Clock& clock() const { return clock_; }

  // The host opened or closed its link: nothing streams, no blocks pending.
  void linkOpened();
  void linkClosed();
  // One USB write from the host: a command frame or a 64-byte block. False
  // when the timer is not (or, by a fault, no longer) attached: not taken.
  bool hostWrite(std::span<const std::uint8_t> bytes);
  // Bytes that reached the host's side and were not taken yet.
  std::size_t waiting();
  // Takes up to out.size() of the waiting bytes; returns how many.
  std::size_t take(std::span<std::uint8_t> out);
  // Drops the waiting bytes (a purge of the receive side).
  void dropWaiting();
  // When more bytes will have reached the host, if any are still to come.
  std::optional<Clock::TimePoint> nextArrival();
  // When `count` more bytes than are waiting now will have reached the
  // host, or the stream's end when fewer are still to come; nothing when
  // none are.
  std::optional<Clock::TimePoint> arrivalOf(std::size_t count);

 private:
  // Everything below is guarded by mutex_.
  void advanceTo(Clock::TimePoint now);
  std::size_t arrivedAt(Clock::TimePoint t) const;
  std::optional<Clock::TimePoint> nextArrivalAfter(std::size_t arrived) const;
  void handleWrite(std::span<const std::uint8_t> bytes, SimulatedWrite::Kind& kind);
  DeviceModel modelLocked() const;
  void resetStream();

  Clock& clock_;
  const Clock::TimePoint created_;
  mutable std::mutex mutex_;
  std::string memory_;
  SimulatedFaults faults_;
  bool plugged_;
  std::uint64_t attachment_ = 0;
  std::vector<SimulatedWrite> writes_;

  // The stream started by CmdReadImage.
  std::string stream_;
  Clock::TimePoint streamStart_{};
  std::size_t arrived_ = 0;   // bytes on the host's side so far
  std::size_t consumed_ = 0;  // bytes taken or dropped
  std::optional<std::size_t> cutAt_;  // the stream stopped here (pulled out)

  // A CmdWriteBlocks in progress.
  std::size_t blockOffset_ = 0;
  std::uint16_t blocksLeft_ = 0;
  std::size_t blockBytesTaken_ = 0;  // since the link was opened
};

}  // namespace pitdesk::device
