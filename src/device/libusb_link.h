#pragma once
// Real timers through libusb-1.0. The timers are USBXpress bulk devices: one
// vendor interface with a bulk IN and a bulk OUT endpoint. Their
// identification is the serial-number string. While a link is open one
// asynchronous bulk IN transfer stays submitted, its completions handled on a
// reader thread ("pitdesk-usb-in") that sleeps until the device sends
// something; they fill a host-side buffer, which SI_Read, SI_CheckRXQueue
// and SI_FlushBuffers work on. A flush and a close cancel the transfer and
// wait only for its cancellation.
//
// No /dev/bus/usb, no permission, or no matching device all read as "no
// timer" (SI_DEVICE_NOT_FOUND). A timer that is present but may not be opened
// is explained once through the notice handler, with the fix.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/clock.h"
#include "device/status_message.h"
#include "device/usb_ids.h"
#include "device/usb_link.h"

namespace pitdesk::device {

class LibusbLink final : public UsbLink {
 public:
  explicit LibusbLink(Clock& clock, std::vector<UsbId> ids = DefaultTimerIds());
  ~LibusbLink() override;
  LibusbLink(const LibusbLink&) = delete;
  LibusbLink& operator=(const LibusbLink&) = delete;

  // Receives the one-time explanation of a permission problem. Without a
  // handler it goes to the standard error stream.
  void setNoticeHandler(std::function<void(const StatusMessage&)> handler);
  // False when libusb itself could not start (then there is never a timer).
  bool available() const;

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

  // The permission notice for a device on `bus`/`address`.
  static StatusMessage PermissionNotice(UsbId id, int bus, int address);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pitdesk::device
