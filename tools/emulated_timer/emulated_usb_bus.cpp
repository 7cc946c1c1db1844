/*
 * Runs a USB bus of emulated timers on a umockdev test bed. attach gives each TimerModel a Slot
 * with its own bus number, device node and UsbfsDevice, which answers usbfs ioctls; add then
 * describes the device to the test bed and sends an "add" uevent. unplug and plugIn switch
 * presence through remove and add. mutex_ guards slots_ and each slot's presence, including from
 * the callback a UsbfsDevice runs when a fault pulls its timer out.
 */
#include "emulated_usb_bus.h"

#include <umockdev.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "usbfs_device.h"

namespace pitdesk::emulation {

namespace {

// Each byte becomes two uppercase hex digits, and h holds the two digits plus the terminator. For
// example, the bytes 0x12 0x01 give "1201".
std::string Hex(const std::string& bytes) {
  std::string out;
  char h[3];
  for (unsigned char b : bytes) {
    std::snprintf(h, sizeof h, "%02X", b);
    out += h;
  }
  return out;
}

}  // namespace

bool PreloadActive() {
  const char* preload = std::getenv("LD_PRELOAD");
  // The library name is searched anywhere in LD_PRELOAD, so it may be one of several
  // colon-separated entries.
  return preload && std::strstr(preload, "libumockdev-preload") != nullptr;
}

struct EmulatedUsbBus::Slot {
  device::TimerModel& timer;
  device::UsbId id;
  int bus = 0;
  std::string sysPath;  // /devices/..., as umockdev names it
  std::string devNode;  // /dev/bus/usb/BBB/001
  bool present = false;
  std::unique_ptr<UsbfsDevice> device;
};

EmulatedUsbBus::EmulatedUsbBus() {
  if (!PreloadActive())
    throw std::runtime_error("the emulated USB bus needs libumockdev-preload.so.0 in LD_PRELOAD (umockdev-wrapper)");
  testbed_ = umockdev_testbed_new();
  gchar* root = umockdev_testbed_get_root_dir(testbed_);
  // The root directory is copied into a std::string before g_free releases GLib's copy.
  root_ = root;
  g_free(root);
}

EmulatedUsbBus::~EmulatedUsbBus() {
  for (auto& slot : slots_) {
    if (slot->present) remove(*slot);
    // The ioctl handler is detached for every slot, present or not, before the slots and their
    // UsbfsDevices are destroyed.
    umockdev_testbed_detach_ioctl(testbed_, slot->devNode.c_str(), nullptr);
  }
  slots_.clear();
  g_object_unref(testbed_);
}

std::size_t EmulatedUsbBus::attach(device::TimerModel& timer, device::UsbId id) {
  std::lock_guard lock(mutex_);
  // Aggregate initialisation sets only timer and id; bus, paths, presence and device keep their
  // defaults until set below.
  auto slot = std::make_unique<Slot>(Slot{timer, id});
  const std::size_t number = slots_.size();
  // Buses count from 1. For example, the first timer gets number 0, bus 1, node
  // "/dev/bus/usb/001/001" and sysPath ".../usb1".
  slot->bus = static_cast<int>(number) + 1;
  char node[32];
  std::snprintf(node, sizeof node, "/dev/bus/usb/%03d/001", slot->bus);
  slot->devNode = node;
  slot->sysPath = "/sys/devices/pitdesk/usb" + std::to_string(slot->bus);
  Slot* raw = slot.get();
  // A fault that pulls the timer out mid-transfer takes it off the bus.
  slot->device = std::make_unique<UsbfsDevice>(timer, id, [this, raw] {
    std::lock_guard lock(mutex_);
    if (raw->present) remove(*raw);
  });
  // The handler is attached before add announces the device, so the node already answers ioctls
  // when listeners open it.
  if (!umockdev_testbed_attach_ioctl(testbed_, node, slot->device->handler(), nullptr))
    throw std::runtime_error(std::string("cannot emulate ") + node);
  slots_.push_back(std::move(slot));
  add(*raw);
  return number;
}

void EmulatedUsbBus::add(Slot& slot) {
  char numbers[8];
  std::snprintf(numbers, sizeof numbers, "%03d", slot.bus);
  char ids[16];
  std::snprintf(ids, sizeof ids, "%04x/%04x", slot.id.vendor, slot.id.product);
  const std::string b = std::to_string(slot.bus);
  // This is the device record in umockdev's text format. devNode.substr(5) drops "/dev/", and each
  // "\\n" puts an escaped newline into an attribute's value. For example, bus 2 with IDs 10C4:EA61
  // gives BUSNUM=002 and PRODUCT=10c4/ea61/100.
  const std::string text = "P: /devices/pitdesk/usb" + b + "\n" +
                           "N: " + slot.devNode.substr(5) + "=00\n"
                           "E: SUBSYSTEM=usb\n"
                           "E: DEVTYPE=usb_device\n"
                           "E: DRIVER=usb\n"
                           "E: BUSNUM=" + numbers + "\n"
                           "E: DEVNUM=001\n"
                           "E: DEVNAME=" + slot.devNode + "\n"
                           "E: PRODUCT=" + ids + "/100\n"
                           "A: busnum=" + b + "\\n\n"
                           "A: devnum=1\\n\n"
                           "A: bConfigurationValue=1\\n\n"
                           "A: speed=12\\n\n"
                           "A: serial=" + slot.timer.identification() + "\\n\n"
                           "H: descriptors=" + Hex(slot.device->descriptors()) + "\n";
  GError* error = nullptr;
  if (!umockdev_testbed_add_from_string(testbed_, text.c_str(), &error)) {
    const std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error("cannot add an emulated timer: " + message);
  }
  // The FIFO node is made after the record exists, and present is set before the "add" uevent, so
  // present() already reports true when listeners react.
  slot.device->makeNode(root_ + slot.devNode);
  slot.present = true;
  umockdev_testbed_uevent(testbed_, slot.sysPath.c_str(), "add");
}

void EmulatedUsbBus::remove(Slot& slot) {
  // present is cleared first, so the unplug callback, unplug() and the destructor each skip a slot
  // that is already removed.
  slot.present = false;
  umockdev_testbed_uevent(testbed_, slot.sysPath.c_str(), "remove");
  umockdev_testbed_remove_device(testbed_, slot.sysPath.c_str());
}

void EmulatedUsbBus::unplug(std::size_t number) {
  Slot* slot = nullptr;
  {
    std::lock_guard lock(mutex_);
    // Only the lookup holds the lock. disconnect runs without it, and the check below runs under
    // it again because the device's unplug callback may already have removed the slot.
    slot = slots_.at(number).get();
  }
  slot->device->disconnect();
  std::lock_guard lock(mutex_);
  if (slot->present) remove(*slot);
}

void EmulatedUsbBus::plugIn(std::size_t number) {
  std::lock_guard lock(mutex_);
  Slot& slot = *slots_.at(number);
  // Plugging in a device that is already present does nothing.
  if (slot.present) return;
  slot.device->reconnect();
  add(slot);
}

bool EmulatedUsbBus::present(std::size_t number) const {
  std::lock_guard lock(mutex_);
  return slots_.at(number)->present;
}

std::string EmulatedUsbBus::nodePath(std::size_t number) const {
  std::lock_guard lock(mutex_);
  // This is the node's real path under the test bed root, outside the system /dev.
  return root_ + slots_.at(number)->devNode;
}

}  // namespace pitdesk::emulation
