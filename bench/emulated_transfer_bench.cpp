// What a transfer costs through the real USB path: LibusbLink and libusb
// against a timer emulated on a USB bus (umockdev), at the timers' pace.
// Run it under umockdev-wrapper:
//   umockdev-wrapper build/bench/emulated_transfer_bench
// On a machine busy with other work, real-time priority lets its threads run
// as soon as they are ready (our code never spins, so this takes nothing
// from the rest):
//   chrt -f 10 umockdev-wrapper build/bench/emulated_transfer_bench
// Reported per transfer (the mean of its iterations):
//   floor_ms           its physical floor, the sum of
//     floor_waits_ms   the pauses the protocol demands,
//     floor_serial_ms  the bytes at 921600 baud, 10 bits a byte (the command
//                      frames, the image or the blocks), and
//     floor_ident_ms   the identification exchange that comes first (the
//                      serial-number string read in two control transfers
//                      at USB full speed);
//   ratio_to_floor     its time against its physical floor (the receive keeps
//                      the image in memory: writing the file is the disk's);
//   cpu_ours_pct       the CPU of our threads as a share of one core over the
//                      transfer: the process's CPU less the emulation's
//                      threads', so it holds the transfer's thread, the
//                      link's reader, libusb's and GLib's threads, and the
//                      part of each usbfs request that umockdev's preload
//                      library does on the calling thread;
//   cpu_emu_pct        the same for the emulation's threads (umockdev's,
//                      which plays the kernel's usbfs, and the timer's
//                      pacer), which a real timer does not cost;
//   waited_for_cpu_ms  how long the threads that outlive a transfer (ours
//                      and the emulation's) stood ready to run without a
//                      CPU: on a busy machine, most of the time beyond the
//                      floor;
// and where the time beyond the floor goes, for the receive:
//   setup_extra_ms     from the start until the timer has CmdReadImage,
//                      beyond the 100 ms pause after CmdBegin (the
//                      identification, opening the link, the flush, the
//                      commands: each request a round trip to the
//                      emulation's thread);
//   tail_extra_ms      from the image's last byte until the receive returns,
//                      beyond the 250 ms of silence that end it (the last
//                      bytes' way to the reader, the close);
// for the upload:
//   setup_extra_ms     from the start until the timer has CmdBegin, beyond
//                      the 100 ms pause before it (the identification,
//                      opening the link);
//   steps_extra_ms     from CmdBegin until the timer has the last block,
//                      beyond the pauses between them (the writes, each a
//                      round trip to the emulation's thread, and the lateness
//                      of each wake-up);
//   tail_extra_ms      from the last block until the upload returns, beyond
//                      the 25 ms after it (the close).
//
// The receive's floor: the identification (0.06 ms), CmdBegin, 100 ms
// pause, CmdReadImage, 32,768 bytes (356 ms) and 250 ms of silence: 706 ms.
// The drivers upload's: the identification, its fixed waits (925 ms) and
// three frames and 9 blocks on the wire (6.5 ms): 932 ms.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include "device/command_frame.h"
#include "device/libusb_link.h"
#include "device/receive.h"
#include "device/simulated_image.h"
#include "device/timer_model.h"
#include "emulated_usb_bus.h"
#include "upload/name_lists.h"
#include "upload/upload_blocks.h"
#include "usbfs_device.h"

namespace {

using namespace pitdesk;
using Seconds = std::chrono::duration<double>;
using std::chrono::milliseconds;
using Millis = std::chrono::duration<double, std::milli>;

double ProcessCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// What the threads have had so far, from /proc/self/task/*/schedstat: the
// emulation's threads' time on a CPU (told by their names; they live as long
// as the bus, so none ends while a transfer is measured), and every living
// thread's time spent ready to run but waiting for a CPU.
struct ThreadTimes {
  double emulationCpu = 0;
  std::map<std::string, double> waited;  // by thread id
};

ThreadTimes ReadThreadTimes() {
  ThreadTimes times;
  DIR* tasks = ::opendir("/proc/self/task");
  if (!tasks) return times;
  while (const dirent* entry = ::readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = std::string("/proc/self/task/") + entry->d_name;
    std::ifstream schedstat(task + "/schedstat");
    double onCpu = 0, waiting = 0;  // nanoseconds
    if (!(schedstat >> onCpu >> waiting)) continue;
    times.waited[entry->d_name] = waiting / 1e9;
    if (FirstLine(task + "/comm").rfind(emulation::kEmulationThreadPrefix, 0) == 0) times.emulationCpu += onCpu / 1e9;
  }
  ::closedir(tasks);
  return times;
}

// The wait for a CPU between two readings, of the threads in both.
double WaitedBetween(const ThreadTimes& before, const ThreadTimes& after) {
  double seconds = 0;
  for (const auto& [thread, waited] : after.waited)
    if (const auto it = before.waited.find(thread); it != before.waited.end()) seconds += waited - it->second;
  return seconds;
}

// What a transfer's floor holds, in milliseconds.
struct Floor {
  double waits = 0, serialBytes = 0;

