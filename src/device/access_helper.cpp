/*
 * Implements the helper's run: ParseArguments turns the command line into a deduplicated list of
 * USB IDs, or refuses it, and Run then writes the udev rule built from those IDs and runs udevadm
 * for each command. WriteRuleFile replaces the rule through a temporary file opened relative to
 * the folder's descriptor, so no path is resolved again after the folder is opened. RunProgram
 * starts udevadm with fork and execve and waits for it. Each stage that fails returns its own exit
 * code and writes one message to `errors`.
 */
#include "device/access_helper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "device/udev_rule.h"

namespace pitdesk::device::access_helper {

namespace {

// Accepts upper- and lower-case hex digits and rejects any other character.
std::optional<std::uint16_t> Hex4(std::string_view text) {
  std::uint16_t value = 0;
  for (const char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    // Four digits fit 16 bits: "ea61" gives 0xEA61.
    value = std::uint16_t(value * 16 + digit);
  }
  return value;
}

std::optional<UsbId> ParseId(std::string_view text) {
  // Exactly nine characters with the colon at index 4: "10c4:ea61" passes, while "10c4ea61" and
  // "10c4:ea6" do not.
  if (text.size() != 9 || text[4] != ':') return std::nullopt;
  const auto vendor = Hex4(text.substr(0, 4));
  const auto product = Hex4(text.substr(5, 4));
  if (!vendor || !product) return std::nullopt;
  return UsbId{*vendor, *product};
}

std::runtime_error SystemError(const std::string& what) {
  // Appends the text of the current errno to `what`.
  return std::runtime_error(what + ": " + std::strerror(errno));
}

// Closes a descriptor on every way out.
struct Fd {
  // A negative fd is never closed, so a failed open can be wrapped too.
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::vector<UsbId>> ParseArguments(std::span<const char* const> args) {
  // The count is checked before duplicates are dropped, so nine copies of one ID are refused.
  if (args.size() > kMaxIds) return std::nullopt;
  std::vector<UsbId> ids;
  for (const char* arg : args) {
    const auto id = ParseId(arg);
    if (!id) return std::nullopt;
    if (std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
  }
  // No arguments at all means the timers' default IDs.
  if (ids.empty()) ids = DefaultTimerIds();
  return ids;
}

void WriteRuleFile(const std::string& folder, const std::string& name, const std::string& text) {
  // O_NOFOLLOW makes the open fail when the folder's last component is a symbolic link.
  const Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  if (dir.fd < 0) throw SystemError("Cannot open " + folder);
  // udev reads only names ending in .rules, so the new file is not read
  // half-written. A leftover of a killed run is removed, not opened.
  const std::string temporary = "." + name + ".new";
  // A missing temporary file (ENOENT) is the usual case, not an error.
  if (::unlinkat(dir.fd, temporary.c_str(), 0) != 0 && errno != ENOENT)
    throw SystemError("Cannot remove " + folder + "/" + temporary);
  const int created =
      ::openat(dir.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (created < 0) throw SystemError("Cannot create " + folder + "/" + temporary);
  const Fd file{created};
  try {
    // Sets the mode explicitly rather than relying on the umask applied to the 0644 passed to
    // openat.
    if (::fchmod(file.fd, 0644) != 0) throw SystemError("Cannot set the mode of " + temporary);
    std::size_t written = 0;
    while (written < text.size()) {
      const ssize_t n = ::write(file.fd, text.data() + written, text.size() - written);
      // An interrupted write is retried, and a short write continues from where it stopped.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw SystemError("Cannot write " + folder + "/" + temporary);
      written += std::size_t(n);
    }
    // The data reaches the disk before the rename makes it the rule.
    if (::fsync(file.fd) != 0) throw SystemError("Cannot write " + folder + "/" + temporary);
    // renameat replaces the old rule in one step, so readers see the old file or the new one.
    if (::renameat(dir.fd, temporary.c_str(), dir.fd, name.c_str()) != 0)
      throw SystemError("Cannot replace " + folder + "/" + name);
  } catch (...) {
    ::unlinkat(dir.fd, temporary.c_str(), 0);
    throw;
  }
  ::fsync(dir.fd);
}

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers stay valid while program and args live, which covers the execve.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  char path[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
  char* environment[] = {path, nullptr};
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::execve(program.c_str(), argv.data(), environment);
    ::_exit(127);
  }
  int status = 0;
  // A wait interrupted by a signal is repeated; any other failure returns -1.
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A child killed by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Run(std::span<const char* const> args, const Places& places, std::ostream& errors) {
  const auto ids = ParseArguments(args);
  if (!ids) {
    errors << "pitdesk-timer-access: takes up to " << kMaxIds
           << " USB IDs, each four hexadecimal digits, a colon and four more (10c4:ea61), and nothing else\n";
    return kRefused;
  }
  ::umask(022);
  try {
    WriteRuleFile(places.ruleFolder, kUdevRuleName, UdevRuleText(*ids));
  } catch (const std::exception& e) {
    errors << "pitdesk-timer-access: " << e.what() << '\n';
    return kFailed;
  }
  // The rules are reloaded first, then each ID is triggered; the first command that does not exit
  // with 0 ends the run.
  std::vector<std::vector<std::string>> commands{UdevReloadArguments()};
  for (const UsbId id : *ids) commands.push_back(UdevTriggerArguments(id));
  for (const auto& command : commands) {
    if (const int code = RunProgram(places.udevadm, command); code != 0) {
      errors << "pitdesk-timer-access: the rule is written, but udevadm " << command.front() << " failed ("
             << code << ")\n";
      return kFailed;
    }
  }
  return kDone;
}

}  // namespace pitdesk::device::access_helper
