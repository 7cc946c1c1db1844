// What a transfer costs through the real USB path: LibusbLink and libusb
// against a timer emulated on a USB bus (umockdev), at the timers' pace.
// Run it under umockdev-wrapper:
//   umockdev-wrapper build/bench/emulated_transfer_bench
// Reported per transfer: the time against its physical floor (the receive
// keeps the image in memory: writing the file is the disk's time), and the CPU
// of the whole process (our link, libusb, and the emulation itself) as a
// share of one core over the transfer.
//
// The receive's floor is 100 ms after CmdBegin, 32,768 bytes at 921600 baud
// (356 ms) and 250 ms of silence: 706 ms. The drivers upload's floor is its
// fixed waits, 925 ms, plus 9 blocks on the wire.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "device/libusb_link.h"
#include "device/receive.h"
#include "device/simulated_image.h"
#include "device/timer_model.h"
#include "emulated_usb_bus.h"
#include "upload/name_lists.h"
#include "upload/upload_blocks.h"

namespace {

using namespace pitdesk;
using Seconds = std::chrono::duration<double>;

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

// Times `transfer` per iteration on the clock and in CPU.
template <typename Transfer>
void Measure(benchmark::State& state, double floorMs, Transfer transfer) {
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (!transfer()) state.SkipWithError("transfer failed");
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    wall += seconds;
    cpu += CpuSeconds() - cpuStart;
  }
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio_to_floor"] = wall / state.iterations() * 1000 / floorMs;
  state.counters["cpu_share"] = cpu / wall;
}

// An Orvane on the emulated bus, and our link to it. The bus comes before
// the link: libusb looks for its devices when it starts.
struct Rig {
  device::RealClock clock;
  device::TimerModel timer{clock, device::DefaultSimulatedImage()};
  emulation::EmulatedUsbBus bus;
  std::size_t attached = bus.attach(timer);
  device::LibusbLink link{clock};
};

void BM_EmulatedReceiveOrvane(benchmark::State& state) {
  Rig rig;
  device::RealClock& clock = rig.clock;
  device::LibusbLink& link = rig.link;
  device::ReceiveObserver quiet;
  const double floorMs = 100 + 32768 * 1000.0 / device::kTimerBytesPerSecond + 250;
  Measure(state, floorMs, [&] {
    const device::ReceiveResult r = device::ReceiveImage(link, clock, {DeviceModel::Orvane, {}}, quiet);
    return r.status == device::ReceiveStatus::Received && r.total == 32768;
  });
}
BENCHMARK(BM_EmulatedReceiveOrvane)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_EmulatedUploadDrivers(benchmark::State& state) {
  Rig rig;
  device::RealClock& clock = rig.clock;
  device::LibusbLink& link = rig.link;
  ImageBuffer image{};
  upload::UploadObserver quiet;
  const auto segments = upload::SegmentsOf(upload::NameList::Drivers);
  const double floorMs = 925 + 9 * 64 * 1000.0 / device::kTimerBytesPerSecond;
  Measure(state, floorMs, [&] {
    return upload::UploadBlocks(link, clock, image, segments, quiet).status == upload::UploadStatus::Sent;
  });
}
BENCHMARK(BM_EmulatedUploadDrivers)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
