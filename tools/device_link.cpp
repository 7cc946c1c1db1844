/*
 * Builds the timer link for the device commands from their arguments. FromArguments checks
 * --sim-log and --sim-fault, then picks either a SimulatedTimer loaded from an image or a
 * LibusbLink over the given or default USB IDs; both run on the object's own clock. A raw pointer
 * to the simulated timer is kept beside the owning link_, so writeSimLog can later dump what the
 * timer received.
 */
#include "device_link.h"

#include <ostream>
#include <regex>
#include <sstream>

#include "command.h"
#include "device/libusb_link.h"
#include "device/simulated_image.h"
#include "device/usb_ids.h"
#include "language/core_translator.h"
#include "session/atomic_file.h"

namespace pitdesk::cli {

namespace {

// "--simulate" alone or "--simulate=IMAGE"; a following argument is never
// taken as the image, so "--simulate OUT.orv" keeps OUT.orv positional.
std::optional<std::string> SimulateOption(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--simulate") return std::string();
    // 11 is the length of "--simulate=", so "--simulate=a.orv" gives "a.orv". A bare "--simulate="
    // gives the empty string, just like "--simulate" alone.
    if (a.rfind("--simulate=", 0) == 0) return a.substr(11);
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<DeviceLink> DeviceLink::FromArguments(const std::vector<std::string>& args, std::ostream& err,
                                                      int* exitCode) {
  int ignored = 0;
  // The reference points to the caller's variable or to a local one, so later steps set it without
  // checking for null. It starts at kExitBadInput because every early return except the unreadable
  // image is an option error.
  int& code = exitCode ? *exitCode : ignored;
  code = kExitBadInput;
  std::unique_ptr<DeviceLink> d(new DeviceLink());
  d->simLogPath_ = OptionValue(args, "--sim-log");
  // "--sim-log" given as the last argument has an empty value and is rejected here.
  if (d->simLogPath_ && d->simLogPath_->empty()) {
    err << "pitdesk-cli: --sim-log needs a file name\n";
    return nullptr;
  }
  device::SimulatedFaults faults;
  const auto faultText = OptionValue(args, "--sim-fault");
  if (faultText) {
    const auto parsed = device::ParseSimulatedFault(*faultText);
    if (!parsed) {
      err << "pitdesk-cli: --sim-fault wants noanswer, unplug:N, unplug-upload:N, stop:N or trailing:N\n";
      return nullptr;
    }
    faults = *parsed;
  }
  if (const auto image = SimulateOption(args)) {
    std::string memory;
    try {
      memory = device::SimulatedImageFor(*image);
    } catch (const device::ImageReadError& e) {
      err << "pitdesk-cli: cannot read " << e.what() << '\n';
      code = kExitFailure;
      return nullptr;
    } catch (const std::exception& e) {
      err << "pitdesk-cli: " << e.what() << '\n';
      return nullptr;
    }
    auto timer = std::make_unique<device::SimulatedTimer>(d->clock_, std::move(memory));
    timer->setFaults(faults);
    // The pointer stays valid as long as link_ owns the timer, which is the whole life of this
    // DeviceLink.
    d->simulated_ = timer.get();
    d->link_ = std::move(timer);
    return d;
  }
  // Fault or log options without --simulate are refused rather than ignored. When both are given,
  // the message names --sim-fault.
  if (d->simLogPath_ || faultText) {
    err << "pitdesk-cli: " << (faultText ? "--sim-fault" : "--sim-log") << " needs --simulate\n";
    return nullptr;
  }
  std::vector<device::UsbId> ids = device::DefaultTimerIds();
  if (const auto text = OptionValue(args, "--usb-ids")) {
    const auto parsed = device::ParseUsbIds(*text);
    if (!parsed) {
      err << "pitdesk-cli: --usb-ids wants VID:PID pairs in hex, e.g. 10C4:EA61,10C4:8149\n";
      return nullptr;
    }
    ids = *parsed;
  }
  auto usb = std::make_unique<device::LibusbLink>(d->clock_, ids);
  usb->setNoticeHandler(
      [&err](const device::StatusMessage& m) { err << "pitdesk-cli: " << PlainText(m) << '\n'; });
  d->link_ = std::move(usb);
  return d;
}

bool DeviceLink::writeSimLog(std::ostream& err) const {
  // When there is nothing to write (no log path, or a real timer), the result is true.
  if (!simLogPath_ || !simulated_) return true;
  std::ostringstream log;
  device::WriteSimulatedLog(log, simulated_->writes());
  try {
    WriteFileAtomically(*simLogPath_, log.str());
  } catch (const FileWriteError& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return false;
  }
  return true;
}

std::string PlainText(const device::StatusMessage& message) {
  // The pattern is compiled once and removes each span from '<' to the next '>'. For example,
  // "<b>Ready</b>" becomes "Ready".
  static const std::regex tag("<[^>]*>");
  return std::regex_replace(message.translatedText(language::CoreTranslator()), tag, "");
}

}  // namespace pitdesk::cli
