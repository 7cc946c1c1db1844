// The Library window at 10,000 sessions (500 generated images of 20): reading
// the library into the window and painting it, sorting by a column and
// filtering by track. The window must stay usable at that size: each step is
// one list query and a model over the rows, never an item per cell. Needs a
// display: run it under xvfb-run (or with QT_QPA_PLATFORM=offscreen).
// PITDESK_BENCH_LIBRARY=FILE uses a copy of that library instead (such as
// the 100,000 sessions bench/library_scale.py keeps; with
// --benchmark_filter=FirstPage for the first page alone).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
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
// The sessions of a library given by PITDESK_BENCH_LIBRARY; else the
// generated ones.
int g_sessions = kImages * 20;

// Created in main(), after the application object, and ended before it.
std::unique_ptr<bench::StartedProgram> g_program;

app::LibrarySessionsView& Sessions() { return g_program->main().libraryWindow()->sessions(); }

void checkListed(benchmark::State& state, int expected) {
  if (Sessions().model().total() != expected) state.SkipWithError("the window does not count every session");
}

// View > Library on a library not open yet: opening it, reading the filter
// choices and the first page, and painting the window.
void BM_FirstPage(benchmark::State& state) {
  app::MainWindow& w = g_program->main();
  for (auto _ : state) {
    state.PauseTiming();
    w.libraryWindow()->hide();
    w.libraryStore().setServer(QString());  // lets go of the library: the next use opens it anew
    QApplication::processEvents();
    state.ResumeTiming();
    w.LibraryMenuClick();
    QApplication::processEvents();
  }
  checkListed(state, g_sessions);
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);

// Reading the library into the window (filter choices, rows) and painting it.
void BM_ReloadTenThousand(benchmark::State& state) {
  for (auto _ : state) {
    Sessions().reload();
    QApplication::processEvents();
  }
  checkListed(state, g_sessions);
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
  checkListed(state, g_sessions);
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
  const QString given = qEnvironmentVariable("PITDESK_BENCH_LIBRARY");
  if (!given.isEmpty() && !QFile::copy(given, g_program->file("library.sqlite")))
    qFatal("cannot copy %s", qPrintable(given));
  library::Library* library = w.libraryStore().library();
  if (!library) qFatal("the library cannot be opened: %s", qPrintable(w.libraryStore().error()));
  if (given.isEmpty())
    fillLibrary(*library);
  else
    g_sessions = library->sessionCount();
  w.LibraryMenuClick();
  w.libraryWindow()->showMaximized();
  QApplication::processEvents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_program.reset();
  return 0;
}
