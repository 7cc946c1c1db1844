// The block-write exchange against the simulated timer on a fake clock:
// what is sent, in which order, with which waits, and how it ends.
#include "upload/upload_blocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "device/command_frame.h"
#include "device/simulated_timer.h"
#include "session/builder/image_builder.h"
#include "session/layout.h"
#include "upload/logo.h"
#include "upload/name_lists.h"
#include "upload/owner.h"

namespace pitdesk::upload {
namespace {

using namespace std::chrono_literals;
using device::SimulatedWrite;

// An image that differs from the timer's in every byte that is sent, with
// the signature of `model`.
ImageBuffer HostImage(DeviceModel model) {
  ImageBuffer image{};
  // Byte i gets (7·i + 3) cut to 8 bits, so byte 1 is 10 and byte 40 is 27. The pattern repeats
  // every 256 bytes across the first 32768.
  for (std::size_t i = 0; i < 32768; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  // The signature is stored little-endian for an Orvane and big-endian for a Celvo. Any other
  // model, such as None, gets no signature, which makes an image that names no model.
  if (model == DeviceModel::Orvane) WriteWordLE(image, layout::orvane::kSignatureOffset, layout::kSignature);
  if (model == DeviceModel::Celvo) WriteWordBE(image, layout::celvo::kSignatureOffset, layout::kSignature);
  return image;
}

// The observer counts link-open and begin callbacks and keeps every running byte total from
// blockWritten. keepGoing turns false once stopAfterBlocks blocks have been recorded. A negative
// value, the default -1, never stops.
struct Recorder : UploadObserver {
  std::vector<std::uint32_t> written;
  int opened = 0, begins = 0;
  int stopAfterBlocks = -1;
  void linkOpened() override { ++opened; }
  void begun() override { ++begins; }
  void blockWritten(std::uint32_t total) override { written.push_back(total); }
  // With stopAfterBlocks = 2, keepGoing is true after the first block and false after the second,
  // because written.size() then equals 2.
  bool keepGoing() override { return stopAfterBlocks < 0 || int(written.size()) < stopAfterBlocks; }
};

class UploadBlocksTest : public ::testing::Test {
 protected:
  // Each call uses the fixture's one timer, clock, image and observer, so writes and observer
  // counts pile up across calls in one test.
  UploadResult upload(std::vector<Segment> segments) {
    return UploadBlocks(timer, clock, image, segments, observer);
  }
  std::vector<SimulatedWrite> writes() const { return timer.writes(); }

  device::FakeClock clock;
  // The timer starts from a built Orvane image and the host image carries the Orvane signature, so
  // the models match and the upload goes ahead.
  device::SimulatedTimer timer{clock, ImageBuilder(DeviceModel::Orvane).bytes()};
  ImageBuffer image = HostImage(DeviceModel::Orvane);
  Recorder observer;
};

// The frame is copied into a vector so it compares directly with SimulatedWrite::bytes.
std::vector<std::uint8_t> Frame(std::uint8_t code, std::uint16_t a1, std::uint16_t a2) {
  const auto f = device::BuildFrame(code, a1, a2);
  return {f.begin(), f.end()};
}

TEST_F(UploadBlocksTest, DriversGoAsTwoSegmentsWithTheirWaits) {
  const auto start = clock.now();
  // The two segments hold 8 and 1 blocks of 64 bytes, 576 bytes in all. The 925 ms adds up as 100
  // (link open to begin) + 100 (begin to first segment command) + 200 + 7 × 25 (blocks of the
  // first segment) + 25 + 100 (last block's wait, then the next segment) + 200 + 25 (its one block
  // and that block's wait).
  const UploadResult r = upload({{0x71C0, 8}, {0x7DC0, 1}});
  // 925 ms of fixed waits in all, the last block's 25 ms included.
  EXPECT_EQ(clock.now() - start, 925ms);
  EXPECT_EQ(r.status, UploadStatus::Sent);
  EXPECT_EQ(r.bytesWritten, 576u);
  EXPECT_EQ(r.bytesToWrite, 576u);

  const auto w = writes();
  // The expected writes are begin, the first segment command, its 8 blocks, the second segment
  // command and its 1 block.
  ASSERT_EQ(w.size(), 1u + 1 + 8 + 1 + 1);
  EXPECT_EQ(w[0].bytes, Frame(device::CmdBegin, 0, 0));
  EXPECT_EQ(w[0].at, 100ms);  // 100 ms after the link opened
  EXPECT_EQ(w[1].bytes, Frame(device::CmdWriteBlocks, 0x71C0, 8));
  EXPECT_EQ(w[1].at - w[0].at, 100ms);
  for (int k = 0; k < 8; ++k) {
    const SimulatedWrite& block = w[2 + k];
    EXPECT_EQ(block.kind, SimulatedWrite::Kind::Block);
    // Block k is the k-th 64-byte slice of the host image from the segment start.
    EXPECT_EQ(block.bytes, std::vector<std::uint8_t>(image.begin() + 0x71C0 + 64 * k, image.begin() + 0x71C0 + 64 * (k + 1)));
    // w[1 + k] is the write just before block k. For k = 0 that is the segment command, which is
    // followed by a 200 ms wait. Otherwise it is the previous block, followed by 25 ms.
    EXPECT_EQ(block.at - w[1 + k].at, k == 0 ? 200ms : 25ms);
  }
  EXPECT_EQ(w[10].bytes, Frame(device::CmdWriteBlocks, 0x7DC0, 1));
  EXPECT_EQ(w[10].at - w[9].at, 25ms + 100ms);  // the last block's wait, then between segments
  EXPECT_EQ(w[11].at - w[10].at, 200ms);

  // The first total is one block, 64 bytes. Out of 576 that is about 11.1 %, reported as 11.
  EXPECT_EQ(observer.written.front(), 64u);
  EXPECT_EQ(UploadProgress(observer.written.front(), r.bytesToWrite), 11);
  EXPECT_EQ(UploadProgress(observer.written.back(), r.bytesToWrite), 100);
  EXPECT_EQ(observer.opened, 1);
  EXPECT_EQ(observer.begins, 1);
}

TEST_F(UploadBlocksTest, TheTimerTakesTheBlocksIntoItsMemory) {
  const std::string before = timer.memory();
  upload({{0x73C0, 9}});
  const std::string after = timer.memory();
  for (std::size_t i = 0; i < after.size(); ++i) {
    // Nine blocks from 0x73C0 cover 0x240 bytes, ending just before 0x7600. Every byte outside
    // that range must be unchanged.
    const bool sent = i >= 0x73C0 && i < 0x73C0 + 576;
    ASSERT_EQ(static_cast<std::uint8_t>(after[i]), sent ? image[i] : static_cast<std::uint8_t>(before[i])) << i;
  }
  device::DeviceHandle h;
  // A fresh open succeeds only because the upload released the link.
  EXPECT_EQ(timer.SI_Open(0, h), device::SI_SUCCESS);  // the link was closed
}

TEST_F(UploadBlocksTest, ATimerPulledOutMidUploadEndsItAndClosesTheLink) {
  // The timer goes away after 192 bytes. Three blocks land and the fourth write fails.
  timer.setFaults({.unplugAfter = 3 * 64});
  const UploadResult r = upload({{0x71C0, 8}, {0x7DC0, 1}});
  EXPECT_EQ(r.status, UploadStatus::LinkLost);
  EXPECT_EQ(r.bytesWritten, 3u * 64);
  EXPECT_LT(UploadProgress(r.bytesWritten, r.bytesToWrite), 100);
  // Two command frames, begin and the first segment command, plus the three blocks that got
  // through.
  EXPECT_EQ(writes().size(), 2u + 3);  // nothing was sent after the failing block
  EXPECT_FALSE(timer.pluggedIn());
}

TEST_F(UploadBlocksTest, NoLinkSendsNothingAndStoppingStopsBetweenBlocks) {
  // With the open failing, no byte is written and linkOpened is never called.
  timer.setFaults({.openFails = true});
  EXPECT_EQ(upload({{0x7D80, 1}}).status, UploadStatus::OpenFailed);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(observer.opened, 0);

  // The failed upload left observer.written empty, so the stop count starts from zero for the
  // second upload.
  timer.setFaults({});
  observer.stopAfterBlocks = 2;
  EXPECT_EQ(upload({{0x7600, 7}}).status, UploadStatus::Cancelled);
  // Begin, the segment command and 2 of the 7 blocks. keepGoing is asked between blocks, so the
  // other 5 are never sent.
  EXPECT_EQ(writes().size(), 2u + 2);
}

// Every upload of each model to each timer, the swapped ones included:
// only a timer of the image's model is written to, and only inside its
// memory; a refused upload sends nothing at all.
TEST(UploadBlocksModels, OnlyATimerOfTheImagesModelIsWrittenAndOnlyInsideItsMemory) {
  const DeviceModel O = DeviceModel::Orvane, C = DeviceModel::Celvo;
  using Segments = std::vector<Segment>;
  // A logo upload is the one segment given by the model's logo geometry.
  auto logo = [](DeviceModel m) { return Segments{LogoGeometryOf(m)->segment()}; };
  const Segments drivers = SegmentsOf(NameList::Drivers), tracks = SegmentsOf(NameList::Tracks);
  struct Case {
    const char* name;
    DeviceModel timer;
    // When set, the simulated timer answers with this string, which changes the model it reports.
    std::optional<std::string> identification;  // answered instead of the timer's own
    DeviceModel image;
    Segments segments;
    UploadStatus status;
    // The attached model expected in the result. A timer whose identification names no model is
    // expected as None.
    DeviceModel attached;
  };
  const Case cases[] = {
      {"Orvane drivers", O, {}, O, drivers, UploadStatus::Sent, O},
      {"Orvane tracks", O, {}, O, tracks, UploadStatus::Sent, O},
      {"Orvane owner", O, {}, O, {OwnerSegment(O)}, UploadStatus::Sent, O},
      {"Orvane logo", O, {}, O, logo(O), UploadStatus::Sent, O},
      {"Celvo owner", C, {}, C, {OwnerSegment(C)}, UploadStatus::Sent, C},
      {"Celvo logo", C, {}, C, logo(C), UploadStatus::Sent, C},
      // Received from an Orvane, then a Celvo on the cable.
      {"Orvane drivers to a Celvo", C, {}, O, drivers, UploadStatus::WrongTimer, C},
      {"Orvane tracks to a Celvo", C, {}, O, tracks, UploadStatus::WrongTimer, C},
      {"Orvane owner to a Celvo", C, {}, O, {OwnerSegment(O)}, UploadStatus::WrongTimer, C},
      {"Orvane logo to a Celvo", C, {}, O, logo(O), UploadStatus::WrongTimer, C},
      // A Celvo file opened with the Orvane still attached.
      {"Celvo logo to an Orvane", O, {}, C, logo(C), UploadStatus::WrongTimer, O},
      {"Celvo owner to an Orvane", O, {}, C, {OwnerSegment(C)}, UploadStatus::WrongTimer, O},
      {"a timer naming no model", O, "9003", O, {OwnerSegment(O)}, UploadStatus::WrongTimer, DeviceModel::None},
      {"an image naming no model", O, {}, DeviceModel::None, {OwnerSegment(O)}, UploadStatus::WrongTimer, O},
      // The last line of defence, whatever the caller computed.
      {"Orvane blocks past a Celvo's memory", C, {}, C, drivers, UploadStatus::OutsideMemory, C},
      {"a segment past any memory", O, {}, O, {{0xFFC0, 0xFFFF}}, UploadStatus::OutsideMemory, O},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device::FakeClock clock;
    device::SimulatedTimer timer(clock, ImageBuilder(c.timer).bytes());
    // Only the identification fault is set, so the timer otherwise behaves normally.
    if (c.identification) timer.setFaults({.identification = c.identification});
    const std::string before = timer.memory();
    const ImageBuffer image = HostImage(c.image);
    // A plain observer has default callbacks and, going by the Sent cases, lets the upload run to
    // its end.
    UploadObserver quiet;
    const UploadResult r = UploadBlocks(timer, clock, image, c.segments, quiet);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.attached, c.attached);
    EXPECT_EQ(r.imageModel, c.image);

    const std::string after = timer.memory();
    // The memory size follows the timer's model, so an Orvane image can never grow a Celvo's
    // memory.
    ASSERT_EQ(after.size(), MemorySize(c.timer));
    // Every outcome other than Sent must leave no trace: no writes, unchanged memory, zero bytes
    // counted, and an end message for the user.
    if (r.status != UploadStatus::Sent) {
      EXPECT_TRUE(timer.writes().empty());
      EXPECT_EQ(after, before);
      EXPECT_EQ(r.bytesWritten, 0u);
      EXPECT_TRUE(EndMessage(r).has_value());
      continue;
    }
    EXPECT_FALSE(EndMessage(r).has_value());
    for (std::size_t i = 0; i < after.size(); ++i) {
      bool sent = false;
      // A byte counts as sent when it falls inside any of the case's segments.
      for (const Segment& s : c.segments) sent = sent || (i >= s.start && i < s.start + s.bytes());
      ASSERT_EQ(static_cast<std::uint8_t>(after[i]), sent ? image[i] : static_cast<std::uint8_t>(before[i])) << i;
    }
  }
}

TEST(UploadBlocksModels, TheRefusalNamesBothModels) {
  // The result is built by hand, so only EndMessage's wording is tested, including the article
  // chosen for each model.
  const auto refusal = [](DeviceModel attached, DeviceModel image) {
    UploadResult r;
    r.status = UploadStatus::WrongTimer;
    r.attached = attached;
    r.imageModel = image;
    return EndMessage(r)->englishText();
  };
  EXPECT_EQ(refusal(DeviceModel::Celvo, DeviceModel::Orvane),
            "The attached timer is a Celvo; this session file is from an Orvane. Receive from the Celvo first.");
  EXPECT_EQ(refusal(DeviceModel::Orvane, DeviceModel::Celvo),
            "The attached timer is an Orvane; this session file is from a Celvo. Receive from the Orvane first.");
}

}  // namespace
}  // namespace pitdesk::upload
