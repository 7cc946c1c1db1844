#include "full_tool.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

#include "command.h"

namespace pitdesk::cli {
namespace {

constexpr const char* kFullTool = "pitdesk-cli-full";

// Beside pitdesk-cli in the build folder; in libexec/pitdesk once installed.
// Found from this program's own file, never from the caller's PATH or
// environment.
std::vector<std::filesystem::path> FullToolPlaces() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec || folder.empty()) return {};  // never a place relative to the working folder
  return {folder / kFullTool, (folder / PITDESK_FULL_TOOL_FROM_BINDIR / kFullTool).lexically_normal()};
}

}  // namespace

int RunInFullTool(char** argv, std::ostream& err) {
  // Each place is simply tried: a check beforehand (access) can say no where
  // the exec itself would be allowed. The error told is that of the place
  // that exists, else of the last.
  std::filesystem::path tried = kFullTool;
  int error = ENOENT;
  for (const std::filesystem::path& tool : FullToolPlaces()) {
    ::execv(tool.c_str(), argv);
    if (error == ENOENT) {
      error = errno;
      tried = tool;
    }
  }
  err << "pitdesk-cli: cannot start " << tried.string() << " for this command: " << std::strerror(error) << '\n';
  return kExitFailure;
}

}  // namespace pitdesk::cli
