#include "device/receive.h"

#include <gtest/gtest.h>

#include <chrono>

#include "../session/temp_dir.h"
#include "device/command_frame.h"
#include "device/simulated_timer.h"
#include "device_test_support.h"
#include "session/builder/image_builder.h"
#include "session/document.h"

namespace pitdesk::device {
namespace {

using namespace std::chrono_literals;
using testing::Hex;
using testing::RecordingObserver;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string Generated(DeviceModel m) {
  GeneratorOptions o;
  o.seed = 7;
  return m == DeviceModel::Celvo ? GenerateCelvoImage(o) : GenerateOrvaneImage(o);
}

class ReceiveTest : public ::testing::Test {
 protected:
  void attach(DeviceModel m, SimulatedFaults faults = {}) {
    image = Generated(m);
    timer.setImage(image);
    timer.setFaults(faults);
    document->setDeviceModel(m);  // as the poll left it
  }
  ReceiveOutcome receive() { return ReceiveAndLoad(timer, clock, *document, output, observer); }

  TempDir dir;
  std::filesystem::path output = dir / "received.orv";
  FakeClock clock;
  SimulatedTimer timer{clock, ""};
  std::unique_ptr<TimerDocument> document = std::make_unique<TimerDocument>();
  RecordingObserver observer;
  std::string image;
};

struct GoodCase {
  const char* name;
  DeviceModel model;
  SimulatedFaults faults;
  std::size_t expectedTotal;
  DeviceMessage receiving;
};

TEST_F(ReceiveTest, WholeImagesAreWrittenAsReceivedAndLoaded) {
  const GoodCase cases[] = {
      {"Orvane", DeviceModel::Orvane, {}, 32768, DeviceMessage::ReceivingOrvane},
      {"Celvo", DeviceModel::Celvo, {}, 16384, DeviceMessage::ReceivingCelvo},
      {"Orvane with a leading byte", DeviceModel::Orvane, {.leadingByte = 0x5A}, 32769,
       DeviceMessage::ReceivingOrvane},
      {"Celvo with a leading byte", DeviceModel::Celvo, {.leadingByte = 0x00}, 16385,
       DeviceMessage::ReceivingCelvo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    attach(c.model, c.faults);
    observer = {};
    const ReceiveOutcome out = receive();
    EXPECT_EQ(out.transfer.status, ReceiveStatus::Received);
    EXPECT_EQ(out.transfer.total, c.expectedTotal);
    const std::string file = ReadFile(output);
    ASSERT_EQ(file.size(), c.expectedTotal);
    EXPECT_EQ(file.substr(file.size() - image.size()), image);
    ASSERT_TRUE(out.load);
    EXPECT_EQ(out.load->status, LoadStatus::Loaded);
    EXPECT_EQ(document->deviceModel(), c.model);
    EXPECT_EQ(observer.messages,
              (std::vector<DeviceMessage>{DeviceMessage::WaitingForData, c.receiving,
                                          DeviceMessage::TransferComplete}));
    EXPECT_EQ(observer.progressValues.front(), 0);
    EXPECT_EQ(observer.progressValues.back(), 100);
    EXPECT_EQ(observer.counts.back(), c.expectedTotal);
    EXPECT_EQ(observer.hidden, 1);
    EXPECT_EQ(observer.cleared, 1);
  }
}

TEST_F(ReceiveTest, BeginsWithTheBeginFrameAndAsksForTheImage100msLater) {
  attach(DeviceModel::Orvane);
  receive();
  const auto writes = timer.writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(Hex(writes[0].bytes), "78 87 00 FF 00 00 00 00");
  EXPECT_EQ(Hex(writes[1].bytes), "78 87 01 FE 00 00 00 00");
  EXPECT_EQ(writes[1].at - writes[0].at, 100ms);
}

TEST_F(ReceiveTest, ProgressRisesWithEveryReadAndMatchesTheShifts) {
  attach(DeviceModel::Orvane);
  receive();
  // progress(0) at the start, then one value and one count per read
  ASSERT_EQ(observer.progressValues.size(), observer.counts.size() + 1);
  for (std::size_t i = 0; i < observer.counts.size(); ++i)
    EXPECT_EQ(observer.progressValues[i + 1], int(observer.counts[i] * 100 >> 15));
  EXPECT_TRUE(std::is_sorted(observer.counts.begin(), observer.counts.end()));
  EXPECT_EQ(observer.counts.front(), 4096u);  // the first read takes a full buffer
  // the pass that ends the loop brings nothing and repeats the total
  EXPECT_EQ(observer.counts[observer.counts.size() - 2], 32768u);
}

TEST(ReceiveProgress, WholePercentOfTheModelsImageInUnsigned32BitArithmetic) {
  struct Case {
    std::uint32_t total;
    DeviceModel model;
    int percent;
  } cases[] = {
      {0, DeviceModel::Orvane, 0},          {327, DeviceModel::Orvane, 0},
      {328, DeviceModel::Orvane, 1},        {32767, DeviceModel::Orvane, 99},
      {32768, DeviceModel::Orvane, 100},    {32769, DeviceModel::Orvane, 100},
      {65536, DeviceModel::Orvane, 200},    {16383, DeviceModel::Celvo, 99},
      {16384, DeviceModel::Celvo, 100},     {20000, DeviceModel::Orvane, 61},
      {50'000'000, DeviceModel::Orvane, 21515},  // total * 100 wraps at 2^32
      {32768, DeviceModel::None, 100},      // no model: the Orvane's size
  };
  for (const auto& c : cases) EXPECT_EQ(ReceiveProgress(c.total, c.model), c.percent) << c.total;
}

TEST_F(ReceiveTest, AShortImageIsKeptAndTheLoadRejectsIt) {
  attach(DeviceModel::Orvane, {.shortImage = 20000});
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::Received);
  EXPECT_EQ(ReadFile(output), image.substr(0, 20000));
  ASSERT_TRUE(out.load);
  EXPECT_EQ(out.load->status, LoadStatus::WrongSize);  // "Wrong file!"
  EXPECT_TRUE(ShouldLoad(out.transfer.status));        // so ImageFromDevice is set
  EXPECT_EQ(document->deviceModel(), DeviceModel::None);
  EXPECT_EQ(observer.progressValues.back(), 61);
}

TEST_F(ReceiveTest, AnImageShorterThanOneReadEndsTheWaitOnceTheTimerFallsSilent) {
  attach(DeviceModel::Celvo, {.shortImage = 3000});
  const auto start = clock.now();
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::Received);
  EXPECT_EQ(out.transfer.total, 3000u);
  EXPECT_LT(clock.now() - start, 2s);  // fake time: not the 10 s bound
}

TEST_F(ReceiveTest, AnUnplugMidTransferKeepsWhatArrived) {
  attach(DeviceModel::Orvane, {.unplugAfter = 10000});
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::LinkLost);
  EXPECT_EQ(ReadFile(output), image.substr(0, 10000));
  ASSERT_TRUE(out.load);
  EXPECT_EQ(out.load->status, LoadStatus::WrongSize);
  EXPECT_EQ(observer.messages.back(), DeviceMessage::TransferComplete);
  EXPECT_EQ(observer.hidden, 1);
}

