/*
 * Checks SimulatedTimer on its own, on a FakeClock: the identification it answers, how fast its
 * image streams, how block writes land in its memory, how every write is recorded and logged, and
 * how link calls fail without an open link. The SI_ calls are made directly or through SendCommand
 * and ReadIdentification. SimulatedImageFromFile is checked last: from each kind of session file
 * in the table it takes just the timer's memory, and it throws on a file too short or missing.
 */
#include "device/simulated_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "../session/temp_dir.h"
#include "device/command_frame.h"
#include "device/identification.h"
#include "device/simulated_image.h"
#include "device_test_support.h"
#include "session/builder/image_builder.h"

namespace pitdesk::device {
namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(SimulatedTimer, AnswersTheIdentificationOfItsImage) {
  FakeClock clock;
  SimulatedTimer timer(clock, ImageBuilder(DeviceModel::Orvane).bytes());
  EXPECT_EQ(ReadIdentification(timer), "9001");
  timer.setImage(ImageBuilder(DeviceModel::Celvo).bytes());
  EXPECT_EQ(ReadIdentification(timer), "9002");
  timer.setImage(ImageBuilder(DeviceModel::Orvane).noSignature().bytes());
  EXPECT_EQ(ReadIdentification(timer), "");
  timer.setFaults({.identification = "9003"});
  EXPECT_EQ(ReadIdentification(timer), "9003");
  // A pulled-out timer answers no identification and fails both the device count and the open.
  timer.pullOut();
  EXPECT_EQ(ReadIdentification(timer), "");
  std::uint32_t count = 7;
  EXPECT_NE(timer.SI_GetNumDevices(count), SI_SUCCESS);
  DeviceHandle h;
  EXPECT_NE(timer.SI_Open(0, h), SI_SUCCESS);
}

TEST(SimulatedTimer, StreamsItsImageAt921600BaudInWholePackets) {
  FakeClock clock;
  const std::string image = ImageBuilder(DeviceModel::Orvane).bytes();
  SimulatedTimer timer(clock, image);
  DeviceHandle h;
  ASSERT_EQ(timer.SI_Open(0, h), SI_SUCCESS);
  SendCommand(timer, h, CmdReadImage, 0, 0);
  std::uint32_t waiting = 0, queue = 0;
  // These numbers give 921600 baud as 92160 bytes a second, ten bits to a byte: in 100 ms 9216
  // bytes, exactly 144 packets of 64.
  clock.advance(100ms);  // 9216 bytes sent: 144 packets
  timer.SI_CheckRXQueue(h, waiting, queue);
  EXPECT_EQ(waiting, 9216u);
  // At 102 ms 9400 bytes have gone out, but only whole 64-byte packets reach the queue: 146 * 64 =
  // 9344.
  clock.advance(2ms);  // 9400 sent: still 146 whole packets
  timer.SI_CheckRXQueue(h, waiting, queue);
  EXPECT_EQ(waiting, 9344u);
  // 32768 bytes take about 356 ms at this pace, so by 402 ms all of them wait in the queue.
  clock.advance(300ms);  // the whole image, then silence
  timer.SI_CheckRXQueue(h, waiting, queue);
  EXPECT_EQ(waiting, 32768u);

  timer.SI_SetTimeouts(250, 250);
  std::vector<std::uint8_t> buffer(40000);
  std::uint32_t read = 0;
  EXPECT_EQ(timer.SI_Read(h, buffer, read), SI_SUCCESS);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + read), image);
  const auto before = clock.now();
  // With the queue empty a read still returns SI_SUCCESS, with no bytes, after the fake clock has
  // moved by the whole read timeout.
  EXPECT_EQ(timer.SI_Read(h, buffer, read), SI_SUCCESS);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(clock.now() - before, 250ms);  // the read timeout ran out
}

