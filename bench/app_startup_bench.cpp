// Start-up of the desktop program: from the launch of the process to the
// main window shown and painted, with its splash up, its layouts and
// settings read and the split-times window in place. The splash's 1500 ms
// stay is not part of it: the main window comes up while the splash shows.
//
//   app_startup_bench [--runs N] [--language da]
//                                  launches itself N times (default 10) and
//                                  prints each run and the median; with
//                                  --language da the program starts in Danish
//
// Each run is a fresh process, so loading the program and Qt counts too.
// Its settings file is written before the launch, as a program started
// before finds it.
// Every run is paired with two baselines, shown and painted the same way:
// a bare QMainWindow, and a QMainWindow with Pitdesk's menus, tool bars and
// status text but no content (the menus window). The ratio of Pitdesk's
// median to each is printed: the price of Pitdesk's own start on top of
// Qt's, and on top of the window's chrome, on this machine.
// Needs a display: run it under xvfb-run (or with QT_QPA_PLATFORM=offscreen).
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/windows/main_window.h"
#include "app_harness.h"
#include "window_chrome.h"

extern char** environ;

namespace {

long long NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

double Ms(long long ns) { return ns / 1e6; }

// Stops the clock once the main window's first exposure has been handled,
// which is when Qt paints it.
class ShownWatch : public QObject {
 public:
  explicit ShownWatch(QWindow*& window) : window_(window) {}
  long long shownAt = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_ && object == window_ && window_->isExposed() &&
        !shownAt) {
      QTimer::singleShot(0, [this] {
        shownAt = NowNs();
        QApplication::quit();
      });
    }
    return false;
  }

 private:
  QWindow*& window_;
};

// Where both main windows come up.
const QRect kPlace(0, 0, 1360, 800);

// What a child starts: Pitdesk's windows, a bare QMainWindow, or one with
// Pitdesk's menus, tool bars and status text.
enum class Start { Program, Bare, Menus };

