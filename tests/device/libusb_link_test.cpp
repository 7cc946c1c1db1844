// What can be tested of the libusb link without a timer: every "no timer"
// path. This machine has no matching device (often not even /dev/bus/usb).
#include "device/libusb_link.h"
#include "device/timer_access.h"

#include <gtest/gtest.h>

#include "../session/temp_dir.h"
#include "device/presence_poll.h"
#include "device/receive.h"
#include "session/document.h"

namespace pitdesk::device {
namespace {

// IDs no device carries, so the tests hold on a machine with a timer too.
const std::vector<UsbId> kNoSuchDevice = {{0xFFFF, 0xFFFE}};

TEST(LibusbLink, NoDeviceMeansNoTimer) {
  RealClock clock;
  LibusbLink link(clock, kNoSuchDevice);
  std::uint32_t count = 99;
  EXPECT_EQ(link.SI_GetNumDevices(count), SI_DEVICE_NOT_FOUND);
  EXPECT_EQ(count, 0u);

  char buffer[kProductStringSize];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  EXPECT_EQ(link.SI_GetProductString(0, buffer, ProductString::SerialNumber), SI_DEVICE_NOT_FOUND);
  EXPECT_EQ(buffer[0], '\0');

  DeviceHandle h = kNoHandle;
  EXPECT_EQ(link.SI_Open(0, h), SI_DEVICE_NOT_FOUND);
  EXPECT_EQ(h, kNoHandle);
}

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
  const ReceiveOutcome out = ReceiveAndLoad(link, clock, document, dir / "received.orv", quiet);
  EXPECT_EQ(out.transfer.status, ReceiveStatus::OpenFailed);
  EXPECT_FALSE(out.load);
  EXPECT_FALSE(std::filesystem::exists(dir / "received.orv"));
}

TEST(LibusbLink, ThePermissionNoticeNamesTheDeviceAndTheFix) {
  const std::string text = LibusbLink::PermissionNotice({0x10C4, 0xEA61}, 1, 7).englishText();
  EXPECT_NE(text.find("10C4:EA61"), std::string::npos);
  EXPECT_NE(text.find("bus 1 device 7"), std::string::npos);
  EXPECT_NE(text.find("70-pitdesk-timers.rules"), std::string::npos);
  EXPECT_NE(text.find("udevadm"), std::string::npos);
}

TEST(UsbIds, ParsesListsOfVendorAndProductPairs) {
  EXPECT_EQ(DefaultTimerIds(), (std::vector<UsbId>{{0x10C4, 0xEA61}}));
  EXPECT_EQ(ParseUsbIds("10C4:EA61"), (std::vector<UsbId>{{0x10C4, 0xEA61}}));
  EXPECT_EQ(ParseUsbIds("10c4:ea61, 10C4:8149"), (std::vector<UsbId>{{0x10C4, 0xEA61}, {0x10C4, 0x8149}}));
  for (const char* bad : {"", "10C4", "10C4:", ":EA61", "10C4:EA61X", "12345:1", "10C4-EA61", "g:1"})
    EXPECT_FALSE(ParseUsbIds(bad)) << bad;
  EXPECT_EQ(FormatUsbId({0x10C4, 0x00A1}), "10C4:00A1");
}

TEST(TimerAccess, RuleAndCommandsCoverEveryConfiguredTimer) {
  const std::string rule = UdevRuleText({{0x10C4, 0xEA61}, {0x10C4, 0x8149}});
  EXPECT_NE(rule.find("ATTR{idVendor}==\"10c4\", ATTR{idProduct}==\"ea61\", TAG+=\"uaccess\""), std::string::npos);
  EXPECT_NE(rule.find("ATTR{idProduct}==\"8149\""), std::string::npos);
  const auto commands = UdevSetupCommands("/tmp/x/70-pitdesk-timers.rules");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0], "sudo install -m 0644 '/tmp/x/70-pitdesk-timers.rules' /etc/udev/rules.d/70-pitdesk-timers.rules");
  // The script names no file of its own but the one it is given.
  EXPECT_EQ(UdevSetupScript().find("/tmp"), std::string::npos);
  EXPECT_NE(UdevSetupScript().find("\"$1\""), std::string::npos);
}

}  // namespace
}  // namespace pitdesk::device
