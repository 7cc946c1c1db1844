// pitdesk-timer-access [VVVV:PPPP ...]: installed in libexec and run as root
// through the polkit action of Help > Set up timer access (see
// device/access_helper.h). Its places are fixed here; nothing from outside
// can change them.
#include <unistd.h>

#include <iostream>

#include "device/access_helper.h"
#include "device/udev_rule.h"

int main(int argc, char* argv[]) {
  using namespace pitdesk::device;
  access_helper::Places places{kUdevRuleFolder, "/usr/bin/udevadm"};
  // Systems without the merged /usr keep it in /bin.
  if (::access(places.udevadm.c_str(), X_OK) != 0) places.udevadm = "/bin/udevadm";
  return access_helper::Run({argv + 1, std::size_t(argc > 0 ? argc - 1 : 0)}, places, std::cerr);
}