// One start in this process; prints "LAUNCH_MS MAIN_MS".
int RunChild(int argc, char** argv, long long launchedAt, Start start, pitdesk::language::Language language,
             const QString& folder) {
  const long long mainAt = NowNs();
  QApplication app(argc, argv);
  QWindow* mainWindow = nullptr;
  ShownWatch watch(mainWindow);
  app.installEventFilter(&watch);
  std::unique_ptr<pitdesk::bench::StartedProgram> program;
  QMainWindow bare;
  bare.setGeometry(kPlace);
  if (start == Start::Program) {
    program = std::make_unique<pitdesk::bench::StartedProgram>(folder, language);
    mainWindow = program->main().windowHandle();
  } else {
    if (start == Start::Menus && !pitdesk::bench::BuildChrome(bare, folder)) {
      std::fprintf(stderr, "app_startup_bench: no menus to build in %s\n", qPrintable(folder));
      return 1;
    }
    bare.show();
    mainWindow = bare.windowHandle();
  }
  QTimer::singleShot(10'000, [] { QApplication::exit(1); });  // never shown: give up
  if (app.exec() != 0 || !watch.shownAt) {
    std::fprintf(stderr, "app_startup_bench: the main window was never shown\n");
    return 1;
  }
  std::printf("%.1f %.1f\n", Ms(watch.shownAt - launchedAt), Ms(watch.shownAt - mainAt));
  return 0;
}

// The roles a child process is started in.
const char* Role(Start start) {
  switch (start) {
    case Start::Program: return "--child";
    case Start::Bare: return "--bare-child";
    case Start::Menus: return "--menus-child";
  }
  return "";
}

// Spawns this program with `args` (after the program's own name), its
// standard output to a pipe; the child's output, or nullopt if it failed.
std::optional<std::string> RunChildProcess(const char* self, std::vector<std::string> args) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  args.insert(args.begin(), self);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// Launches this program as a child and reads its two figures. The menus
// window reads its chrome from `chromeFolder`.
bool RunOnce(const char* self, Start start, const char* language, const QString& chromeFolder, double& launchMs,
             double& mainMs) {
  QTemporaryDir folder;  // the program's settings, history and layout files
  if (!folder.isValid()) return false;
  pitdesk::bench::StartedProgram::WriteSettings(folder.path(), kPlace);
  const QString childFolder = start == Start::Menus ? chromeFolder : folder.path();
  const std::string launched = std::to_string(NowNs());
  const auto output = RunChildProcess(
      self, {Role(start), launched, language, QFile::encodeName(childFolder).toStdString()});
  return output && std::sscanf(output->c_str(), "%lf %lf", &launchMs, &mainMs) == 2;
}

// Starts Pitdesk once in a child and keeps its window's chrome in `folder`.
int SaveChromeChild(int argc, char** argv, pitdesk::language::Language language, const QString& folder) {
  QApplication app(argc, argv);
  QTemporaryDir programFolder;
  if (!programFolder.isValid()) return 1;
  pitdesk::bench::StartedProgram::WriteSettings(programFolder.path(), kPlace);
  pitdesk::bench::StartedProgram program(programFolder.path(), language);
  QApplication::processEvents();
  pitdesk::bench::SaveChrome(program.main(), folder);
  return 0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  using pitdesk::language::Language;
  auto languageOf = [](const char* name) { return std::strcmp(name, "da") == 0 ? Language::Danish : Language::English; };
  if (argc == 5) {
    for (Start start : {Start::Program, Start::Bare, Start::Menus})
      if (std::strcmp(argv[1], Role(start)) == 0) {
        int qtArgc = 1;
        return RunChild(qtArgc, argv, std::atoll(argv[2]), start, languageOf(argv[3]), QFile::decodeName(argv[4]));
      }
  }
  if (argc == 4 && std::strcmp(argv[1], "--save-chrome") == 0) {
    int qtArgc = 1;
    return SaveChromeChild(qtArgc, argv, languageOf(argv[2]), QFile::decodeName(argv[3]));
  }
  int runs = 10;
  const char* language = "en";
  bool ok = true;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0)
      runs = std::atoi(argv[i + 1]);
    else if (i + 1 < argc && std::strcmp(argv[i], "--language") == 0)
      language = argv[i + 1];
    else
      ok = false;
  }
  if (runs < 1 || !ok || (std::strcmp(language, "en") != 0 && std::strcmp(language, "da") != 0)) {
    std::fprintf(stderr, "usage: app_startup_bench [--runs N] [--language en|da]\n");
    return 2;
  }
  QTemporaryDir chrome;  // Pitdesk's menus, tool bars and status text
  if (!chrome.isValid() ||
      !RunChildProcess(argv[0], {"--save-chrome", language, QFile::encodeName(chrome.path()).toStdString()})) {
    std::fprintf(stderr, "app_startup_bench: could not read Pitdesk's menus\n");
    return 1;
  }
  std::vector<double> launch, fromMain, bareLaunch, menusLaunch;
  for (int i = 0; i < runs; ++i) {
    double l = 0, m = 0, bl = 0, bm = 0, ml = 0, mm = 0;
    if (!RunOnce(argv[0], Start::Program, language, chrome.path(), l, m) ||
        !RunOnce(argv[0], Start::Bare, language, chrome.path(), bl, bm) ||
        !RunOnce(argv[0], Start::Menus, language, chrome.path(), ml, mm)) {
      std::fprintf(stderr, "app_startup_bench: run %d failed\n", i + 1);
      return 1;
    }
    launch.push_back(l);
    fromMain.push_back(m);
    bareLaunch.push_back(bl);
    menusLaunch.push_back(ml);
    std::printf("run %2d: %6.1f ms from launch (%6.1f ms from main); bare QMainWindow %6.1f ms; menus window %6.1f ms\n",
                i + 1, l, m, bl, ml);
  }
  std::printf("median: %6.1f ms from launch (%6.1f ms from main), best %.1f, worst %.1f\n", Median(launch),
              Median(fromMain), *std::min_element(launch.begin(), launch.end()),
              *std::max_element(launch.begin(), launch.end()));
  std::printf("bare QMainWindow median: %6.1f ms from launch; Pitdesk takes %.2f x as long\n", Median(bareLaunch),
              Median(launch) / Median(bareLaunch));
  std::printf("menus window (same menus, tool bars and status text, no content) median: %6.1f ms from launch; "
              "Pitdesk takes %.2f x as long\n",
              Median(menusLaunch), Median(launch) / Median(menusLaunch));
  return 0;
}