TEST_F(ReceiveTest, APulledOutTimerDuringTheWaitEndsItAtOnce) {
  attach(DeviceModel::Orvane, {.unplugAfter = 0});
  const auto start = clock.now();
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::NoAnswer);
  EXPECT_LT(clock.now() - start, 1s);
}

TEST_F(ReceiveTest, SilenceEndsTheWaitAfterTenSecondsAndKeepsTheShownImage) {
  // A good file is shown; the timer then does not answer.
  const std::string shown = Generated(DeviceModel::Celvo);
  WriteFile(dir / "good.orv", shown);
  ASSERT_EQ(document->load(dir / "good.orv").status, LoadStatus::Loaded);
  attach(DeviceModel::Orvane, {.noAnswer = true});
  const auto start = clock.now();
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::NoAnswer);
  EXPECT_GE(clock.now() - start, 10s);
  EXPECT_LT(clock.now() - start, 11s);
  EXPECT_FALSE(out.load);
  EXPECT_EQ(observer.texts.back(), "The timer did not answer");
  // The buffer was not cleared, so a later Save cannot write zeros.
  EXPECT_EQ(std::string(document->image().begin(), document->image().begin() + shown.size()), shown);
  EXPECT_TRUE(document->holdsImage());
  EXPECT_EQ(ReadFile(output), "");  // no stale bytes remain
  EXPECT_EQ(observer.hidden, 1);
  DeviceHandle h;
  EXPECT_EQ(timer.SI_Open(0, h), SI_SUCCESS);  // the link was closed
}

