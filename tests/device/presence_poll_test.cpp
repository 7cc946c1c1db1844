/*
 * Drives PresencePoll tick by tick against a SimulatedTimer on a FakeClock and checks what each
 * tick reports: an attach or a removal, the model, the clock-set result and the message to show.
 * Plugging, pulling, swapping images and faults are all changed on the timer between ticks,
 * because the poll only compares what it finds at one tick with what it found at the last. The
 * poll and the tests share one ExchangeLock, so a test can hold the link itself and see the clock
 * set step aside. Frames the poll sends are read back from the timer's write record.
 */
#include "device/presence_poll.h"

#include <gtest/gtest.h>

#include "device/command_frame.h"
#include "device/simulated_timer.h"
#include "device_test_support.h"
#include "session/builder/image_builder.h"

namespace pitdesk::device {
namespace {

using testing::Hex;

std::string Image(DeviceModel m) { return ImageBuilder(m).bytes(); }

class PresencePollTest : public ::testing::Test {
 protected:
  FakeClock clock;
  // The timer starts unplugged with an Orvane image, so ticks report nothing until a test calls
  // plugIn.
  SimulatedTimer timer{clock, Image(DeviceModel::Orvane), /*pluggedIn=*/false};
  ExchangeLock lock;
  PresencePoll poll{timer, clock, lock};
  // Only an Attached outcome writes this model, so a removal leaves the last attached model here,
  // as the test of pulling out checks.
  DeviceModel model = DeviceModel::None;  // the document's DeviceModel

