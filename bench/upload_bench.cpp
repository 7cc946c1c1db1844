// The four uploads to the simulated timer at the real pace. The timers are
// paced by fixed waits only: drivers 925 ms (100 + 100, 200 + 8 × 25, 100,
// 200 + 25), tracks 625 ms, owner 425 ms, Orvane logo 575 ms. The simulated
// timer takes each 64-byte block at once, so what is measured above the
// waits is the exchange's own overhead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/simulated_image.h"
#include "device/simulated_timer.h"
#include "upload/logo.h"
#include "upload/name_lists.h"
#include "upload/owner.h"
#include "upload/upload_blocks.h"

namespace {

using namespace pitdesk;

void RunUpload(benchmark::State& state, const std::vector<upload::Segment>& segments, double waitsMs) {
  device::RealClock clock;
  const std::string memory = device::DefaultSimulatedImage();
  device::SimulatedTimer timer(clock, memory);
  // The timer's own image: only an image of the attached model is sent.
  ImageBuffer image{};
  std::copy(memory.begin(), memory.end(), image.begin());
  upload::UploadObserver quiet;
  for (auto _ : state) {
    const upload::UploadResult r = upload::UploadBlocks(timer, clock, image, segments, quiet);
    if (r.status != upload::UploadStatus::Sent) state.SkipWithError("upload failed");
  }
  state.counters["fixed_waits_ms"] = waitsMs;
}

void BM_UploadDrivers(benchmark::State& s) { RunUpload(s, upload::SegmentsOf(upload::NameList::Drivers), 925); }
void BM_UploadTracks(benchmark::State& s) { RunUpload(s, upload::SegmentsOf(upload::NameList::Tracks), 625); }
void BM_UploadOwner(benchmark::State& s) { RunUpload(s, {upload::OwnerSegment(DeviceModel::Orvane)}, 425); }
void BM_UploadLogo(benchmark::State& s) {
  RunUpload(s, {upload::LogoGeometryOf(DeviceModel::Orvane)->segment()}, 575);
}

BENCHMARK(BM_UploadDrivers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UploadTracks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UploadOwner)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UploadLogo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
