// Opening a full Orvane image (20 sessions, full lap area) in the desktop
// program until every view is filled: the Toolbox captions, grids and session
// entries, and the split-times window's two grids. Two different images take
// turns, so that every load really changes what the views show. Needs a
// display: run it under xvfb-run (or with QT_QPA_PLATFORM=offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <array>
#include <memory>

#include "app/windows/main_window.h"
#include "app/windows/split_times_window.h"
#include "app_harness.h"
#include "session/builder/image_builder.h"

namespace {

using pitdesk::bench::StartedProgram;

// Created in main(), after the application object, and ended before it.
std::unique_ptr<StartedProgram> g_program;
StartedProgram& Program() { return *g_program; }

// The two images, written once into the program's temporary folder.
const QString& ImagePath(int which) {
  static std::array<QString, 2> files;
  if (files[which].isEmpty()) {
    pitdesk::GeneratorOptions options;
    options.seed = 11 + which;
    options.fillLapArea = true;
    files[which] = Program().writeFile(QString("full%1.orv").arg(which), pitdesk::GenerateOrvaneImage(options));
  }
  return files[which];
}

void checkFilled(benchmark::State& state) {
  const QTableWidget* grid = Program().splitTimes().splitTimesGrid();
  if (Program().main().document().deviceModel() != pitdesk::DeviceModel::Orvane || grid->rowCount() < 2)
    state.SkipWithError("the image did not fill the split-times window");
}

// LoadSessionFile: read, decode, fill every view.
void BM_OpenAndFill(benchmark::State& state) {
  pitdesk::app::MainWindow& w = Program().main();
  int turn = 0;
  for (auto _ : state) w.LoadSessionFile(ImagePath(turn++ % 2));
  checkFilled(state);
}
BENCHMARK(BM_OpenAndFill)->Unit(benchmark::kMillisecond);

// The same, and the window painted with the new contents.
void BM_OpenFillAndPaint(benchmark::State& state) {
  pitdesk::app::MainWindow& w = Program().main();
  int turn = 0;
  for (auto _ : state) {
    w.LoadSessionFile(ImagePath(turn++ % 2));
    QApplication::processEvents();
  }
  checkFilled(state);
}
BENCHMARK(BM_OpenFillAndPaint)->Unit(benchmark::kMillisecond);

// Picking another session in the split-times window, painted.
void BM_SwitchSession(benchmark::State& state) {
  Program().main().LoadSessionFile(ImagePath(0));
  pitdesk::app::SplitTimesWindow& times = Program().splitTimes();
  int session = 0;
  for (auto _ : state) {
    times.selectSession(1 + session++ % 20);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_SwitchSession)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  g_program = std::make_unique<StartedProgram>(QRect(0, 0, 1360, 800));
  QApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_program.reset();
  return 0;
}
