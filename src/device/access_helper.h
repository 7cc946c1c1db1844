#pragma once
// pitdesk-timer-access: the one step of Pitdesk that runs as root, started
// through polkit (pkexec) from Help > Set up timer access. It takes nothing
// but USB IDs, each exactly "vvvv:pppp" in hexadecimal; it reads no file and
// takes no path: it composes the rule itself (UdevRuleText), writes it into
// the rule folder without following links, re-reads the rules and applies them
// to the plugged-in devices with those IDs only. No arguments: the timers'
// default ID.
#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "device/usb_ids.h"

namespace pitdesk::device::access_helper {

// More IDs than any set of timers needs is a mistake, not a request.
inline constexpr std::size_t kMaxIds = 8;

// Exit codes; pkexec keeps 126 and 127 for a refused or dismissed password.
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kRefused = 2;

// The IDs the arguments name (duplicates once each), or nothing when any
// argument is not exactly four hex digits, a colon and four hex digits, or
// there are more than kMaxIds.
std::optional<std::vector<UsbId>> ParseArguments(std::span<const char* const> args);

// Where the helper writes and what it runs. The installed program uses the
// fixed places of main(); only the tests build other ones.
struct Places {
  std::string ruleFolder;  // kUdevRuleFolder
  std::string udevadm;     // an absolute path
};

// Writes `text` as `name` in `folder`: a new file (0644) beside it, flushed and
// renamed over the old one, so no link at either name is followed. Throws
// std::runtime_error naming what failed.
void WriteRuleFile(const std::string& folder, const std::string& name, const std::string& text);

// Runs `program` (an absolute path, no shell, a fixed PATH as its only
// environment) with `args` and waits for it; its exit code, -1 when it could
// not run or was killed.
int RunProgram(const std::string& program, const std::vector<std::string>& args);

// The whole helper: the exit code; what went wrong goes to `errors`.
int Run(std::span<const char* const> args, const Places& places, std::ostream& errors);

}  // namespace pitdesk::device::access_helper