TEST(SimulatedTimer, TakesBlockWritesIntoItsMemoryAndRecordsEveryWrite) {
  FakeClock clock;
  SimulatedTimer timer(clock, ImageBuilder(DeviceModel::Orvane).bytes());
  DeviceHandle h;
  ASSERT_EQ(timer.SI_Open(0, h), SI_SUCCESS);
  SendCommand(timer, h, CmdBegin, 0, 0);
  clock.advance(100ms);
  // Announces one block at 0x7D80; the first 64-byte write after it lands there and the second,
  // past the announced count, is recorded but not stored.
  SendCommand(timer, h, CmdWriteBlocks, 0x7D80, 1);
  clock.advance(200ms);
  std::vector<std::uint8_t> block(64, 0xAB);
  std::uint32_t written = 0;
  EXPECT_EQ(timer.SI_Write(h, block, written), SI_SUCCESS);
  EXPECT_EQ(written, 64u);
  EXPECT_EQ(timer.SI_Write(h, block, written), SI_SUCCESS);  // beyond the announced count

  const std::string memory = timer.memory();
  EXPECT_EQ(memory.substr(0x7D80, 64), std::string(64, '\xAB'));
  // 0x7D80 + 64 is 0x7DC0, where an unannounced second block would have gone, so that memory must
  // not hold its bytes.
  EXPECT_NE(memory.substr(0x7DC0, 64), std::string(64, '\xAB'));

  const auto writes = timer.writes();
  // Four writes in all: the two frames, the announced block and the extra one, each with its own
  // kind.
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[0].kind, SimulatedWrite::Kind::Frame);
  EXPECT_EQ(writes[2].kind, SimulatedWrite::Kind::Block);
  EXPECT_EQ(writes[3].kind, SimulatedWrite::Kind::Other);

  std::ostringstream log;
  WriteSimulatedLog(log, writes);
  const std::string text = log.str();
  // Each log line is the write's time in milliseconds since the start, then its bytes in hex.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
            "0 78 87 00 FF 00 00 00 00\n100 78 87 0E F1 7D 80 00 01\n");
  // The block written at 300 ms begins its line with its first data bytes.
  EXPECT_EQ(text.substr(text.find("\n300 ") + 1, 8), "300 AB A");
}

TEST(SimulatedTimer, IgnoresLinkCallsWithoutAnOpenLink) {
  FakeClock clock;
  SimulatedTimer timer(clock, ImageBuilder(DeviceModel::Orvane).bytes());
  std::vector<std::uint8_t> buffer(16);
  std::uint32_t n = 0, q = 0;
  EXPECT_EQ(timer.SI_Read(7, buffer, n), SI_INVALID_HANDLE);
  EXPECT_EQ(timer.SI_Write(7, buffer, n), SI_INVALID_HANDLE);
  EXPECT_EQ(timer.SI_CheckRXQueue(7, n, q), SI_INVALID_HANDLE);
  EXPECT_EQ(timer.SI_Close(7), SI_INVALID_HANDLE);
}

TEST(SimulatedImage, TakesTheTimerMemoryFromAnySessionFile) {
  TempDir dir;
  const std::string orvane = GenerateOrvaneImage({});
  const std::string celvo = GenerateCelvoImage({});
  // Saved files carry the memory followed by zeros to 65536 bytes, 32768 + 32768 for an Orvane and
  // 16384 + 49152 for a Celvo; a single leading byte is dropped.
  struct Case {
    const char* name;
    std::string file;
    std::string memory;
  } cases[] = {
      {"orvane.orv", orvane, orvane},
      {"saved.orv", orvane + std::string(32768, '\0'), orvane},
      {"celvo-saved.orv", celvo + std::string(49152, '\0'), celvo},
      {"leading.orv", "X" + celvo, celvo},
  };
  for (const auto& c : cases) {
    WriteFile(dir / c.name, c.file);
    EXPECT_EQ(SimulatedImageFromFile(dir / c.name), c.memory) << c.name;
  }
  WriteFile(dir / "short.orv", orvane.substr(0, 100));
  // A file too short for an image throws invalid_argument, a missing one ImageReadError.
  EXPECT_THROW(SimulatedImageFromFile(dir / "short.orv"), std::invalid_argument);
  EXPECT_THROW(SimulatedImageFromFile(dir / "absent.orv"), ImageReadError);
  EXPECT_EQ(DefaultSimulatedImage().size(), 32768u);
}

}  // namespace
}  // namespace pitdesk::device
