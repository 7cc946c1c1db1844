/*
 * Checks the eight-byte command frames: BuildFrame and ParseFrame must agree on each case,
 * ParseFrame must reject a short frame, a broken complement or a wrong first byte, and
 * DateFrameContent and TimeFrameContent must split a LocalDateTime into frame arguments.
 * SetTimerClock is then run against a SimulatedTimer on a FakeClock. Its recorded writes must show
 * the date frame first and the time frame 100 ms later. When the open fails, it must stop with no
 * writes at all.
 */
#include "device/command_frame.h"

#include <gtest/gtest.h>

#include <chrono>

#include "device/clock_set.h"
#include "device/simulated_timer.h"
#include "device_test_support.h"
#include "session/builder/image_builder.h"

namespace pitdesk::device {
namespace {

using testing::Hex;
using namespace std::chrono_literals;

// One input triple and the frame it must give, written as Hex prints it: uppercase byte pairs
// joined by single spaces.
struct FrameCase {
  std::uint8_t code;
  std::uint16_t argument1, argument2;
  const char* bytes;
};

TEST(CommandFrame, BuildsEightBytesWithComplementAndHighByteFirst) {
  // Worked case: CmdWriteBlocks with 0x7D80 and 1 gives 78 87, the code 0E, its complement F1
  // (0x0E + 0xF1 = 0xFF), then 7D 80 and 00 01, each argument high byte first; the all-0xFF case
  // shows a complement of 00.
  const FrameCase cases[] = {
      {CmdBegin, 0, 0, "78 87 00 FF 00 00 00 00"},
      {CmdReadImage, 0, 0, "78 87 01 FE 00 00 00 00"},
      {CmdWriteBlocks, 0x7D80, 1, "78 87 0E F1 7D 80 00 01"},
      {CmdWriteBlocks, 0x73C0, 9, "78 87 0E F1 73 C0 00 09"},
      {CmdSetDate, 2006, 14 * 256 + 3, "78 87 15 EA 07 D6 0E 03"},
      {CmdSetTime, 13, 30 * 256 + 45, "78 87 14 EB 00 0D 1E 2D"},
      {0xFF, 0xFFFF, 0xFFFF, "78 87 FF 00 FF FF FF FF"},
  };
  for (const auto& c : cases) {
    const CommandFrame frame = BuildFrame(c.code, c.argument1, c.argument2);
    EXPECT_EQ(Hex(frame), c.bytes) << int(c.code);
    // Parsing the built bytes must give back the same triple, so every case checks both
    // directions.
    const auto parsed = ParseFrame(frame);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (FrameContent{c.code, c.argument1, c.argument2}));
  }
}

TEST(CommandFrame, ParseRejectsWhatIsNoFrame) {
  CommandFrame frame = BuildFrame(CmdReadImage, 0, 0);
  // Seven bytes are one short of a frame; each later check breaks exactly one thing, which is why
  // the frame is rebuilt before the first byte is altered.
  EXPECT_FALSE(ParseFrame(std::span(frame).first(7)));
  frame[3] = 0xFF;  // complement broken
  EXPECT_FALSE(ParseFrame(frame));
  frame = BuildFrame(CmdReadImage, 0, 0);
  frame[0] = 0x87;
  EXPECT_FALSE(ParseFrame(frame));
}

struct DateTimeCase {
  LocalDateTime when;
  const char* dateFrame;
  const char* timeFrame;
};

TEST(CommandFrame, DateAndTimeFramesOfTheClockSet) {
  // The date frame carries the year in argument1 and day*256 + month in argument2 (2006-03-14
  // gives 07 D6 0E 03); the time frame carries the hour, then seconds*256 + minutes (13:45:30
  // gives 00 0D 1E 2D).
  const DateTimeCase cases[] = {
      {{2006, 3, 14, 13, 45, 30}, "78 87 15 EA 07 D6 0E 03", "78 87 14 EB 00 0D 1E 2D"},
      // midnight is hour 0
      {{2024, 12, 31, 0, 0, 0}, "78 87 15 EA 07 E8 1F 0C", "78 87 14 EB 00 00 00 00"},
      // seconds in byte 6, minutes in byte 7
      {{1999, 1, 1, 23, 59, 7}, "78 87 15 EA 07 CF 01 01", "78 87 14 EB 00 17 07 3B"},
  };
  for (const auto& c : cases) {
    const FrameContent d = DateFrameContent(c.when);
    const FrameContent t = TimeFrameContent(c.when);
    EXPECT_EQ(Hex(BuildFrame(d.code, d.argument1, d.argument2)), c.dateFrame);
    EXPECT_EQ(Hex(BuildFrame(t.code, t.argument1, t.argument2)), c.timeFrame);
  }
}

std::string OrvaneImage() { return ImageBuilder(DeviceModel::Orvane).bytes(); }

TEST(ClockSet, SendsTheDateThenAfter100msTheTimeReadAtThatMoment) {
  FakeClock clock({2006, 3, 14, 13, 45, 29});
  // The date frame goes out at 29.950 s and the time frame 100 ms later at 30.050 s, so the
  // expected time frame reads 30 seconds (1E), not 29.
  clock.advance(950ms);  // the time frame falls into the next second
  SimulatedTimer timer(clock, OrvaneImage());
  EXPECT_EQ(SetTimerClock(timer, clock), ClockSetResult::Set);

  const auto writes = timer.writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(Hex(writes[0].bytes), "78 87 15 EA 07 D6 0E 03");
  EXPECT_EQ(Hex(writes[1].bytes), "78 87 14 EB 00 0D 1E 2D");
  // Both timestamps come from the FakeClock, so the gap must be exactly 100 ms.
  EXPECT_EQ(writes[1].at - writes[0].at, 100ms);
  // The link was closed again: it opens anew.
  DeviceHandle h;
  EXPECT_EQ(timer.SI_Open(0, h), SI_SUCCESS);
}

TEST(ClockSet, StopsWithoutFramesWhenTheOpenFails) {
  FakeClock clock;
  SimulatedTimer timer(clock, OrvaneImage());
  // With openFails set, SetTimerClock must report OpenFailed before any frame is written.
  timer.setFaults({.openFails = true});
  EXPECT_EQ(SetTimerClock(timer, clock), ClockSetResult::OpenFailed);
  EXPECT_TRUE(timer.writes().empty());
}

}  // namespace
}  // namespace pitdesk::device
