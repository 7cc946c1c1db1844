// Decoding a full Orvane image: twenty recorded sessions and a full lap area.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "full_image.h"
#include "session/decode.h"
#include "session/document.h"
#include "session/split_times.h"

// Counts heap allocations, to show that decoding makes none. GCC sees the
// malloc/free pair behind these replacements and warns of a mismatch that
// is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> g_allocations{0};
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_DecodeFullOrvaneImage(benchmark::State& state) {
  pitdesk::TimerDocument& doc = pitdesk::bench::FullOrvaneDocument();
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations;
    pitdesk::DecodeImage(doc.image(), doc.imageSize(), doc.deviceModel(), doc.mutableDecoded());
    allocations += g_allocations - before;
    benchmark::DoNotOptimize(doc.decoded().SessionCount);
  }
  state.counters["allocations_per_decode"] = static_cast<double>(allocations) / state.iterations();
}
BENCHMARK(BM_DecodeFullOrvaneImage)->Unit(benchmark::kMicrosecond);

void BM_SplitTimesOfEverySession(benchmark::State& state) {
  pitdesk::TimerDocument& doc = pitdesk::bench::FullOrvaneDocument();
  for (auto _ : state) {
    for (int s = 1; s <= 20; ++s) {
      auto view = pitdesk::ShowSplitTimes(doc.decoded(), doc.deviceModel(), s, 1);
      benchmark::DoNotOptimize(view);
    }
  }
}
BENCHMARK(BM_SplitTimesOfEverySession)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
