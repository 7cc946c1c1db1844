// The printed reports of a full Orvane image as PDF bytes, as pitdesk-cli
// writes them and the print preview paints them: the split-times report of
// the session with the most laps, and the drivers report (the lists and the
// records of all twenty sessions). Runs on the offscreen platform.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "analysis/lap_series.h"
#include "full_image.h"
#include "report/report.h"

namespace {

using namespace pitdesk;

int LongestSession(const DecodedImage& decoded) {
  int longest = 1;
  std::size_t most = 0;
  for (int slot : RecordedSlots(decoded)) {
    std::size_t laps = 0;
    for (const auto& d : analysis::LapSeries(decoded, slot).drivers) laps += d.laps.size();
    if (laps > most) {
      most = laps;
      longest = slot;
    }
  }
  return longest;
}

void Report(benchmark::State& state, report::ReportKind kind) {
  const DecodedImage& decoded = bench::FullOrvaneDocument().decoded();
  const report::ReportRequest request{.kind = kind, .session = LongestSession(decoded), .source = "full.orv"};
  int pages = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray pdf = report::ReportPdf(decoded, request, &pages);
    bytes = std::size_t(pdf.size());
    benchmark::DoNotOptimize(pdf.constData());
  }
  state.counters["pages"] = pages;
  state.counters["kB"] = double(bytes) / 1000;
}

void BM_SessionReportPdf(benchmark::State& state) { Report(state, report::ReportKind::SplitTimes); }
BENCHMARK(BM_SessionReportPdf)->Unit(benchmark::kMillisecond);

void BM_DriversReportPdf(benchmark::State& state) { Report(state, report::ReportKind::Drivers); }
BENCHMARK(BM_DriversReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
