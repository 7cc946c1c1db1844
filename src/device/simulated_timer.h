#pragma once
// A simulated timer behind the same USB interface as a real one. It answers
// "9001" or "9002" according to the signature of the image it holds, takes
// the clock-set frames, answers CmdReadImage by streaming its image at
// 921600 baud (10 bits a byte, arriving in 64-byte USB packets) and then
// falls silent, and takes CmdWriteBlocks with the 64-byte blocks that follow
// into its memory. It records every write with a time stamp. Faults can be
// switched on to exercise the exchanges' failure paths.
//
// All timing comes from the Clock it is given: with a FakeClock a whole
// receive runs instantly and deterministically. Thread-safe: a window may
// plug it in or pull it out while a worker receives.
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/clock.h"
#include "device/usb_link.h"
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
  std::optional<std::uint8_t> leadingByte{};    // one extra byte before the image
  std::optional<std::size_t> trailingBytes{};   // this many extra bytes after the image
  std::optional<std::string> identification{};  // answers this instead, e.g. "9003"
};

// The faults that can be named on a command line: "noanswer", "unplug:N"
// (pulled out after N bytes), "stop:N" (falls silent after N bytes) and
// "trailing:N" (N extra bytes after the image). Nothing for anything else.
std::optional<SimulatedFaults> ParseSimulatedFault(std::string_view text);

// One write the timer received.
// Writes `writes` one line each: milliseconds since the timer was created,
// then the bytes in hex ("105 78 87 01 FE 00 00 00 00").
void WriteSimulatedLog(std::ostream& out, const std::vector<struct SimulatedWrite>& writes);

struct SimulatedWrite {
  enum class Kind { Frame, Block, Other };
  Clock::Duration at;  // since the simulated timer was created
  std::vector<std::uint8_t> bytes;
  Kind kind = Kind::Other;
};

class SimulatedTimer final : public UsbLink {
 public:
  // `image` is the timer's memory: 16,384 (Celvo) or 32,768 (Orvane) bytes.
  SimulatedTimer(Clock& clock, std::string image, bool pluggedIn = true);

  void plugIn();
  // Pulling out during a transfer keeps what already reached the host.
  void pullOut();
  bool pluggedIn() const;
  void setImage(std::string image);
  std::string memory() const;  // the image with every block write applied
  void setFaults(const SimulatedFaults& faults);
  std::vector<SimulatedWrite> writes() const;
  // The model the image's signature names.
  DeviceModel model() const;

  SiStatus SI_GetNumDevices(std::uint32_t& count) override;
  SiStatus SI_GetProductString(std::uint32_t device, std::span<char> buffer, ProductString which) override;
  SiStatus SI_Open(std::uint32_t device, DeviceHandle& handle) override;
  SiStatus SI_Close(DeviceHandle handle) override;
  SiStatus SI_SetBaudRate(DeviceHandle handle, std::uint32_t baud) override;
  SiStatus SI_SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
  SiStatus SI_FlushBuffers(DeviceHandle handle, std::uint8_t transmit, std::uint8_t receive) override;
  SiStatus SI_Write(DeviceHandle handle, std::span<const std::uint8_t> bytes, std::uint32_t& written) override;
  SiStatus SI_Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& read) override;
  SiStatus SI_CheckRXQueue(DeviceHandle handle, std::uint32_t& waiting, std::uint32_t& queueStatus) override;

 private:
  // Everything below is guarded by mutex_.
  bool validHandle(DeviceHandle handle) const;
  // Brings the stream up to `now`: bytes arrived, an unplug fault due.
  void advanceTo(Clock::TimePoint now);
  std::size_t arrivedAt(Clock::TimePoint t) const;
  std::optional<Clock::TimePoint> nextArrivalAfter(std::size_t arrived) const;
  void handleWrite(std::span<const std::uint8_t> bytes, SimulatedWrite::Kind& kind);
  DeviceModel modelLocked() const;

  Clock& clock_;
  const Clock::TimePoint created_;
  mutable std::mutex mutex_;
  std::string memory_;
  SimulatedFaults faults_;
  bool plugged_;
  bool open_ = false;
  DeviceHandle handle_ = kNoHandle;
  DeviceHandle nextHandle_ = 1;
  std::uint32_t readTimeoutMs_ = 0;
  std::vector<SimulatedWrite> writes_;

  // The stream started by CmdReadImage.
  std::string stream_;
  Clock::TimePoint streamStart_{};
  std::size_t arrived_ = 0;   // bytes in the host-side buffer so far
  std::size_t consumed_ = 0;  // bytes read or flushed
  std::optional<std::size_t> cutAt_;  // the stream stopped here (pulled out)

  // A CmdWriteBlocks in progress.
  std::size_t blockOffset_ = 0;
  std::uint16_t blocksLeft_ = 0;
  std::size_t blockBytesTaken_ = 0;  // since the link was opened
};

}  // namespace pitdesk::device
