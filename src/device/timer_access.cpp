/*
 * Builds the shell commands that give the seat's user access to the timers, and checks whether a
 * helper program may be started as root. UdevSetupCommands either passes the ids to the helper as
 * "vvvv:pppp" arguments in one sudo command, or writes the rule with sudo tee from a here-document
 * and follows it with one udevadm reload and one trigger per id. WhyNotRootProgram checks, in
 * order, that the path is absolute, then the file itself, then its parent folder.
 */
#include "device/timer_access.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "device/udev_rule.h"

namespace pitdesk::device {

namespace {

// The arguments are appended as they are, each after one space, with no shell quoting.
std::string Udevadm(const std::vector<std::string>& args) {
  std::string command = "sudo udevadm";
  for (const std::string& arg : args) command += ' ' + arg;
  return command;
}

// Owned by root and writable by nobody else; empty when so.
std::string WhyNotRootOwned(const std::string& path, bool folder) {
  // lstat rather than stat, so a symbolic link is judged as itself: it is neither a folder nor a
  // plain file and is refused.
  struct stat info{};
  if (::lstat(path.c_str(), &info) != 0) return path + " does not exist";
  if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
    return path + (folder ? " is not a folder" : " is not a plain file");
  if (info.st_uid != 0) return path + " is not owned by root";
  // Either the group's or the others' write bit is enough to refuse the path.
  if (info.st_mode & (S_IWGRP | S_IWOTH)) return path + " may be changed by others than root";
  return {};
}

}  // namespace

std::vector<std::string> AccessHelperArguments(const std::vector<UsbId>& ids) {
  std::vector<std::string> args;
  for (const UsbId id : ids) {
    char text[10];
    std::snprintf(text, sizeof text, "%04x:%04x", id.vendor, id.product);
    args.push_back(text);
  }
  return args;
}

std::vector<std::string> UdevSetupCommands(const std::vector<UsbId>& ids, const std::string& helper) {
  if (!helper.empty()) {
    std::string command = "sudo " + helper;
    for (const std::string& arg : AccessHelperArguments(ids)) command += ' ' + arg;
    return {command};
  }
  std::string rule = UdevRuleText(ids);
  // UdevRuleText ends every line with a line end; the "\nEOF" below adds one, so dropping the last
  // keeps a blank line out of the written file.
  rule.pop_back();  // the here-document's own line end closes it
  std::vector<std::string> commands{
      "sudo tee " + std::string(kUdevRuleFolder) + "/" + kUdevRuleName + " >/dev/null <<'EOF'\n" + rule + "\nEOF",
      Udevadm(UdevReloadArguments())};
  for (const UsbId id : ids) commands.push_back(Udevadm(UdevTriggerArguments(id)));
  return commands;
}

std::string WhyNotRootProgram(const std::string& path) {
  const std::filesystem::path program(path);
  if (!program.is_absolute()) return path + " is not an absolute path";
  if (std::string why = WhyNotRootOwned(path, false); !why.empty()) return why;
  // The folder directly holding the program, e.g. "/usr/lib/pitdesk" for
  // "/usr/lib/pitdesk/helper".
  return WhyNotRootOwned(program.parent_path().string(), true);
}

}  // namespace pitdesk::device
