// What a transfer costs through the real USB path: LibusbLink and libusb
// against a timer emulated on a USB bus (umockdev), at the timers' pace.
// Run it under umockdev-wrapper:
//   umockdev-wrapper build/bench/emulated_transfer_bench
// On a machine busy with other work, real-time priority lets its threads run
// as soon as they are ready (our code never spins, so this takes nothing
// from the rest):
//   chrt -f 10 umockdev-wrapper build/bench/emulated_transfer_bench
// Reported per transfer (the mean of its iterations):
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
// and for the receive, where its time beyond the floor goes:
//   setup_extra_ms     from the start until the timer has CmdReadImage,
//                      beyond the 100 ms pause after CmdBegin (opening the
//                      link, the flush, the commands: each request a round
//                      trip to the emulation's thread);
//   tail_extra_ms      from the image's last byte until the receive returns,
//                      beyond the 250 ms of silence that end it (the last
//                      bytes' way to the reader, the close).
//
// The receive's floor is 100 ms after CmdBegin, 32,768 bytes at 921600 baud
// (356 ms) and 250 ms of silence: 706 ms. The drivers upload's floor is its
// fixed waits, 925 ms, plus 9 blocks on the wire.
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

// Times `transfer` per iteration on the clock and in CPU, ours and the
// emulation's.
template <typename Transfer>
void Measure(benchmark::State& state, double floorMs, Transfer transfer) {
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
};

void BM_EmulatedReceiveOrvane(benchmark::State& state) {
  Rig rig;
  device::ReceiveObserver quiet;
  constexpr auto kPause = milliseconds(100), kSilence = milliseconds(250);
  const Millis stream(32768 * 1000.0 / device::kTimerBytesPerSecond);
  const double floorMs = (kPause + stream + kSilence).count();
  double setupExtra = 0, tailExtra = 0;
  Measure(state, floorMs, [&](device::Clock::TimePoint start) {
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
  const double floorMs = 925 + 9 * 64 * 1000.0 / device::kTimerBytesPerSecond;
  Measure(state, floorMs, [&](device::Clock::TimePoint) {
    return upload::UploadBlocks(rig.link, rig.clock, image, segments, quiet).status == upload::UploadStatus::Sent;
  });
}
BENCHMARK(BM_EmulatedUploadDrivers)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
