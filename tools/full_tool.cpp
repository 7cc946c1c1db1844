#include "full_tool.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "command.h"

namespace pitdesk::cli {
namespace {

constexpr const char* kFullTool = "pitdesk-cli-full";

// Beside pitdesk-cli in the build folder; in libexec/pitdesk once installed.
// Found from this program's own file, never from the caller's PATH or
// environment.
std::filesystem::path FullToolPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path folder = self.parent_path();
  const std::filesystem::path beside = folder / kFullTool;
  if (!ec && ::access(beside.c_str(), X_OK) == 0) return beside;
  return (folder / PITDESK_FULL_TOOL_FROM_BINDIR / kFullTool).lexically_normal();
}

}  // namespace

int RunInFullTool(char** argv, std::ostream& err) {
  const std::filesystem::path tool = FullToolPath();
  ::execv(tool.c_str(), argv);
  err << "pitdesk-cli: cannot start " << tool.string() << " for this command: " << std::strerror(errno) << '\n';
  return kExitFailure;
}

}  // namespace pitdesk::cli
