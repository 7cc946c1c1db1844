#pragma once
// A USB bus of emulated timers, through umockdev: sysfs and /dev/bus/usb as
// libusb sees them, each timer answered by a TimerModel. libusb in this
// process (run under umockdev-wrapper, i.e. with libumockdev-preload in
// LD_PRELOAD) or in a child process started with the same environment
// finds, opens and drives them like real ones.
//
// Each timer sits alone on its own bus (bus 1, 2, ...) at address 1.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/timer_model.h"
#include "device/usb_ids.h"

typedef struct _UMockdevTestbed UMockdevTestbed;

namespace pitdesk::emulation {

class UsbfsDevice;

// True when umockdev's preload library is in this process.
bool PreloadActive();

class EmulatedUsbBus {
 public:
  // Throws std::runtime_error when umockdev's preload library is missing
  // from LD_PRELOAD: libusb here would not see the bus, nor would libudev
  // see its uevents.
  EmulatedUsbBus();
  ~EmulatedUsbBus();
  EmulatedUsbBus(const EmulatedUsbBus&) = delete;
  EmulatedUsbBus& operator=(const EmulatedUsbBus&) = delete;

  // Plugs `timer` in as a device with `id`; returns its number (0, 1, ...).
  // The timer must outlive the bus.
  std::size_t attach(device::TimerModel& timer, device::UsbId id = device::DefaultTimerIds().front());
  // Pulls the device out: its open URBs end, usbfs answers ENODEV, a
  // "remove" uevent goes out and sysfs forgets it.
  void unplug(std::size_t number);
  // Plugs it in again ("add").
  void plugIn(std::size_t number);
  bool present(std::size_t number) const;
  // The device node's real path inside the test bed (e.g. to chmod it).
  std::string nodePath(std::size_t number) const;
  int busNumber(std::size_t number) const { return static_cast<int>(number) + 1; }

 private:
  struct Slot;
  void add(Slot& slot);
  void remove(Slot& slot);

  UMockdevTestbed* testbed_ = nullptr;
  std::string root_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace pitdesk::emulation
