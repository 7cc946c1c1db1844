// pitdesk-emulated-timer: runs a command with an emulated timer on a USB bus
// of its own, for a try of pitdesk-cli or the desktop program through libusb
// without hardware:
//   pitdesk-emulated-timer [--image FILE] [--fault FAULT] [--log FILE] -- COMMAND [ARGS...]
// FILE is any session file (default: a generated 20-session Orvane image);
// FAULT as pitdesk-cli's --sim-fault. The command runs with umockdev's
// preload library, so it sees only the emulated timer. --log writes what the
// timer received. Exits with the command's exit code.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "device/clock.h"
#include "device/simulated_image.h"
#include "device/timer_model.h"
#include "emulated_usb_bus.h"
#include "session/atomic_file.h"

namespace {

int Usage() {
  std::cerr << "usage: pitdesk-emulated-timer [--image FILE] [--fault FAULT] [--log FILE] -- COMMAND [ARGS...]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pitdesk;
  std::string image, log;
  device::SimulatedFaults faults;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return Usage();
    if (a == "--image") {
      image = argv[++i];
    } else if (a == "--log") {
      log = argv[++i];
    } else if (a == "--fault") {
      const auto parsed = device::ParseSimulatedFault(argv[++i]);
      if (!parsed) return Usage();
      faults = *parsed;
    } else {
      return Usage();
    }
  }
  if (i >= argc) return Usage();

  // The bus's own uevents and the command's libusb both need umockdev's
  // preload: start again under it, once.
  if (!emulation::PreloadActive()) {
    const char* preload = std::getenv("LD_PRELOAD");
    const std::string withUmockdev =
        std::string("libumockdev-preload.so.0") + (preload && *preload ? std::string(":") + preload : "");
    ::setenv("LD_PRELOAD", withUmockdev.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    std::perror("pitdesk-emulated-timer");
    return 1;
  }

  try {
    device::RealClock clock;
    device::TimerModel timer(clock, device::SimulatedImageFor(image));
    timer.setFaults(faults);
    emulation::EmulatedUsbBus bus;
    bus.attach(timer);

    const pid_t child = ::fork();
    if (child == 0) {
      ::execvp(argv[i], argv + i);
      std::perror(argv[i]);
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!log.empty()) {
      std::ostringstream text;
      device::WriteSimulatedLog(text, timer.writes());
      WriteFileAtomically(log, text.str());
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  } catch (const std::exception& e) {
    std::cerr << "pitdesk-emulated-timer: " << e.what() << '\n';
    return 1;
  }
}
