// A receive of a 32,768-byte Orvane image from the simulated timer at the
// real pace: 100 ms after CmdBegin, 32,768 bytes at 921600 baud (356 ms) and
// 250 ms of silence make a floor of about 706 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "device/receive.h"
#include "device/simulated_image.h"
#include "device/simulated_timer.h"

namespace {

using namespace pitdesk::device;

void BM_ReceiveOrvaneImage(benchmark::State& state) {
  RealClock clock;
  SimulatedTimer timer(clock, DefaultSimulatedImage());
  const auto output = std::filesystem::temp_directory_path() / ("pitdesk-bench-" + std::to_string(::getpid()) + ".orv");
  ReceiveObserver quiet;
  for (auto _ : state) {
    const ReceiveResult r = ReceiveImage(timer, clock, {pitdesk::DeviceModel::Orvane, output}, quiet);
    if (r.status != ReceiveStatus::Received || r.total != 32768) state.SkipWithError("receive failed");
  }
  std::filesystem::remove(output);
}
BENCHMARK(BM_ReceiveOrvaneImage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
