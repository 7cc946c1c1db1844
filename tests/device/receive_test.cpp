/*
 * Runs ReceiveAndLoad and its helpers against a SimulatedTimer on a FakeClock, so read timeouts
 * and the ten-second wait pass without real waiting. The fixture's attach puts a seeded generated
 * image and a set of faults into the timer and sets the document's model as a poll would; receive
 * then writes to an output path under a temporary directory and loads the result into the
 * document. Each test checks the transfer's status and total, what is left on disk, the frames the
 * timer recorded and the calls a RecordingObserver saw. A transfer that ends short of a whole
 * image is checked to leave the output untouched and keep what arrived in a partial file with a
 * log.
 */
#include "device/receive.h"

#include <gtest/gtest.h>

#include <chrono>

#include <sys/resource.h>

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

// A fixed seed makes each model's generated image the same on every run, so files can be compared
// byte for byte with the image.
std::string Generated(DeviceModel m) {
  GeneratorOptions o;
  o.seed = 7;
  return m == DeviceModel::Celvo ? GenerateCelvoImage(o) : GenerateOrvaneImage(o);
}

class ReceiveTest : public ::testing::Test {
 protected:
  // Image and faults are replaced together, so faults from one case of a loop never carry into the
  // next.
  void attach(DeviceModel m, SimulatedFaults faults = {}) {
    image = Generated(m);
    timer.setImage(image);
    timer.setFaults(faults);
    document->setDeviceModel(m);  // as the poll left it
  }
  // Reads the document through the pointer each time, and the output member as it stands, so a
  // test may change output before calling this.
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
  // A leading byte adds one to the total and is still a whole image: 32769 bytes for an Orvane,
  // 16385 for a Celvo.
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
    // Reset per case so the counts of opened, hidden and cleared calls checked below cover this
    // receive only.
    observer = {};
    const ReceiveOutcome out = receive();
    EXPECT_EQ(out.transfer.status, ReceiveStatus::Received);
    EXPECT_EQ(out.transfer.total, c.expectedTotal);
    const std::string file = ReadFile(output);
    ASSERT_EQ(file.size(), c.expectedTotal);
    // The image is compared with the file's tail, so with a leading byte the one extra byte at the
    // front is skipped over.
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
    // Each received pair holds the running total and the model's full size, even when the total
    // passes it by the leading byte.
    const std::uint32_t modelSize = c.model == DeviceModel::Celvo ? 16384 : 32768;
    EXPECT_EQ(observer.received.back(), std::make_pair(std::uint32_t(c.expectedTotal), modelSize));
    EXPECT_EQ(observer.opened, 1);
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
  // Recorded times come from the fake clock, so the gap between the two frames is exactly 100 ms.
  EXPECT_EQ(writes[1].at - writes[0].at, 100ms);
}

TEST_F(ReceiveTest, ProgressRisesWithEveryReadAndMatchesTheShifts) {
  attach(DeviceModel::Orvane);
  receive();
  // progress(0) at the start, then one value and one count per read
  ASSERT_EQ(observer.progressValues.size(), observer.counts.size() + 1);
  ASSERT_EQ(observer.received.size(), observer.counts.size());
  for (std::size_t i = 0; i < observer.counts.size(); ++i) {
    // The Orvane's 32768 bytes are 2^15, so a percent is the count times 100 shifted right by 15:
    // a first read of 4096 gives 409600 >> 15 = 12.
    EXPECT_EQ(observer.progressValues[i + 1], int(observer.counts[i] * 100 >> 15));
    // the same as a count: the total of the image size the shift stands for
    EXPECT_EQ(observer.received[i], std::make_pair(observer.counts[i], 32768u));
  }
  // Counts never fall; the last but one is already the full 32768 because the final read brings
  // nothing.
  EXPECT_TRUE(std::is_sorted(observer.counts.begin(), observer.counts.end()));
  EXPECT_EQ(observer.counts.front(), 4096u);  // the first read takes a full buffer
  // the pass that ends the loop brings nothing and repeats the total
  EXPECT_EQ(observer.counts[observer.counts.size() - 2], 32768u);
}

// Percent is the total times 100 divided by the model's size and truncated: for an Orvane 327 *
// 100 = 32700 stays under 32768 and gives 0, 328 * 100 = 32800 gives 1, and 20000 gives 2000000 /
// 32768 = 61. Totals past the size go above 100, and 50,000,000 * 100 wraps in 32 bits to
// 705,032,704, which divided by 32768 gives 21515.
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

struct CutOffCase {
  // The fault text is parsed as the command-line option parses it; trailing bytes push the total
  // past the size, which makes the status Overlong instead of Received.
  const char* fault;  // as --sim-fault names it
  DeviceModel model;
  ReceiveStatus status;
  std::size_t arrived;
  std::string message;  // up to the file names
};

