// pitdesk-timer-access, the root helper: what it accepts, the exact rule it
// writes from its own template, that it follows no link where it writes, and
// which udevadm commands it runs (a stand-in udevadm records them).
#include "device/access_helper.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "../session/temp_dir.h"
#include "device/udev_rule.h"

namespace pitdesk::device::access_helper {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

// A rule folder and a udevadm that appends its arguments (one call a line)
// to `calls`, ending with `exitCode`.
struct HelperPlace {
  TempDir dir;
  Places places;
  explicit HelperPlace(int exitCode = 0) {
    fs::create_directory(dir / "rules.d");
    places = {(dir / "rules.d").string(), (dir / "udevadm").string()};
    WriteFile(places.udevadm, "#!/bin/sh\necho \"$*\" >> '" + (dir / "calls").string() + "'\nexit " +
                                  std::to_string(exitCode) + "\n");
    fs::permissions(places.udevadm, fs::perms::owner_all);
  }
  fs::path rule() const { return fs::path(places.ruleFolder) / kUdevRuleName; }
  std::string calls() const { return ReadFile(dir / "calls"); }
  int run(std::vector<const char*> args, std::string* errors = nullptr) const {
    std::ostringstream out;
    const int code = Run(args, places, out);
    if (errors) *errors = out.str();
    return code;
  }
};

TEST(AccessHelper, RefusesEveryArgumentThatIsNotAUsbId) {
  const char* const malformed[] = {
      "",           "10c4",        "10c4:",        ":ea61",        "10c4:ea6",   "10c4:ea611", "10c4ea61",
      "10c4-ea61",  "g0c4:ea61",   "10c4:ea6g",    " 10c4:ea61",   "10c4:ea61 ", "0x10:ea61",  "+0c4:ea61",
      "10c4:ea61\n", "10c4::ea61", "10c4:ea61,10c4:8149", "--help", "/etc/shadow", "../rules",  "10c4:ea61;id",
      "１０c4:ea61"};
  for (const char* bad : malformed) {
    EXPECT_FALSE(ParseArguments(std::vector{bad})) << '"' << bad << '"';
    EXPECT_FALSE(ParseArguments(std::vector{"10c4:ea61", bad})) << "after a good one: \"" << bad << '"';
  }
  std::vector<const char*> tooMany(kMaxIds + 1, "10c4:ea61");
  EXPECT_FALSE(ParseArguments(tooMany));
  tooMany.pop_back();
  EXPECT_EQ(ParseArguments(tooMany), (std::vector<UsbId>{{0x10C4, 0xEA61}}));  // duplicates once

  EXPECT_EQ(ParseArguments({}), DefaultTimerIds());
  EXPECT_EQ(ParseArguments(std::vector{"10C4:EA61", "10c4:8149", "10c4:ea61"}),
            (std::vector<UsbId>{{0x10C4, 0xEA61}, {0x10C4, 0x8149}}));

  // A refusal touches nothing: no rule, no udevadm.
  const HelperPlace place;
  std::string errors;
  EXPECT_EQ(place.run({"/tmp/planted.rules"}, &errors), kRefused);
  EXPECT_NE(errors.find("USB IDs"), std::string::npos) << errors;
  EXPECT_TRUE(fs::is_empty(place.places.ruleFolder));
  EXPECT_EQ(place.calls(), "");
}

TEST(AccessHelper, InstalledProgramRefusesPathsAndScripts) {
  // The built program itself, with arguments it must refuse before it
  // touches anything (so the test is safe even as root).
  for (const char* bad : {"/tmp/x.rules", "-c", "10c4:ea61 && id", "10c4:ea61\nRUN+=\"/bin/sh\""}) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (!::freopen("/dev/null", "w", stderr)) ::_exit(98);
      ::execl(PITDESK_ACCESS_HELPER, PITDESK_ACCESS_HELPER, bad, static_cast<char*>(nullptr));
      ::_exit(99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kRefused) << bad;
  }
}