  // One tick, applied the way the window applies it.
  PollOutcome tick() {
    PollOutcome o = poll.tick();
    if (o.change == PollChange::Attached) model = o.model;
    return o;
  }
  // Counts every write the timer has recorded since it was built, which is how the tests see that
  // a later tick sent nothing more.
  std::size_t frames() const { return timer.writes().size(); }
};

TEST_F(PresencePollTest, PluggingInAnOrvaneSetsItsClockOnceAndSaysItIsReady) {
  EXPECT_EQ(tick().change, PollChange::None);  // nothing attached yet
  timer.plugIn();
  const PollOutcome o = tick();
  EXPECT_EQ(o.change, PollChange::Attached);
  EXPECT_EQ(o.model, DeviceModel::Orvane);
  EXPECT_EQ(o.clockSet, ClockSetResult::Set);
  ASSERT_TRUE(o.message);
  EXPECT_EQ(o.message->englishText(), "Your <B>TRENVIK</B> Orvane is plugged in and ready to use");
  EXPECT_EQ(o.message->picture, 63);
  EXPECT_EQ(o.message->seconds, 4);
  EXPECT_TRUE(poll.timerHandled());
  const auto writes = timer.writes();
  // An attach whose clock set succeeds sends exactly two frames, compared byte for byte as they
  // were written.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(Hex(writes[0].bytes), "78 87 15 EA 07 D6 0E 03");
  EXPECT_EQ(Hex(writes[1].bytes), "78 87 14 EB 00 0D 1E 2D");

  // While the same timer stays plugged in, further ticks report no change and send no frame.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tick().change, PollChange::None);
  EXPECT_EQ(frames(), 2u);
}

TEST_F(PresencePollTest, PullingItOutRunsTheRemovalStepsOnce) {
  timer.plugIn();
  tick();
  timer.pullOut();
  const PollOutcome o = tick();
  EXPECT_EQ(o.change, PollChange::Removed);
  ASSERT_TRUE(o.message);
  EXPECT_EQ(o.message->englishText(), "The <B>TRENVIK</B> Orvane is unplugged!");
  EXPECT_EQ(o.message->picture, 76);
  EXPECT_EQ(o.message->seconds, 3);
  EXPECT_FALSE(poll.timerHandled());
  EXPECT_EQ(model, DeviceModel::Orvane);  // the poll never resets the model
  EXPECT_EQ(tick().change, PollChange::None);
}

TEST_F(PresencePollTest, ACelvoIsHandledWithItsFixedEnglishTexts) {
  timer.setImage(Image(DeviceModel::Celvo));
  timer.plugIn();
  const PollOutcome in = tick();
  EXPECT_EQ(in.model, DeviceModel::Celvo);
  EXPECT_EQ(in.message->englishText(), "Your <B>TRENVIK</B> Celvo is plugged in and ready to use");
  EXPECT_FALSE(in.message->localizable);
  timer.pullOut();
  const PollOutcome out = tick();
  EXPECT_EQ(out.message->englishText(), "The <B>TRENVIK</B> Celvo is unplugged!");
  EXPECT_FALSE(out.message->localizable);
}

TEST_F(PresencePollTest, AnOrvaneReplacedByACelvoBetweenTicksGoesUnnoticed) {
  timer.plugIn();
  tick();
  timer.pullOut();
  timer.setImage(Image(DeviceModel::Celvo));
  timer.plugIn();
  // The poll finds a timer present at both ticks, so the swap reads as no change: the Celvo is
  // neither identified nor clocked and the timer stays handled.
  EXPECT_EQ(tick().change, PollChange::None);
  EXPECT_EQ(model, DeviceModel::Orvane);
  EXPECT_EQ(frames(), 2u);  // the Celvo's clock is not set
  EXPECT_TRUE(poll.timerHandled());
}

TEST_F(PresencePollTest, TheUnpluggedMessageNamesTheTimerThatWasAttached) {
  // Whatever was loaded meanwhile (a Celvo file, a rejected one), the timer
  // on the cable was an Orvane.
  for (DeviceModel loaded : {DeviceModel::Celvo, DeviceModel::None}) {
    timer.plugIn();
    tick();
    // Only the fixture's model changes between the ticks; the removal still names the Orvane, so
    // the poll keeps its own record of what was attached.
    model = loaded;
    timer.pullOut();
    const PollOutcome out = tick();
    EXPECT_EQ(out.message->id, DeviceMessage::OrvaneUnplugged);
    EXPECT_EQ(out.model, DeviceModel::Orvane);
  }
}

TEST_F(PresencePollTest, UnknownIdentificationCountsAsNoTimer) {
  // An identification the poll does not know makes the timer count as absent: no attach, no
  // message and no frame.
  timer.setFaults({.identification = "9003"});
  timer.plugIn();
  EXPECT_EQ(tick().change, PollChange::None);  // nothing shown at all
  EXPECT_EQ(frames(), 0u);

  timer.setFaults({});
  EXPECT_EQ(tick().change, PollChange::Attached);
  timer.setFaults({.identification = "9003"});
  // Turning the identification unknown under a handled timer reads as a removal, the same as a
  // pull-out.
  EXPECT_EQ(tick().change, PollChange::Removed);
  timer.setFaults({.identification = ""});  // an empty text is no better
  EXPECT_EQ(tick().change, PollChange::None);
}

TEST_F(PresencePollTest, AFailingCountQueryRemovesButZeroDevicesChangesNothing) {
  timer.plugIn();
  tick();
  // While the count reports zero devices the pull-out goes unseen and the timer stays handled; the
  // removal comes only once the fault is cleared and the pulled-out timer fails the count query
  // outright.
  timer.setFaults({.reportsZeroDevices = true});
  timer.pullOut();
  EXPECT_EQ(tick().change, PollChange::None);
  EXPECT_TRUE(poll.timerHandled());
  timer.setFaults({});
  EXPECT_EQ(tick().change, PollChange::Removed);
}

TEST_F(PresencePollTest, TheTimerIsReadyEvenWhenItsClockCouldNotBeSet) {
  // With the open failing no frame goes out, yet the attach, its ready message and the handled
  // state still come.
  timer.setFaults({.openFails = true});
  timer.plugIn();
  const PollOutcome o = tick();
  EXPECT_EQ(o.change, PollChange::Attached);
  EXPECT_EQ(o.clockSet, ClockSetResult::OpenFailed);
  EXPECT_EQ(o.message->id, DeviceMessage::OrvaneReady);
  EXPECT_TRUE(poll.timerHandled());
  EXPECT_EQ(frames(), 0u);
}

TEST_F(PresencePollTest, TheClockSetLeavesALinkThatAnotherExchangeHoldsAlone) {
  // The test holds the shared lock as another exchange would; the clock set then reports LinkBusy,
  // sends nothing and leaves the lock held.
  auto guard = lock.tryAcquire();
  ASSERT_TRUE(guard);
  timer.plugIn();
  const PollOutcome o = tick();
  EXPECT_EQ(o.change, PollChange::Attached);
  EXPECT_EQ(o.clockSet, ClockSetResult::LinkBusy);
  EXPECT_EQ(frames(), 0u);
  EXPECT_TRUE(lock.busy());
}

TEST(ExchangeLock, OneExchangeAtATime) {
  ExchangeLock lock;
  {
    // tryAcquire gives an optional guard; while any guard lives a second try is refused.
    auto first = lock.tryAcquire();
    ASSERT_TRUE(first);
    EXPECT_TRUE(lock.busy());
    EXPECT_FALSE(lock.tryAcquire());
    // Moving the guard out and resetting the empty optional keeps the lock held until the moved-to
    // guard leaves its scope.
    auto moved = std::move(*first);  // a guard may travel to a worker
    first.reset();
    EXPECT_TRUE(lock.busy());
  }
  // The last guard's end frees the lock, so a new try succeeds again.
  EXPECT_FALSE(lock.busy());
  EXPECT_TRUE(lock.tryAcquire());
}

}  // namespace
}  // namespace pitdesk::device
