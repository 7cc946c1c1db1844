#pragma once
// pitdesk-cli hands the commands that need Qt GUI, libgsf or libusb on to
// pitdesk-cli-full, in the same process (exec): the same process id, the
// same standard streams, signals and exit code.
#include <iosfwd>

namespace pitdesk::cli {

// Runs pitdesk-cli-full with this program's own arguments. Returns only when
// it cannot be started, after a message on `err`, with kExitFailure.
int RunInFullTool(char** argv, std::ostream& err);

}  // namespace pitdesk::cli
