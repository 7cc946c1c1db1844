// One receive at the timers' real pace, on real time: the simulated timer
// streams at 921600 baud and the receive waits for real silence.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../session/temp_dir.h"
#include "device/receive.h"
#include "device/simulated_image.h"
#include "device/simulated_timer.h"
#include "device_test_support.h"
#include "session/document.h"

namespace pitdesk::device {
namespace {

TEST(ReceivePacing, AWholeOrvaneImageArrivesIntactOnRealTime) {
  testing_support::TempDir dir;
  RealClock clock;
  const std::string image = DefaultSimulatedImage();
  SimulatedTimer timer(clock, image);
  TimerDocument document;
  document.setDeviceModel(DeviceModel::Orvane);
  testing::RecordingObserver observer;
  const ReceiveOutcome out = ReceiveAndLoad(timer, clock, document, dir / "received.orv", observer);
  EXPECT_EQ(out.transfer.status, ReceiveStatus::Received);
  EXPECT_EQ(testing_support::ReadFile(dir / "received.orv"), image);
  ASSERT_TRUE(out.load);
  EXPECT_EQ(out.load->status, LoadStatus::Loaded);
  EXPECT_EQ(observer.progressValues.back(), 100);
  EXPECT_EQ(observer.counts.back(), 32768u);
}

}  // namespace
}  // namespace pitdesk::device

namespace pitdesk::device {
namespace {

// The way the window runs it: the receive on a worker thread, the timer
// pulled out from another thread through the "Simulated timer" menu.
TEST(ReceivePacing, ATimerPulledOutWhileAWorkerReceivesEndsTheReadLoop) {
  testing_support::TempDir dir;
  RealClock clock;
  SimulatedTimer timer(clock, DefaultSimulatedImage());
  testing::RecordingObserver observer;
  ReceiveResult result;
  std::thread worker([&] {
    result = ReceiveImage(timer, clock, {DeviceModel::Orvane, dir / "received.orv"}, observer);
  });
  // Pull it out as soon as the image was asked for.
  for (;;) {
    const auto writes = timer.writes();
    if (writes.size() == 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  timer.pullOut();
  worker.join();
  EXPECT_TRUE(result.status == ReceiveStatus::LinkLost || result.status == ReceiveStatus::NoAnswer);
  EXPECT_LT(result.total, 32768u);
  EXPECT_FALSE(std::filesystem::exists(dir / "received.orv"));
  if (result.total > 0) {
    EXPECT_EQ(std::filesystem::file_size(*result.partialFile), result.total);
  }
  EXPECT_EQ(observer.hidden, 1);
}

}  // namespace
}  // namespace pitdesk::device
