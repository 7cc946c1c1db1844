// The Library window at 10,000 sessions (500 generated images of 20): reading
// the library into the window and painting it, sorting by a column and
// filtering by track. The window must stay usable at that size: each step is
// one list query and a model over the rows, never an item per cell. Needs a
// display: run it under xvfb-run (or with QT_QPA_PLATFORM=offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <memory>

#include "app/library/library_session_model.h"
#include "app/library/library_sessions_view.h"
#include "app/library/library_store.h"
#include "app/library/library_window.h"
#include "app/windows/main_window.h"
#include "app_harness.h"
#include "session/builder/image_builder.h"
#include "session/document.h"

namespace {

using namespace pitdesk;

constexpr int kImages = 500;

// Created in main(), after the application object, and ended before it.
std::unique_ptr<bench::StartedProgram> g_program;

app::LibrarySessionsView& Sessions() { return g_program->main().libraryWindow()->sessions(); }

void checkListed(benchmark::State& state, int expected) {
  if (Sessions().model().rowCount() != expected) state.SkipWithError("the window does not list every session");
}

// Reading the library into the window (filter choices, rows) and painting it.
void BM_ReloadTenThousand(benchmark::State& state) {
  for (auto _ : state) {
    Sessions().reload();
    QApplication::processEvents();
  }
  checkListed(state, kImages * 20);
}
BENCHMARK(BM_ReloadTenThousand)->Unit(benchmark::kMillisecond);

// A click on a column header, painted: best lap (numbers), drivers (names)
// and date in turn.
void BM_SortTenThousand(benchmark::State& state) {
  using Model = app::LibrarySessionModel;
  const std::pair<int, Qt::SortOrder> clicks[] = {
      {Model::Best, Qt::AscendingOrder}, {Model::Drivers, Qt::AscendingOrder}, {Model::Date, Qt::DescendingOrder}};
  int turn = 0;
  for (auto _ : state) {
    const auto [column, order] = clicks[turn++ % 3];
    Sessions().table()->sortByColumn(column, order);
    QApplication::processEvents();
  }
  checkListed(state, kImages * 20);
}
BENCHMARK(BM_SortTenThousand)->Unit(benchmark::kMillisecond);

// Choosing a track, then all tracks again, painted.
void BM_FilterByTrack(benchmark::State& state) {
  QComboBox& tracks = *Sessions().trackBox();
  int turn = 0;
  for (auto _ : state) {
    tracks.setCurrentIndex(turn++ % 2);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_FilterByTrack)->Unit(benchmark::kMillisecond);

void fillLibrary(library::Library& library) {
  library::Library::Batch batch(library);
  auto doc = std::make_unique<TimerDocument>();
  for (int i = 1; i <= kImages; ++i) {
    doc->loadBytes(GenerateOrvaneImage({.seed = static_cast<std::uint32_t>(i)}));
    batch.import(doc->image(), doc->decoded(), library::ImportSource::File("bench.orv"));
  }
  batch.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  g_program = std::make_unique<bench::StartedProgram>(QRect(0, 0, 1360, 800));
  app::MainWindow& w = g_program->main();
  library::Library* library = w.libraryStore().library();
  if (!library) qFatal("the library cannot be opened: %s", qPrintable(w.libraryStore().error()));
  fillLibrary(*library);
  w.LibraryMenuClick();
  w.libraryWindow()->showMaximized();
  QApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_program.reset();
  return 0;
}
