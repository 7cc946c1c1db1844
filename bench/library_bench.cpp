// The season library at 10,000 sessions: importing 500 generated images of
// 20 sessions (one transaction each), listing with and without filters, the
// records across the whole library and one driver's trend at one track.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/library.h"
#include "session/builder/image_builder.h"
#include "session/document.h"

namespace {

using namespace pitdesk;

// Seeds 1 to 500, one generated image each.
constexpr int kImages = 500;

std::filesystem::path BenchFolder() {
  // Made by mkdtemp on the first call only, so every benchmark and main's clean-up see the same
  // folder.
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pitdesk-library-bench-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  return folder;
}

// The library the queries read, filled by the import benchmark.
library::Library& Filled() {
  // Static, so the import and the queries share one database; the queries need ImportTenThousand
  // to have run earlier in the same process, or list() is empty and at(0) throws.
  static library::Library lib(BenchFolder() / "library.sqlite");
  return lib;
}

void ImportTenThousand(benchmark::State& state) {
  std::vector<std::string> images;
  // Images are generated before the timed loop, so only loading and importing are measured.
  for (int i = 1; i <= kImages; ++i) images.push_back(GenerateOrvaneImage({.seed = static_cast<std::uint32_t>(i)}));
  // One document is reused: each loadBytes replaces the previous image before its import.
  auto doc = std::make_unique<TimerDocument>();
  for (auto _ : state) {
    int added = 0;
    for (const std::string& bytes : images) {
      doc->loadBytes(bytes);
      added += Filled().import(doc->image(), doc->decoded(), library::ImportSource::File("bench.orv")).added;
    }
    state.counters["sessions"] = added;
  }
}
// A single iteration, so the 500 images go into the library only once.
BENCHMARK(ImportTenThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

void ListAll(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Filled().list());
  // Counted after the timed loop, so the count itself is not measured.
  state.counters["rows"] = static_cast<double>(Filled().list().size());
}
BENCHMARK(ListAll)->Unit(benchmark::kMillisecond);

void ListByTrackAndDriver(benchmark::State& state) {
  const library::SessionRow any = Filled().list().at(0);
  // Built from the first listed row's track and first driver, so the filter matches at least that
  // row.
  const library::SessionFilter filter{.track = any.track, .driver = any.drivers.at(0), .from = "2000-01-01"};
  for (auto _ : state) benchmark::DoNotOptimize(Filled().list(filter));
  state.counters["rows"] = static_cast<double>(Filled().list(filter).size());
}
BENCHMARK(ListByTrackAndDriver)->Unit(benchmark::kMillisecond);

void Records(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Filled().records());
}
BENCHMARK(Records)->Unit(benchmark::kMillisecond);

void Trend(benchmark::State& state) {
  const library::SessionRow any = Filled().list().at(0);
  for (auto _ : state) benchmark::DoNotOptimize(Filled().trend(any.drivers.at(0), any.track));
  state.counters["sessions"] = static_cast<double>(Filled().trend(any.drivers.at(0), any.track).size());
}
BENCHMARK(Trend)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs after all benchmarks, deleting the database along with its folder.
  std::filesystem::remove_all(BenchFolder());
}
