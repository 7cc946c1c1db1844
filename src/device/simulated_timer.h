#pragma once
// A simulated timer behind the same USB interface as a real one: the
// TimerModel seen through our UsbLink seam, with the host-side buffer a
// USBXpress link keeps. With a FakeClock a whole receive runs instantly and
// deterministically.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "device/clock.h"
#include "device/timer_model.h"
#include "device/usb_link.h"
#include "session/device_model.h"

namespace pitdesk::device {

class SimulatedTimer final : public UsbLink {
 public:
  // `image` is the timer's memory: 16,384 (Celvo) or 32,768 (Orvane) bytes.
  SimulatedTimer(Clock& clock, std::string image, bool pluggedIn = true);

  void plugIn() { timer_.plugIn(); }
  // Pulling out during a transfer keeps what already reached the host.
  void pullOut() { timer_.pullOut(); }
  bool pluggedIn() const { return timer_.pluggedIn(); }
  void setImage(std::string image) { timer_.setImage(std::move(image)); }
  std::string memory() const { return timer_.memory(); }  // the image with every block write applied
  void setFaults(const SimulatedFaults& faults) { timer_.setFaults(faults); }
  std::vector<SimulatedWrite> writes() const { return timer_.writes(); }
  // The model the image's signature names.
  DeviceModel model() const { return timer_.model(); }
  TimerModel& timer() { return timer_; }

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
  bool validHandle(DeviceHandle handle) const;

  Clock& clock_;
  TimerModel timer_;
  // The link; guarded by mutex_.
  mutable std::mutex mutex_;
  bool open_ = false;
  DeviceHandle handle_ = kNoHandle;
  DeviceHandle nextHandle_ = 1;
  std::uint64_t openAttachment_ = 0;  // a link lasts one attachment
  std::uint32_t readTimeoutMs_ = 0;
};

}  // namespace pitdesk::device
