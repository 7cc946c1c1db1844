// One receive at the timers' real pace, on real time: the simulated timer
// streams at 921600 baud and the receive waits for real silence.
#include <gtest/gtest.h>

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
