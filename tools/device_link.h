#pragma once
// The timer link of the device commands: the simulated timer with
// --simulate[=IMAGE] (and --sim-log FILE), otherwise real timers through
// libusb (--usb-ids VID:PID,... overrides the IDs that count as timers).
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/clock.h"
#include "device/simulated_timer.h"
#include "device/status_message.h"
#include "device/usb_link.h"

namespace pitdesk::cli {

class DeviceLink {
 public:
  // Nothing, after a message on `err`, when the options are wrong (exit code
  // kExitBadInput in *exitCode) or the image for the simulated timer cannot
  // be read (kExitFailure).
  static std::unique_ptr<DeviceLink> FromArguments(const std::vector<std::string>& args, std::ostream& err,
                                                   int* exitCode = nullptr);

  device::UsbLink& link() { return *link_; }
  device::Clock& clock() { return clock_; }
  // Writes the simulated timer's log when --sim-log was given; false after
  // a message on `err` when it cannot be written.
  bool writeSimLog(std::ostream& err) const;

 private:
  DeviceLink() = default;
  device::RealClock clock_;
  std::unique_ptr<device::UsbLink> link_;
  device::SimulatedTimer* simulated_ = nullptr;
  std::optional<std::string> simLogPath_;
};

// The options of the device commands that take a value.
inline const std::vector<std::string_view> kDeviceValueOptions = {"--sim-log", "--usb-ids", "--sim-fault"};

// A status message as plain text for the terminal, in the chosen language:
// its tags dropped.
std::string PlainText(const device::StatusMessage& message);

}  // namespace pitdesk::cli
