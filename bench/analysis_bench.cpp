// Statistics and records of a full Orvane image: twenty recorded sessions
// and a full lap area, as the lap chart and the Records group compute them.
#include <benchmark/benchmark.h>

#include "analysis/driver_stats.h"
#include "analysis/laps_csv.h"
#include "analysis/records.h"
#include "full_image.h"

namespace {

using namespace pitdesk;

void BM_StatisticsOfEverySession(benchmark::State& state) {
  const DecodedImage& decoded = bench::FullOrvaneDocument().decoded();
  for (auto _ : state)
    for (int slot : RecordedSlots(decoded)) {
      auto stats = analysis::SessionStats(analysis::LapSeries(decoded, slot));
      benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(BM_StatisticsOfEverySession)->Unit(benchmark::kMicrosecond);

void BM_RecordsOfTheImage(benchmark::State& state) {
  const DecodedImage& decoded = bench::FullOrvaneDocument().decoded();
  for (auto _ : state) {
    auto records = analysis::FindRecords(decoded);
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_RecordsOfTheImage)->Unit(benchmark::kMicrosecond);

void BM_LapsCsvOfTheImage(benchmark::State& state) {
  const DecodedImage& decoded = bench::FullOrvaneDocument().decoded();
  for (auto _ : state) {
    auto csv = analysis::LapsCsv(decoded);
    benchmark::DoNotOptimize(csv);
  }
  state.counters["laps"] = analysis::LapsCsv(decoded).laps;
}
BENCHMARK(BM_LapsCsvOfTheImage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