// A transfer that ends any other way than with a whole image never touches
// the output: what arrived is kept beside it with a log, and said.
TEST_F(ReceiveTest, ATransferCutOffLeavesTheOutputAndKeepsWhatArrived) {
  const CutOffCase cases[] = {
      {"unplug:16384", DeviceModel::Orvane, ReceiveStatus::LinkLost, 16384,
       "The timer was pulled out during the transfer: 16,384 of 32,768 bytes arrived."},
      {"stop:20000", DeviceModel::Orvane, ReceiveStatus::StoppedEarly, 20000,
       "The timer stopped sending before its image was whole: 20,000 of 32,768 bytes arrived."},
      {"stop:3000", DeviceModel::Celvo, ReceiveStatus::StoppedEarly, 3000,  // shorter than one read
       "The timer stopped sending before its image was whole: 3,000 of 16,384 bytes arrived."},
      {"trailing:100", DeviceModel::Orvane, ReceiveStatus::Overlong, 32868,
       "The timer sent more than an image: 32,868 of 32,768 bytes arrived."},
      {"trailing:1", DeviceModel::Celvo, ReceiveStatus::Overlong, 16385,
       "The timer sent more than an image: 16,385 of 16,384 bytes arrived."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const auto faults = ParseSimulatedFault(c.fault);
    ASSERT_TRUE(faults);
    TempDir place;
    // A fresh directory per case keeps earlier cases' partial files out of the parent-path and
    // file-name checks.
    output = place / "received.orv";
    WriteFile(output, "the previous receive");
    clock.advance(1s);  // a new second: a partial file name of its own
    // Plugging in again is needed because the unplug case pulls the timer out and the next case
    // would find no timer.
    timer.plugIn();  // the case before may have pulled it out
    attach(c.model, *faults);
    observer = {};
    const auto start = clock.now();
    const ReceiveOutcome out = receive();
    EXPECT_LT(clock.now() - start, 5s);  // fake time: not the 10 s bound
    EXPECT_EQ(out.transfer.status, c.status);
    EXPECT_EQ(out.transfer.total, c.arrived);
    EXPECT_EQ(ReadFile(output), "the previous receive");
    ASSERT_TRUE(out.transfer.partialFile && out.transfer.logFile);
    EXPECT_EQ(out.transfer.partialFile->parent_path(), place.path());
    EXPECT_EQ(out.transfer.partialFile->filename().string().rfind("received-partial-2006", 0), 0u);
    std::string sent = image;
    // The simulated trailing bytes are 0xA5, so the expected partial file is the image followed by
    // that many of them, cut at what arrived.
    if (faults->trailingBytes) sent.append(*faults->trailingBytes, '\xA5');
    EXPECT_EQ(ReadFile(*out.transfer.partialFile), sent.substr(0, c.arrived));
    const std::string log = ReadFile(*out.transfer.logFile);
    EXPECT_NE(log.find(" sent 78 87 01 FE 00 00 00 00\n"), std::string::npos) << log;
    // A read takes at most 4096 bytes, so the log's first read line shows the smaller of that and
    // what arrived: 3000 for stop:3000, 4096 otherwise.
    EXPECT_NE(log.find(" read " + std::to_string(std::min<std::size_t>(c.arrived, 4096)) + " bytes\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" close\n"), std::string::npos) << log;
    // The last shown text is the case's message followed by the full paths of the partial file and
    // the log.
    EXPECT_EQ(observer.texts.back(), c.message + " They are kept in " + out.transfer.partialFile->string() +
                                         ", with a log in " + out.transfer.logFile->string());
    EXPECT_NE(observer.messages.back(), DeviceMessage::TransferComplete);
    EXPECT_EQ(observer.hidden, 1);
    // The window shows the partial file under its own name, never as the
    // timer's image: here the load rejects it.
    EXPECT_EQ(FileToLoad(out.transfer, output), out.transfer.partialFile);
    ASSERT_TRUE(out.load);
    EXPECT_TRUE(IsWrongFile(out.load->status));
    EXPECT_FALSE(document->holdsImage());
  }
}

TEST_F(ReceiveTest, ALeadingByteIsAWholeImageButATrailingOneIsNot) {
  attach(DeviceModel::Orvane, {.leadingByte = 0x00});
  EXPECT_EQ(receive().transfer.status, ReceiveStatus::Received);
  // A single byte too many at the end is already Overlong, where a single byte at the front is
  // dropped and the rest counts as whole.
  attach(DeviceModel::Orvane, {.trailingBytes = 1});
  EXPECT_EQ(receive().transfer.status, ReceiveStatus::Overlong);
}

TEST_F(ReceiveTest, APulledOutTimerDuringTheWaitEndsItAtOnce) {
  // unplugAfter = 0 pulls the timer out at once, so the wait ends as NoAnswer within a second
  // instead of running toward ten.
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
  WriteFile(output, "the previous receive");
  const auto start = clock.now();
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.status, ReceiveStatus::NoAnswer);
  // The receive gives up between 10 s and 11 s after it began, measured on the fake clock.
  EXPECT_GE(clock.now() - start, 10s);
  EXPECT_LT(clock.now() - start, 11s);
  // No answer means nothing is loaded, so the Celvo file shown before keeps its bytes, the output
  // keeps its old contents and no partial file is made.
  EXPECT_FALSE(out.load);
  EXPECT_EQ(observer.texts.back(), "The timer did not answer");
  // The buffer was not cleared, so a later Save cannot write zeros.
  EXPECT_EQ(std::string(document->image().begin(), document->image().begin() + shown.size()), shown);
  EXPECT_TRUE(document->holdsImage());
  EXPECT_EQ(ReadFile(output), "the previous receive");
  EXPECT_FALSE(out.transfer.partialFile);  // nothing arrived, nothing to keep
  EXPECT_EQ(observer.hidden, 1);
  DeviceHandle h;
  EXPECT_EQ(timer.SI_Open(0, h), SI_SUCCESS);  // the link was closed
}

TEST_F(ReceiveTest, AFailingOpenEndsSilentlyWithoutAFile) {
  attach(DeviceModel::Orvane, {.openFails = true});
  const ReceiveOutcome out = receive();
  // A failed open returns before any frame, message or progress, and the observer's progress
  // display is neither opened nor hidden.
  EXPECT_EQ(out.transfer.status, ReceiveStatus::OpenFailed);
  EXPECT_FALSE(out.load);
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_TRUE(observer.messages.empty());
  EXPECT_TRUE(observer.progressValues.empty());
  EXPECT_EQ(observer.opened, 0);
  EXPECT_EQ(observer.hidden, 0);
  EXPECT_TRUE(timer.writes().empty());
}

TEST_F(ReceiveTest, ModelNoneAtTheStartTakesTheAttachedTimersModel) {
  // A stale received.orv from an earlier receive must not come back.
  WriteFile(output, Generated(DeviceModel::Celvo));
  attach(DeviceModel::Orvane);
  // The model is cleared after attach, so only the timer's own identification can choose Orvane,
  // and the stale Celvo file must be replaced by the Orvane image.
  document->setDeviceModel(DeviceModel::None);
  const ReceiveOutcome out = receive();
  EXPECT_EQ(out.transfer.model, DeviceModel::Orvane);
  EXPECT_EQ(observer.messages[1], DeviceMessage::ReceivingOrvane);
  EXPECT_EQ(ReadFile(output), image);
  EXPECT_EQ(document->deviceModel(), DeviceModel::Orvane);
}

// The timer on the cable decides, asked right before the transfer: neither
// the open file's model nor a poll's last word.
TEST_F(ReceiveTest, TheAttachedTimersIdentificationDecidesTheModel) {
  for (const auto& [attached, other] : {std::pair{DeviceModel::Orvane, DeviceModel::Celvo},
                                        std::pair{DeviceModel::Celvo, DeviceModel::Orvane}}) {
    SCOPED_TRACE(std::string(ModelName(attached)));
    attach(attached);
    // Each model is tried with the other one set on the document; the transfer's model and the
    // document's model both follow the timer.
    document->setDeviceModel(other);  // a file of the other model is open
    const ReceiveOutcome out = receive();
    EXPECT_EQ(out.transfer.status, ReceiveStatus::Received);
    EXPECT_EQ(out.transfer.model, attached);
    EXPECT_FALSE(out.transfer.partialFile);
    EXPECT_EQ(ReadFile(output), image);
    EXPECT_EQ(document->deviceModel(), attached);
  }
}

TEST_F(ReceiveTest, AFileThatCannotBeWrittenIsReportedWithTheSystemsReason) {
  attach(DeviceModel::Orvane);
  // The folder does not exist, so writing the output fails, and the system's reason appears in the
  // transfer's error and in the last shown text.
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

TEST_F(ReceiveTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
  WriteFile(output, "the previous receive");
  attach(DeviceModel::Orvane);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // A 16384-byte file limit lets only half the 32768-byte image be written before the write fails
  // with "File too large".
  small.rlim_cur = 16384;  // as `ulimit -f 16`
  ::setrlimit(RLIMIT_FSIZE, &small);
  const ReceiveOutcome out = receive();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(out.transfer.status, ReceiveStatus::FileError);
  EXPECT_NE(out.transfer.error.find("File too large"), std::string::npos);
  EXPECT_FALSE(out.load);
  EXPECT_EQ(observer.messages.back(), DeviceMessage::ReceivedFileFailed);
  EXPECT_EQ(observer.hidden, 1);
  EXPECT_EQ(ReadFile(output), "the previous receive");
  // The directory then holds a single entry, the old output, so the half-written file is not left
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(ReceiveTest, KeepGoingFalseAbandonsTheReceiveAndClosesTheLink) {
  attach(DeviceModel::Orvane);
  // The observer is set to stop the receive after three pumps, which ends it as Cancelled with no
  // load and its link closed.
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
