#pragma once
// One timer on the emulated USB bus: what the kernel's usbfs would answer
// for a USBXpress timer, driven by a TimerModel. It takes the ioctls of
// /dev/bus/usb/BBB/DDD that libusb makes (URBs submitted, reaped and
// discarded, interfaces claimed) from umockdev, answers the standard and
// vendor control requests, gives bulk OUT writes to the model and fills bulk
// IN URBs at the model's pace.
//
// The device node is a FIFO whose writability says "a URB is ready to
// reap", as usbfs's poll does, so libusb's event loop sleeps until there is
// something to reap instead of spinning.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "device/timer_model.h"
#include "device/usb_ids.h"

typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;
typedef struct _UMockdevIoctlData UMockdevIoctlData;
typedef struct _GMainContext GMainContext;

namespace pitdesk::emulation {

// The emulation's threads by name: the one that answers usbfs's ioctls
// (umockdev's) and the one that paces the timer's data. All their names
// begin with kEmulationThreadPrefix.
inline constexpr const char* kEmulationThreadPrefix = "emu-";
inline constexpr const char* kUsbfsThreadName = "emu-usbfs";
inline constexpr const char* kPacerThreadName = "emu-timer";

// The strings the emulated timer gives besides its serial number.
inline constexpr const char* kManufacturer = "TRENVIK";
inline constexpr const char* kProduct = "USBXpress Device";

class UsbfsDevice {
 public:
  // `timer` answers; `onUnplugged` runs once on umockdev's thread when the
  // model was pulled out during a transfer, to take the device off the bus.
  UsbfsDevice(device::TimerModel& timer, device::UsbId id, std::function<void()> onUnplugged);
  ~UsbfsDevice();
  UsbfsDevice(const UsbfsDevice&) = delete;
  UsbfsDevice& operator=(const UsbfsDevice&) = delete;

  UMockdevIoctlBase* handler() const { return handler_; }
  // The descriptors sysfs shows: device, configuration, interface, two bulk
  // endpoints.
  std::string descriptors() const;
  // Replaces the empty node umockdev made at `path` with the FIFO.
  void makeNode(const std::string& path);
  // Pulled out: open URBs end with ESHUTDOWN, later ioctls fail with ENODEV.
  void disconnect();
  // Plugged in again.
  void reconnect();

 private:
  struct Urb;
  static int HandleIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
  bool handleIoctl(UMockdevIoctlClient* client);
  void submit(UMockdevIoctlClient* client);
  void reap(UMockdevIoctlClient* client);
  void discard(UMockdevIoctlClient* client);
  void control(Urb* urb);
  // Under mutex_:
  void complete(Urb* urb, int status);  // takes the URB
  void fillInUrbs();
  void disconnectLocked();
  void setReady(bool ready);
  void pace();

  device::TimerModel& timer_;
  device::UsbId id_;
  std::function<void()> onUnplugged_;
  UMockdevIoctlBase* handler_ = nullptr;
  GMainContext* context_ = nullptr;  // umockdev's thread, for onUnplugged_

  std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
  bool gone_ = false;
  bool ready_ = true;
  int nodeFd_ = -1;
  std::deque<Urb*> pendingIn_;   // bulk IN URBs waiting for data
  std::deque<Urb*> completed_;   // ready to reap
  std::thread pacer_;
};

}  // namespace pitdesk::emulation
