// The block-write exchange against the simulated timer on a fake clock:
// what is sent, in which order, with which waits, and how it ends.
#include "upload/upload_blocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "device/command_frame.h"
#include "device/simulated_timer.h"
#include "session/builder/image_builder.h"

namespace pitdesk::upload {
namespace {

using namespace std::chrono_literals;
using device::SimulatedWrite;

struct Recorder : UploadObserver {
  std::vector<std::uint32_t> written;
  int opened = 0, begins = 0;
  int stopAfterBlocks = -1;
  void linkOpened() override { ++opened; }
  void begun() override { ++begins; }
  void blockWritten(std::uint32_t total) override { written.push_back(total); }
  bool keepGoing() override { return stopAfterBlocks < 0 || int(written.size()) < stopAfterBlocks; }
};

class UploadBlocksTest : public ::testing::Test {
 protected:
  UploadBlocksTest() {
    // The host's image differs from the timer's in every byte that is sent.
    for (std::size_t i = 0; i < 32768; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  }
  UploadResult upload(std::vector<Segment> segments) {
    return UploadBlocks(timer, clock, image, segments, observer);
  }
  std::vector<SimulatedWrite> writes() const { return timer.writes(); }

  device::FakeClock clock;
  device::SimulatedTimer timer{clock, ImageBuilder(DeviceModel::Orvane).bytes()};
  ImageBuffer image{};
  Recorder observer;
};

std::vector<std::uint8_t> Frame(std::uint8_t code, std::uint16_t a1, std::uint16_t a2) {
  const auto f = device::BuildFrame(code, a1, a2);
  return {f.begin(), f.end()};
}

TEST_F(UploadBlocksTest, DriversGoAsTwoSegmentsWithTheirWaits) {
  const auto start = clock.now();
  const UploadResult r = upload({{0x71C0, 8}, {0x7DC0, 1}});
  // 925 ms of fixed waits in all, the last block's 25 ms included.
  EXPECT_EQ(clock.now() - start, 925ms);
  EXPECT_EQ(r.status, UploadStatus::Sent);
  EXPECT_EQ(r.bytesWritten, 576u);
  EXPECT_EQ(r.bytesToWrite, 576u);

  const auto w = writes();
  ASSERT_EQ(w.size(), 1u + 1 + 8 + 1 + 1);
  EXPECT_EQ(w[0].bytes, Frame(device::CmdBegin, 0, 0));
  EXPECT_EQ(w[0].at, 100ms);  // 100 ms after the link opened
  EXPECT_EQ(w[1].bytes, Frame(device::CmdWriteBlocks, 0x71C0, 8));
  EXPECT_EQ(w[1].at - w[0].at, 100ms);
  for (int k = 0; k < 8; ++k) {
    const SimulatedWrite& block = w[2 + k];
    EXPECT_EQ(block.kind, SimulatedWrite::Kind::Block);
    EXPECT_EQ(block.bytes, std::vector<std::uint8_t>(image.begin() + 0x71C0 + 64 * k, image.begin() + 0x71C0 + 64 * (k + 1)));
    EXPECT_EQ(block.at - w[1 + k].at, k == 0 ? 200ms : 25ms);
  }
  EXPECT_EQ(w[10].bytes, Frame(device::CmdWriteBlocks, 0x7DC0, 1));
  EXPECT_EQ(w[10].at - w[9].at, 25ms + 100ms);  // the last block's wait, then between segments
  EXPECT_EQ(w[11].at - w[10].at, 200ms);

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
    const bool sent = i >= 0x73C0 && i < 0x73C0 + 576;
    ASSERT_EQ(static_cast<std::uint8_t>(after[i]), sent ? image[i] : static_cast<std::uint8_t>(before[i])) << i;
  }
  device::DeviceHandle h;
  EXPECT_EQ(timer.SI_Open(0, h), device::SI_SUCCESS);  // the link was closed
}

TEST_F(UploadBlocksTest, ATimerPulledOutMidUploadEndsItAndClosesTheLink) {
  timer.setFaults({.unplugAfter = 3 * 64});
  const UploadResult r = upload({{0x71C0, 8}, {0x7DC0, 1}});
  EXPECT_EQ(r.status, UploadStatus::LinkLost);
  EXPECT_EQ(r.bytesWritten, 3u * 64);
  EXPECT_LT(UploadProgress(r.bytesWritten, r.bytesToWrite), 100);
  EXPECT_EQ(writes().size(), 2u + 3);  // nothing was sent after the failing block
  EXPECT_FALSE(timer.pluggedIn());
}

TEST_F(UploadBlocksTest, NoLinkSendsNothingAndStoppingStopsBetweenBlocks) {
  timer.setFaults({.openFails = true});
  EXPECT_EQ(upload({{0x7D80, 1}}).status, UploadStatus::OpenFailed);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(observer.opened, 0);

  timer.setFaults({});
  observer.stopAfterBlocks = 2;
  EXPECT_EQ(upload({{0x7600, 7}}).status, UploadStatus::Cancelled);
  EXPECT_EQ(writes().size(), 2u + 2);
}

TEST_F(UploadBlocksTest, ASegmentPastTheImageIsRefusedBeforeTheLinkOpens) {
  EXPECT_THROW(upload({{0xFFC0, 0xFFFF}}), std::invalid_argument);
  EXPECT_TRUE(writes().empty());
}

}  // namespace
}  // namespace pitdesk::upload
