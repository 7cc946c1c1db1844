#include "test_hold.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

#include "signals.h"

namespace pitdesk::cli {

void HoldForTest(const char* point) {
  const char* wanted = std::getenv("PITDESK_CLI_HOLD");
  if (!wanted || std::strcmp(wanted, point) != 0) return;
  std::cerr << "pitdesk-cli: held at " << point << std::endl;
  // The signal handler only sets a flag; looking at it often is all a hold
  // for a test needs.
  while (!StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace pitdesk::cli
