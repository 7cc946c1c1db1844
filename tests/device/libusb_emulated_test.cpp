// The real USB path: LibusbLink, identification, the presence poll, the
// receive and the uploads through libusb and usbfs, against timers emulated
// on a USB bus by umockdev (run with libumockdev-preload in LD_PRELOAD). The
// emulated timers are the same TimerModel the simulated link uses; every
// test checks what reached the timer's memory or the file produced.
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <linux/capability.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "../session/temp_dir.h"
#include "device/command_frame.h"
#include "device/identification.h"
#include "device/libusb_link.h"
#include "device/presence_poll.h"
#include "device/receive.h"
#include "device/timer_model.h"
#include "emulated_usb_bus.h"
#include "session/builder/image_builder.h"
#include "upload/logo.h"
#include "upload/name_lists.h"
#include "upload/owner.h"
#include "upload/upload_blocks.h"

namespace pitdesk::device {
namespace {

using emulation::EmulatedUsbBus;
using testing_support::TempDir;

std::string ImageOf(DeviceModel model) { return ImageBuilder(model).bytes(); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The image of `model` as an upload holds it, with `pattern(i)` over the
// blocks of `segments`: what reaches the timer can be told from what it had.
template <class Pattern>
ImageBuffer ImageWith(const std::string& image, const std::vector<upload::Segment>& segments, Pattern pattern) {
  ImageBuffer buffer{};
  std::copy(image.begin(), image.end(), buffer.begin());
  for (const upload::Segment& s : segments)
    for (std::size_t i = s.start; i < s.start + s.blocks * 64u; ++i) buffer[i] = pattern(i);
  return buffer;
}

bool Wrote(const TimerModel& timer, std::uint8_t code) {
  for (const SimulatedWrite& w : timer.writes())
    if (const auto frame = ParseFrame(w.bytes); frame && frame->code == code) return true;
  return false;
}

struct CliRun {
  int exitCode = -1;
  std::string out, err;
};

// pitdesk-cli, as a user runs it, in `dir`, on the emulated bus (it inherits
// LD_PRELOAD and the bus's UMOCKDEV_DIR). `withoutRootOverride`: even root
// is bound by the device node's permissions.
CliRun RunCli(const std::filesystem::path& dir, std::vector<std::string> args, bool withoutRootOverride = false) {
  args.insert(args.begin(), PITDESK_CLI);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (withoutRootOverride) {
      ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
      ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out.txt"), ReadFile(dir / "err.txt")};
}

// The transfers that share a shape: one timer of a model on the bus, one
// exchange through libusb, its bytes checked in the timer or the file.
enum class Transfer { AttachAndSetClock, Receive, Drivers, Tracks, Owner, Logo };

struct Case {
  DeviceModel model;
  Transfer transfer;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
  static const char* names[] = {"AttachAndSetClock", "Receive", "Drivers", "Tracks", "Owner", "Logo"};
  return std::string(info.param.model == DeviceModel::Orvane ? "Orvane" : "Celvo") +
         names[static_cast<int>(info.param.transfer)];
}

std::vector<upload::Segment> SegmentsFor(const Case& c) {
  switch (c.transfer) {
    case Transfer::Drivers: return upload::SegmentsOf(upload::NameList::Drivers);
    case Transfer::Tracks: return upload::SegmentsOf(upload::NameList::Tracks);
    case Transfer::Owner: return {upload::OwnerSegment(c.model)};
    case Transfer::Logo: return {upload::LogoGeometryOf(c.model)->segment()};
    default: return {};
  }
}

class ThroughLibusb : public ::testing::TestWithParam<Case> {};

TEST_P(ThroughLibusb, ReachesTheTimer) {
  const Case c = GetParam();
  RealClock clock;
  const std::string image = ImageOf(c.model);
  TimerModel timer(clock, image);
  EmulatedUsbBus bus;
  bus.attach(timer);
  LibusbLink link(clock);

  switch (c.transfer) {
    case Transfer::AttachAndSetClock: {
      ExchangeLock lock;
      PresencePoll poll(link, clock, lock);
      const PollOutcome attached = poll.tick();
      EXPECT_EQ(attached.change, PollChange::Attached);
      EXPECT_EQ(attached.model, c.model);
      EXPECT_EQ(attached.clockSet, ClockSetResult::Set);
      EXPECT_TRUE(Wrote(timer, CmdSetDate));
      EXPECT_TRUE(Wrote(timer, CmdSetTime));
      break;
    }
    case Transfer::Receive: {
      TempDir dir;
      ReceiveObserver quiet;
      const ReceiveResult r = ReceiveImage(link, clock, {c.model, dir / "received.orv"}, quiet);
      EXPECT_EQ(r.status, ReceiveStatus::Received);
      EXPECT_EQ(r.data, image);
      EXPECT_EQ(ReadFile(dir / "received.orv"), image);
      break;
    }
    default: {
      // A pattern over the segments: every block must land where its segment
      // says, and nothing else may change.
      const auto segments = SegmentsFor(c);
      const ImageBuffer written =
          ImageWith(image, segments, [](std::size_t i) { return static_cast<std::uint8_t>(i * 7 + 3); });
      FakeClock instant;  // the emulated timer takes each block at once
      upload::UploadObserver quiet;
      const upload::UploadResult r = upload::UploadBlocks(link, instant, written, segments, quiet);
      EXPECT_EQ(r.status, upload::UploadStatus::Sent);
      std::string expected = image;
      for (const upload::Segment& s : segments)
        for (std::size_t i = s.start; i < s.start + s.blocks * 64u; ++i) expected.at(i) = static_cast<char>(written[i]);
      EXPECT_EQ(timer.memory(), expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    ModelsAndTransfers, ThroughLibusb,
    ::testing::Values(Case{DeviceModel::Orvane, Transfer::AttachAndSetClock},
                      Case{DeviceModel::Celvo, Transfer::AttachAndSetClock},
                      Case{DeviceModel::Orvane, Transfer::Receive}, Case{DeviceModel::Celvo, Transfer::Receive},
                      Case{DeviceModel::Orvane, Transfer::Drivers}, Case{DeviceModel::Orvane, Transfer::Tracks},
                      Case{DeviceModel::Orvane, Transfer::Owner}, Case{DeviceModel::Celvo, Transfer::Owner},
                      Case{DeviceModel::Orvane, Transfer::Logo}, Case{DeviceModel::Celvo, Transfer::Logo}),
    Name);

// An Orvane with `faults`, alone on a bus of its own.
struct FaultyOrvane {
  explicit FaultyOrvane(const SimulatedFaults& faults) {
    timer.setFaults(faults);
    bus.attach(timer);
  }
  RealClock clock;
  const std::string image = ImageOf(DeviceModel::Orvane);
  TimerModel timer{clock, image};
  EmulatedUsbBus bus;
};

TEST(LibusbEmulated, ATimerPulledOutDuringAReceiveLeavesAPartialFileAndExitCode1) {
  FaultyOrvane emulated({.unplugAfter = 10000});
  auto& [clock, image, timer, bus] = emulated;
  TempDir dir;

  const CliRun run = RunCli(dir.path(), {"receive", "out.orv"});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.orv"));
  std::filesystem::path partial;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().extension() == ".orv") partial = entry.path();
  ASSERT_FALSE(partial.empty()) << run.out << run.err;
  EXPECT_EQ(ReadFile(partial), image.substr(0, 10000));
  EXPECT_NE((run.out + run.err).find(partial.filename().string()), std::string::npos) << run.out << run.err;
  // The timer left the bus: nothing to open any more.
  EXPECT_FALSE(bus.present(0));
  LibusbLink link(clock);
  std::uint32_t count = 9;
  EXPECT_EQ(link.SI_GetNumDevices(count), SI_DEVICE_NOT_FOUND);
}

TEST(LibusbEmulated, ATimerPulledOutDuringAnUploadTookOnlyTheBlocksBeforeIt) {
  FaultyOrvane emulated({.unplugAfter = 3 * 64});
  auto& [clock, image, timer, bus] = emulated;
  LibusbLink link(clock);

  const auto segments = upload::SegmentsOf(upload::NameList::Drivers);
  const ImageBuffer written = ImageWith(image, segments, [](std::size_t) { return std::uint8_t{0x5A}; });
  FakeClock instant;
  upload::UploadObserver quiet;
  const upload::UploadResult r = upload::UploadBlocks(link, instant, written, segments, quiet);
  EXPECT_EQ(r.status, upload::UploadStatus::LinkLost);
  EXPECT_EQ(r.bytesWritten, 3u * 64);
  std::string expected = image;
  std::fill_n(expected.begin() + segments.front().start, 3 * 64, '\x5A');
  EXPECT_EQ(timer.memory(), expected);
  EXPECT_FALSE(bus.present(0));
}

// pitdesk-cli's upload receives the timer's memory whole first, then the
// timer is pulled out after the third of the blocks: the user's --save file
// stays as it was, nothing claims success, and no partial receive is left.
TEST(LibusbEmulated, ATimerPulledOutDuringACliUploadFailsAndKeepsTheSavedFile) {
  FaultyOrvane emulated({.unplugInUploadAfter = 3 * 64});
  auto& [clock, image, timer, bus] = emulated;
  TempDir dir;
  { std::ofstream(dir / "drivers.csv") << "Zoe,12.5\nAdam,3\n"; }
  const std::string usersFile = ImageOf(DeviceModel::Celvo);
  { std::ofstream(dir / "saved.orv", std::ios::binary) << usersFile; }

  const CliRun run = RunCli(dir.path(), {"upload-drivers", "drivers.csv", "--save", "saved.orv"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // "Transfer complete" once, for the receive; the upload's end is the failure.
  const std::size_t received = run.err.find("Transfer complete\n");
  const std::size_t cut = run.err.find("The timer was pulled out during the upload: 192 of 576 bytes were sent");
  ASSERT_NE(cut, std::string::npos) << run.err;
  EXPECT_LT(received, cut) << run.err;
  EXPECT_EQ(run.err.find("Transfer complete", cut), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Wrote"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(dir / "saved.orv"), usersFile);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"drivers.csv", "err.txt", "out.txt", "saved.orv"}));
  // The receive was whole; three blocks of the driver list reached the timer.
  EXPECT_TRUE(Wrote(timer, CmdReadImage));
  const upload::Segment first = upload::SegmentsOf(upload::NameList::Drivers).front();
  const std::string memory = timer.memory();
  EXPECT_NE(memory.substr(first.start, 3 * 64), image.substr(first.start, 3 * 64));
  EXPECT_EQ(memory.substr(first.start + 3 * 64), image.substr(first.start + 3 * 64));
  EXPECT_EQ(memory.substr(0, first.start), image.substr(0, first.start));
  EXPECT_FALSE(bus.present(0));
}

// A timer swapped for the other model after its image was received: the
// upload asks the timer who it is and sends nothing to the wrong one.
TEST(LibusbEmulated, AnImageOfTheOtherModelIsNotWrittenIntoTheAttachedTimer) {
  for (const auto& [imageModel, timerModel] : {std::pair{DeviceModel::Orvane, DeviceModel::Celvo},
                                                std::pair{DeviceModel::Celvo, DeviceModel::Orvane}}) {
    SCOPED_TRACE(std::string(ModelName(imageModel)) + " image, " + std::string(ModelName(timerModel)) + " attached");
    RealClock clock;
    const std::string attachedMemory = ImageOf(timerModel);
    TimerModel timer(clock, attachedMemory);
    EmulatedUsbBus bus;
    bus.attach(timer);
    LibusbLink link(clock);

    const std::vector<upload::Segment> segments = {upload::OwnerSegment(imageModel),
                                                   upload::LogoGeometryOf(imageModel)->segment()};
    const ImageBuffer written = ImageWith(ImageOf(imageModel), segments, [](std::size_t) { return std::uint8_t{0xA5}; });
    FakeClock instant;
    upload::UploadObserver quiet;
    const upload::UploadResult r = upload::UploadBlocks(link, instant, written, segments, quiet);
    EXPECT_EQ(r.status, upload::UploadStatus::WrongTimer);
    EXPECT_EQ(r.attached, timerModel);
    EXPECT_EQ(r.imageModel, imageModel);
    EXPECT_EQ(r.bytesWritten, 0u);
    EXPECT_EQ(timer.memory(), attachedMemory);
    EXPECT_FALSE(Wrote(timer, CmdWriteBlocks));
  }
}

TEST(LibusbEmulated, ADeviceNodeThisUserMayNotOpenGivesTheTimerAccessNotice) {
  RealClock clock;
  TimerModel timer(clock, ImageOf(DeviceModel::Orvane));
  EmulatedUsbBus bus;
  bus.attach(timer);
  ASSERT_EQ(::chmod(bus.nodePath(0).c_str(), 0), 0);
  TempDir dir;

  const CliRun run = RunCli(dir.path(), {"devices"}, /*withoutRootOverride=*/true);
  EXPECT_NE(run.err.find("10C4:EA61"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("bus 1 device 1"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("udevadm"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("9001"), std::string::npos) << run.out;
}

TEST(LibusbEmulated, TwoTimersAreBothFoundAndAnotherProductOfTheVendorIsNot) {
  RealClock clock;
  TimerModel orvane(clock, ImageOf(DeviceModel::Orvane));
  TimerModel bridge(clock, ImageOf(DeviceModel::Orvane));
  TimerModel celvo(clock, ImageOf(DeviceModel::Celvo));
  EmulatedUsbBus bus;
  bus.attach(orvane);
  bus.attach(bridge, {0x10C4, 0xEA60});  // a CP210x bridge of some other gadget
  bus.attach(celvo);
  LibusbLink link(clock);

  std::uint32_t count = 0;
  EXPECT_EQ(link.SI_GetNumDevices(count), SI_SUCCESS);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(ReadIdentification(link, 0), "9001");
  EXPECT_EQ(ReadIdentification(link, 1), "9002");
}

TEST(LibusbEmulated, ThePresencePollFollowsPlugAndUnplug) {
  RealClock clock;
  TimerModel timer(clock, ImageOf(DeviceModel::Celvo));
  EmulatedUsbBus bus;
  bus.attach(timer);
  bus.unplug(0);
  LibusbLink link(clock);
  ExchangeLock lock;
  PresencePoll poll(link, clock, lock);
  EXPECT_EQ(poll.tick().change, PollChange::None);

  bus.plugIn(0);
  const PollOutcome attached = poll.tick();
  EXPECT_EQ(attached.change, PollChange::Attached);
  EXPECT_EQ(attached.model, DeviceModel::Celvo);
  EXPECT_EQ(poll.tick().change, PollChange::None);

  bus.unplug(0);
  const PollOutcome removed = poll.tick();
  EXPECT_EQ(removed.change, PollChange::Removed);
  EXPECT_EQ(removed.model, DeviceModel::Celvo);
  EXPECT_FALSE(poll.timerHandled());

  bus.plugIn(0);
  EXPECT_EQ(poll.tick().change, PollChange::Attached);
}

}  // namespace
}  // namespace pitdesk::device
