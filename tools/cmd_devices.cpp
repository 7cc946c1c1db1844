// pitdesk-cli devices: the attached timers with their identification.
#include <array>
#include <ostream>

#include "command.h"
#include "device/identification.h"
#include "device_link.h"

namespace pitdesk::cli {

int RunDevices(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Any positional argument gets the usage text. kDeviceValueOptions is passed so that option
  // values are not counted as positionals.
  if (!Positionals(args, kDeviceValueOptions).empty()) {
    err << "usage: pitdesk-cli devices [--simulate[=IMAGE]] [--sim-log FILE] [--usb-ids LIST]\n";
    return kExitBadInput;
  }
  int failure = kExitBadInput;
  // On failure, FromArguments stores the exit code to return in failure, which otherwise stays bad
  // input.
  auto d = DeviceLink::FromArguments(args, err, &failure);
  if (!d) return failure;
  std::uint32_t count = 0;
  // A failed count query is treated the same as no device. The simulation log is still written,
  // and whether that succeeds decides the exit code.
  if (d->link().SI_GetNumDevices(count) != device::SI_SUCCESS || count == 0) {
    out << "No timer attached\n";
    return d->writeSimLog(err) ? kExitOk : kExitFailure;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string id = device::ReadIdentification(d->link(), i);
    const std::string_view model = ModelName(device::ModelOfIdentification(id));
    // Zero-filled, so data() prints an empty string when the call leaves a buffer untouched. The
    // calls' results are not checked.
    std::array<char, device::kProductStringSize> vendor{}, product{};
    d->link().SI_GetProductString(i, vendor, device::ProductString::VendorId);
    d->link().SI_GetProductString(i, product, device::ProductString::ProductId);
    // An empty identification and an unknown model each print a placeholder instead of nothing.
    out << i << ": " << (id.empty() ? "(no identification)" : id) << "  "
        << (model.empty() ? "not a known timer" : model) << "  (USB " << vendor.data() << ':' << product.data()
        << ")\n";
  }
  return d->writeSimLog(err) ? kExitOk : kExitFailure;
}

}  // namespace pitdesk::cli
