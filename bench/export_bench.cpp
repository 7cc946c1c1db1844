// The times export of a full Orvane image: twenty recorded sessions and a
// full lap area. `export_bench --write-workbook=PATH` writes that workbook
// once and exits, for xlwt_times.py to rewrite the same cells with xlwt.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "export/times_workbook.h"
#include "full_image.h"
#include "session/document.h"

namespace {

// Building the sheets and the BIFF8 stream in memory.
void BM_BuildTimesWorkbook(benchmark::State& state) {
  const auto& doc = pitdesk::bench::FullOrvaneDocument();
  std::size_t bytes = 0;
  for (auto _ : state) {
    pitdesk::xls::Workbook book;
    pitdesk::exporting::FillTimesWorkbook(book, doc.decoded());
    bytes = book.biffStream().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildTimesWorkbook)->Unit(benchmark::kMillisecond);

// The whole export as the user starts it: sheets, stream, compound file,
// temporary file and rename.
void BM_ExportTimesToFile(benchmark::State& state) {
  const auto& doc = pitdesk::bench::FullOrvaneDocument();
  const auto path = std::filesystem::temp_directory_path() / "pitdesk_export_bench_Times.xls";
  for (auto _ : state)
    benchmark::DoNotOptimize(pitdesk::exporting::ExportTimes(doc.decoded(), path));
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ExportTimesToFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kWriteFlag = "--write-workbook=";
  if (argc == 2 && std::strncmp(argv[1], kWriteFlag, std::strlen(kWriteFlag)) == 0) {
    const auto& doc = pitdesk::bench::FullOrvaneDocument();
    pitdesk::exporting::ExportTimes(doc.decoded(), argv[1] + std::strlen(kWriteFlag));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