TEST_F(ReceiveTest, AFailingOpenEndsSilentlyWithoutAFile) {
  attach(DeviceModel::Orvane, {.openFails = true});
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::OpenFailed);
  EXPECT_FALSE(out.load);
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_TRUE(observer.messages.empty());
  EXPECT_TRUE(observer.progressValues.empty());
  EXPECT_EQ(observer.hidden, 0);
  EXPECT_TRUE(timer.writes().empty());
}

TEST_F(ReceiveTest, ModelNoneAtTheStartTakesTheAttachedTimersModel) {
  // A stale received.orv from an earlier receive must not come back.
  WriteFile(output, Generated(DeviceModel::Celvo));
  attach(DeviceModel::Orvane);
  document->setDeviceModel(DeviceModel::None);
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.model, DeviceModel::Orvane);
  EXPECT_EQ(observer.messages[1], DeviceMessage::ReceivingOrvane);
  EXPECT_EQ(ReadFile(output), image);
  EXPECT_EQ(document->deviceModel(), DeviceModel::Orvane);
}

TEST_F(ReceiveTest, AFileThatCannotBeWrittenIsReportedWithTheSystemsReason) {
  attach(DeviceModel::Orvane);
  output = dir / "missing-folder" / "received.orv";
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::FileError);
  EXPECT_NE(out.transfer.error.find("No such file or directory"), std::string::npos);
  ASSERT_TRUE(out.transfer.finalMessage);
  EXPECT_EQ(out.transfer.finalMessage->id, DeviceMessage::ReceivedFileFailed);
  EXPECT_NE(observer.texts.back().find(out.transfer.error), std::string::npos);
  EXPECT_FALSE(out.load);
  EXPECT_EQ(observer.hidden, 1);
  EXPECT_EQ(observer.cleared, 1);
  DeviceHandle h;
  EXPECT_EQ(timer.SI_Open(0, h), SI_SUCCESS);
}

TEST_F(ReceiveTest, AWriteThatFailsHalfWayIsReportedToo) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  attach(DeviceModel::Orvane);
  output = "/dev/full";
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::FileError);
  EXPECT_NE(out.transfer.error.find("No space left on device"), std::string::npos);
  EXPECT_FALSE(out.load);
  EXPECT_EQ(observer.messages.back(), DeviceMessage::ReceivedFileFailed);
  EXPECT_EQ(observer.hidden, 1);
}

TEST_F(ReceiveTest, KeepGoingFalseAbandonsTheReceiveAndClosesTheLink) {
  attach(DeviceModel::Orvane);
  observer.cancelAfterPumps = 3;
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::Cancelled);
  EXPECT_FALSE(out.load);
  EXPECT_EQ(observer.hidden, 1);
  DeviceHandle h;
  EXPECT_EQ(timer.SI_Open(0, h), SI_SUCCESS);
}

}  // namespace
}  // namespace pitdesk::device