TEST(AccessHelper, WritesItsOwnRuleAndTriggersOnlyTheseTimers) {
  const HelperPlace place;
  // Whatever was there before, a planted RUN+= included, is replaced whole.
  WriteFile(place.rule(), "RUN+=\"/bin/sh -c 'id > /tmp/owned'\"\n");
  ASSERT_EQ(place.run({"10C4:EA61", "10c4:8149"}), kDone);
  EXPECT_EQ(ReadFile(place.rule()),
            "# TRENVIK Orvane and Celvo lap timers: the user logged in at the seat may open them,\n"
            "# so Pitdesk needs no root. Written by Pitdesk (Help > Set up timer access...).\n"
            "SUBSYSTEM==\"usb\", ENV{DEVTYPE}==\"usb_device\", ATTR{idVendor}==\"10c4\", "
            "ATTR{idProduct}==\"ea61\", TAG+=\"uaccess\"\n"
            "SUBSYSTEM==\"usb\", ENV{DEVTYPE}==\"usb_device\", ATTR{idVendor}==\"10c4\", "
            "ATTR{idProduct}==\"8149\", TAG+=\"uaccess\"\n");
  EXPECT_EQ(fs::status(place.rule()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(place.calls(),
            "control --reload-rules\n"
            "trigger --action=add --subsystem-match=usb --attr-match=idVendor=10c4 --attr-match=idProduct=ea61\n"
            "trigger --action=add --subsystem-match=usb --attr-match=idVendor=10c4 --attr-match=idProduct=8149\n");
  // Only the rule is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(place.places.ruleFolder), fs::directory_iterator()), 1);
}

TEST(AccessHelper, FollowsNoLinkWhereItWrites) {
  // Links at the rule's name and at the name of its new file are replaced,
  // never written through; a linked folder is refused.
  const HelperPlace place;
  WriteFile(place.dir / "victim", "root only\n");
  fs::create_symlink(place.dir / "victim", place.rule());
  fs::create_symlink(place.dir / "victim", fs::path(place.places.ruleFolder) / ("." + std::string(kUdevRuleName) + ".new"));
  ASSERT_EQ(place.run({}), kDone);
  EXPECT_EQ(ReadFile(place.dir / "victim"), "root only\n");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(place.rule())));
  EXPECT_EQ(ReadFile(place.rule()), UdevRuleText(DefaultTimerIds()));

  HelperPlace linked;
  fs::create_directory(linked.dir / "elsewhere");
  fs::remove(linked.places.ruleFolder);
  fs::create_directory_symlink(linked.dir / "elsewhere", linked.places.ruleFolder);
  std::string errors;
  EXPECT_EQ(linked.run({}, &errors), kFailed);
  EXPECT_NE(errors.find("Cannot open " + linked.places.ruleFolder), std::string::npos) << errors;
  EXPECT_TRUE(fs::is_empty(linked.dir / "elsewhere"));
  EXPECT_EQ(linked.calls(), "");
}

TEST(AccessHelper, FailuresEndInAnErrorCode) {
  const HelperPlace missing;
  fs::remove(missing.places.ruleFolder);
  std::string errors;
  EXPECT_EQ(missing.run({}, &errors), kFailed);
  EXPECT_NE(errors.find("No such file"), std::string::npos) << errors;
  EXPECT_EQ(missing.calls(), "");

  const HelperPlace failing(3);
  EXPECT_EQ(failing.run({}, &errors), kFailed);
  EXPECT_NE(errors.find("udevadm control failed (3)"), std::string::npos) << errors;
  EXPECT_EQ(failing.calls(), "control --reload-rules\n");  // no trigger after a failed reload

  HelperPlace noUdevadm;
  noUdevadm.places.udevadm = (noUdevadm.dir / "no-udevadm").string();
  EXPECT_EQ(noUdevadm.run({}, &errors), kFailed);
  EXPECT_NE(errors.find("udevadm control failed"), std::string::npos) << errors;
}

TEST(AccessHelper, ShippedRuleIsTheHelpersRuleForTheDefaultTimer) {
  // The rule the package installs and the one the helper writes grant the same.
  std::istringstream shipped(ReadFile(PITDESK_SHIPPED_RULE)), written(UdevRuleText(DefaultTimerIds()));
  const auto rules = [](std::istringstream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
  };
  EXPECT_EQ(rules(shipped), rules(written));
}

}  // namespace
}  // namespace pitdesk::device::access_helper
