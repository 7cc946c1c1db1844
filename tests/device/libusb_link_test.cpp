// What can be tested of the libusb link without a timer: every "no timer"
// path. This machine has no matching device (often not even /dev/bus/usb).
#include "device/libusb_link.h"
#include "device/timer_access.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "../session/temp_dir.h"
#include "device/presence_poll.h"
#include "device/receive.h"
#include "device/udev_rule.h"
#include "session/document.h"

namespace pitdesk::device {
namespace {

// IDs no device carries, so the tests hold on a machine with a timer too.
const std::vector<UsbId> kNoSuchDevice = {{0xFFFF, 0xFFFE}};

// With IDs that match nothing, enumeration fails and still writes 0 into count, overwriting the
// preset 99.
TEST(LibusbLink, NoDeviceMeansNoTimer) {
  RealClock clock;
  LibusbLink link(clock, kNoSuchDevice);
  std::uint32_t count = 99;
  EXPECT_EQ(link.SI_GetNumDevices(count), SI_DEVICE_NOT_FOUND);
  EXPECT_EQ(count, 0u);

  char buffer[kProductStringSize];
  // Filling the buffer with 'x' shows that the failing call wrote the terminator at index 0
  // itself.
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  EXPECT_EQ(link.SI_GetProductString(0, buffer, ProductString::SerialNumber), SI_DEVICE_NOT_FOUND);
  EXPECT_EQ(buffer[0], '\0');

  // The handle starts as kNoHandle and must stay so after a failed open.
  DeviceHandle h = kNoHandle;
  EXPECT_EQ(link.SI_Open(0, h), SI_DEVICE_NOT_FOUND);
  EXPECT_EQ(h, kNoHandle);
}

// Handle 1 never came from SI_Open, so every per-handle call reports SI_INVALID_HANDLE; n and q
// are preset to 5 so the test can see the write and the queue check zero the count.
TEST(LibusbLink, CallsWithoutAnOpenLinkReportABadHandle) {
  RealClock clock;
  LibusbLink link(clock, kNoSuchDevice);
  std::uint8_t bytes[8] = {};
  std::uint32_t n = 5, q = 5;
  EXPECT_EQ(link.SI_Write(1, bytes, n), SI_INVALID_HANDLE);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(link.SI_Read(1, bytes, n), SI_INVALID_HANDLE);
  EXPECT_EQ(link.SI_CheckRXQueue(1, n, q), SI_INVALID_HANDLE);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(link.SI_SetBaudRate(1, kTimerBaudRate), SI_INVALID_HANDLE);
  EXPECT_EQ(link.SI_FlushBuffers(1, 0xFF, 0xFF), SI_INVALID_HANDLE);
  EXPECT_EQ(link.SI_Close(1), SI_INVALID_HANDLE);
  EXPECT_EQ(link.SI_SetTimeouts(250, 250), SI_SUCCESS);  // global, needs no link
}

// With no timer, a poll tick reports no change and leaves no timer handled.
TEST(LibusbLink, ThePollAndTheReceiveSeeNoTimer) {
  RealClock clock;
  LibusbLink link(clock, kNoSuchDevice);
  ExchangeLock lock;
  PresencePoll poll(link, clock, lock);
  EXPECT_EQ(poll.tick().change, PollChange::None);
  EXPECT_FALSE(poll.timerHandled());

  testing_support::TempDir dir;
  TimerDocument document;
  ReceiveObserver quiet;
  // ReceiveAndLoad stops at the failed open: nothing is loaded into the document and no file is
  // created.
  const ReceiveOutcome out = ReceiveAndLoad(link, clock, document, dir / "received.orv", quiet);
  EXPECT_EQ(out.transfer.status, ReceiveStatus::OpenFailed);
  EXPECT_FALSE(out.load);
  EXPECT_FALSE(std::filesystem::exists(dir / "received.orv"));
}

TEST(LibusbLink, ThePermissionNoticeNamesTheDeviceAndTheFix) {
  // The arguments are the USB ID, the bus number and the device number; the notice must show the
  // ID as uppercase hex and show both numbers.
  const std::string text = LibusbLink::PermissionNotice({0x10C4, 0xEA61}, 1, 7).englishText();
  EXPECT_NE(text.find("10C4:EA61"), std::string::npos);
  EXPECT_NE(text.find("bus 1 device 7"), std::string::npos);
  EXPECT_NE(text.find("70-pitdesk-timers.rules"), std::string::npos);
  // The trigger reaches this timer only, not every USB device.
  EXPECT_NE(text.find("udevadm trigger --action=add --subsystem-match=usb --attr-match=idVendor=10c4 "
                      "--attr-match=idProduct=ea61"),
            std::string::npos);
}

TEST(UsbIds, ParsesListsOfVendorAndProductPairs) {
  // The default list holds a single pair.
  EXPECT_EQ(DefaultTimerIds(), (std::vector<UsbId>{{0x10C4, 0xEA61}}));
  // Hex digits are read in either case, and pairs are separated by a comma with an optional space.
  EXPECT_EQ(ParseUsbIds("10C4:EA61"), (std::vector<UsbId>{{0x10C4, 0xEA61}}));
  EXPECT_EQ(ParseUsbIds("10c4:ea61, 10C4:8149"), (std::vector<UsbId>{{0x10C4, 0xEA61}, {0x10C4, 0x8149}}));
  // Rejected inputs include an empty string, a missing half, a trailing character, five digits, a
  // wrong separator and a non-hex digit.
  for (const char* bad : {"", "10C4", "10C4:", ":EA61", "10C4:EA61X", "12345:1", "10C4-EA61", "g:1"})
    EXPECT_FALSE(ParseUsbIds(bad)) << bad;
  // The product ID is padded to four uppercase digits.
  EXPECT_EQ(FormatUsbId({0x10C4, 0x00A1}), "10C4:00A1");
}

TEST(TimerAccess, CommandsInstallTheRuleWithoutAFileOfTheirOwn) {
  const std::vector<UsbId> ids{{0x10C4, 0xEA61}, {0x10C4, 0x8149}};
  // The rule matches on lowercase hex attributes and tags each matching device with uaccess.
  const std::string rule = UdevRuleText(ids);
  EXPECT_NE(rule.find("ATTR{idVendor}==\"10c4\", ATTR{idProduct}==\"ea61\", TAG+=\"uaccess\""), std::string::npos);
  EXPECT_NE(rule.find("ATTR{idProduct}==\"8149\""), std::string::npos);

  // With the installed helper: the helper, with the IDs only.
  EXPECT_EQ(UdevSetupCommands(ids, "/usr/libexec/pitdesk/pitdesk-timer-access"),
            (std::vector<std::string>{"sudo /usr/libexec/pitdesk/pitdesk-timer-access 10c4:ea61 10c4:8149"}));

  // Without one: the rule goes in as pasted text, and only these timers are
  // triggered. The pasted text run by a shell writes exactly the rule.
  const auto commands = UdevSetupCommands(ids, {});
  // Without a helper there are four commands; the test checks the rule write first, the reload
  // second and the trigger for the second ID last.
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[1], "sudo udevadm control --reload-rules");
  EXPECT_EQ(commands[3],
            "sudo udevadm trigger --action=add --subsystem-match=usb --attr-match=idVendor=10c4 "
            "--attr-match=idProduct=8149");
  testing_support::TempDir dir;
  const std::string prefix = "sudo tee /etc/udev/rules.d/70-pitdesk-timers.rules";
  // rfind with position 0 checks that the command starts with the prefix.
  ASSERT_EQ(commands[0].rfind(prefix, 0), 0u) << commands[0];
  // Swapping the sudo tee prefix for a tee into a temporary file lets a shell run the rest of the
  // pasted command without root, so its output can be compared byte for byte with the rule text.
  const std::string script = "tee '" + (dir / "rule").string() + "'" + commands[0].substr(prefix.size()) + "\n";
  testing_support::WriteFile(dir / "paste.sh", script);
  // std::system returns 0 here only when the shell ran the script successfully.
  ASSERT_EQ(std::system(("/bin/sh '" + (dir / "paste.sh").string() + "'").c_str()), 0);
  EXPECT_EQ(testing_support::ReadFile(dir / "rule"), rule);
}

TEST(TimerAccess, OnlyARootOwnedHelperRunsAsRoot) {
  // An empty reason means the program is accepted.
  EXPECT_EQ(WhyNotRootProgram("/usr/bin/env"), "");  // root's, in root's folder
  testing_support::TempDir dir;
  const std::string helper = (dir / "helper").string();
  testing_support::WriteFile(helper, "#!/bin/sh\n");
  // Each case pairs a path with a fragment that the returned reason must contain.
  struct Case {
    std::string path;
    std::string why;
  };
  std::vector<Case> cases{{"relative/helper", "is not an absolute path"},
                          {(dir / "missing").string(), "does not exist"},
                          {dir.path().string(), "is not a plain file"}};
  // A symbolic link to an accepted program is still refused as not a plain file.
  std::filesystem::create_symlink("/usr/bin/env", dir / "link");
  cases.push_back({(dir / "link").string(), "is not a plain file"});
  // A non-root test user owns the file it just wrote, so only the ownership reason can be checked
  // here.
  if (::getuid() != 0) {
    cases.push_back({helper, "is not owned by root"});
  } else {
    // As root the test can make the files of another user and of root.
    ASSERT_EQ(::chown(helper.c_str(), 65534, 65534), 0);
    cases.push_back({helper, "is not owned by root"});
    const std::string writable = (dir / "writable").string();
    testing_support::WriteFile(writable, "#!/bin/sh\n");
    ::chmod(writable.c_str(), 0775);
    // Group write permission from 0775 is enough to refuse the file.
    cases.push_back({writable, "may be changed by others than root"});
    const std::string good = (dir / "good").string();
    testing_support::WriteFile(good, "#!/bin/sh\n");
    ::chmod(good.c_str(), 0755);
    EXPECT_EQ(WhyNotRootProgram(good), "");
    ::chmod(dir.path().c_str(), 0777);  // a folder others may change
    // The same accepted file is refused once its folder is writable by others, and the reason
    // names the folder.
    cases.push_back({good, dir.path().string() + " may be changed by others than root"});
  }
  // Only a substring is required, so a reason may carry more text than the fragment.
  for (const Case& c : cases) {
    const std::string why = WhyNotRootProgram(c.path);
    EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
  }
}

}  // namespace
}  // namespace pitdesk::device