  // Bytes to or from the timer take 10 bits each at 921600 baud.
  double serialMs() const { return serialBytes * 1000 / device::kTimerBytesPerSecond; }
  // The identification: libusb reads the string descriptor of languages (4
  // bytes) and then the serial number ("9001": 10 bytes), each a control
  // transfer at 12 Mbit/s of three stages. Without bit stuffing and the gaps
  // between packets: a token is 35 bits, a data packet 35 bits and 8 a data
  // byte, a handshake 19 bits.
  static double identificationMs() {
    auto controlRead = [](int bytes) { return 3 * 35 + (35 + 8 * 8) + (35 + 8 * bytes) + 35 + 3 * 19; };
    return (controlRead(4) + controlRead(10)) / 12e6 * 1000;
  }
  double total() const { return waits + serialMs() + identificationMs(); }
};

// Times `transfer` per iteration on the clock and in CPU, ours and the
// emulation's.
template <typename Transfer>
void Measure(benchmark::State& state, const Floor& floor, Transfer transfer) {
  const double floorMs = floor.total();
  double wall = 0, ours = 0, emulationTotal = 0, waited = 0;
  for (auto _ : state) {
    const ThreadTimes before = ReadThreadTimes();
    const double cpuStart = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (!transfer(start)) state.SkipWithError("transfer failed");
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const ThreadTimes after = ReadThreadTimes();
    const double emulation = after.emulationCpu - before.emulationCpu;
    waited += WaitedBetween(before, after);
    state.SetIterationTime(seconds);
    wall += seconds;
    ours += cpu - emulation;
    emulationTotal += emulation;
  }
  state.counters["floor_ms"] = floorMs;
  state.counters["floor_waits_ms"] = floor.waits;
  state.counters["floor_serial_ms"] = floor.serialMs();
  state.counters["floor_ident_ms"] = Floor::identificationMs();
  state.counters["ratio_to_floor"] = wall / state.iterations() * 1000 / floorMs;
  state.counters["cpu_ours_pct"] = ours / wall * 100;
  state.counters["cpu_emu_pct"] = emulationTotal / wall * 100;
  state.counters["waited_for_cpu_ms"] = waited / state.iterations() * 1000;
}

// An Orvane on the emulated bus, and our link to it. The bus comes before
// the link: libusb looks for its devices when it starts.
struct Rig {
  device::RealClock clock;
  // The timer stamps what it receives from its creation.
  device::Clock::TimePoint timerCreated = clock.now();
  device::TimerModel timer{clock, device::DefaultSimulatedImage()};
  emulation::EmulatedUsbBus bus;
  std::size_t attached = bus.attach(timer);
  device::LibusbLink link{clock};

  // When the timer last received `code`.
  device::Clock::TimePoint lastFrame(std::uint8_t code) const {
    device::Clock::TimePoint at{};
    for (const device::SimulatedWrite& w : timer.writes())
      if (const auto frame = device::ParseFrame(w.bytes); frame && frame->code == code) at = timerCreated + w.at;
    return at;
  }
  // When the timer last received anything.
  device::Clock::TimePoint lastWrite() const { return timerCreated + timer.writes().back().at; }
};

void BM_EmulatedReceiveOrvane(benchmark::State& state) {
  Rig rig;
  device::ReceiveObserver quiet;
  constexpr auto kPause = milliseconds(100), kSilence = milliseconds(250);
  const Millis stream(32768 * 1000.0 / device::kTimerBytesPerSecond);
  const Floor floor{.waits = Millis(kPause + kSilence).count(), .serialBytes = 2 * device::kFrameSize + 32768};
  double setupExtra = 0, tailExtra = 0;
  Measure(state, floor, [&](device::Clock::TimePoint start) {
    const device::ReceiveResult r = device::ReceiveImage(rig.link, rig.clock, {DeviceModel::Orvane, {}}, quiet);
    const auto end = std::chrono::steady_clock::now();
    const auto asked = rig.lastFrame(device::CmdReadImage);
    setupExtra += (Millis(asked - start) - kPause).count();
    tailExtra += (Millis(end - asked) - stream - kSilence).count();
    return r.status == device::ReceiveStatus::Received && r.total == 32768;
  });
  state.counters["setup_extra_ms"] = setupExtra / state.iterations();
  state.counters["tail_extra_ms"] = tailExtra / state.iterations();
}
BENCHMARK(BM_EmulatedReceiveOrvane)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_EmulatedUploadDrivers(benchmark::State& state) {
  Rig rig;
  // The timer's own image: the upload checks that it is of the attached model.
  ImageBuffer image{};
  const std::string memory = device::DefaultSimulatedImage();
  std::copy(memory.begin(), memory.end(), image.begin());
  upload::UploadObserver quiet;
  const auto segments = upload::SegmentsOf(upload::NameList::Drivers);
  // 100 ms before and after CmdBegin, 200 ms after each CmdWriteBlocks, 100
  // ms between the two segments and 25 ms after each block.
  const Floor floor{.waits = 100 + 100 + 2 * 200 + 100 + 9 * 25, .serialBytes = 3 * device::kFrameSize + 9 * 64};
  double setupExtra = 0, stepsExtra = 0, tailExtra = 0;
  Measure(state, floor, [&](device::Clock::TimePoint start) {
    const bool sent =
        upload::UploadBlocks(rig.link, rig.clock, image, segments, quiet).status == upload::UploadStatus::Sent;
    const auto end = std::chrono::steady_clock::now();
    const auto begun = rig.lastFrame(device::CmdBegin), lastBlock = rig.lastWrite();
    setupExtra += Millis(begun - start).count() - 100;
    stepsExtra += Millis(lastBlock - begun).count() - (100 + 200 + 8 * 25 + 100 + 200);
    tailExtra += Millis(end - lastBlock).count() - 25;
    return sent;
  });
  state.counters["setup_extra_ms"] = setupExtra / state.iterations();
  state.counters["steps_extra_ms"] = stepsExtra / state.iterations();
  state.counters["tail_extra_ms"] = tailExtra / state.iterations();
}
BENCHMARK(BM_EmulatedUploadDrivers)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
