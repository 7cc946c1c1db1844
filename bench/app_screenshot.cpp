// app_screenshot FILE OUT.png [--slot N] [--group G] [--size WxH] [--look L]
// [--logo BMP] [--chart | --splits | --lost]: starts the desktop program, opens FILE as `pitdesk FILE`
// does, picks session slot N in the Toolbox (as a click on its entry would),
// opens Toolbox group G (0 Session Info, 1 Drivers, 2 Tracks, 3 device
// information), chooses look L (0 Standard, 1 Enhanced, 2 Flat, 3 XP,
// 4 Office, 5 Use Look & Feel) and saves the main window as a PNG. With --logo it saves the
// Logo Setup dialog instead, showing the stored logo and then BMP loaded as
// "&Load" loads it; with --owner the Owner Setup dialog, with --about the
// about box; with --manual DIR the help window at DIR's page PAGE
// (--page, default index.md). With --chart the lap chart window is opened
// over the split times (as the View toolbar's Timing button opens it), with
// --splits its second view, with --lost that view showing the time lost to
// each best split. With --library the Library window is opened over them,
// its library filled with the sessions of a few generated timer images;
// with --library-trend or --library-records the library's trend or records
// view is saved instead, in a window of its own, filled from a library of
// 800 generated sessions (the trend of the newest session's first driver
// and track). FILE "-" starts with nothing open; --language da shows the
// program in Danish. --trends shows the Library window's Trends tab as it
// opens; --tile h|v then tiles the windows (Window > Tile Horizontally or
// Vertically), --minimize-all minimizes them; --hover rests the pointer on
// the lap chart's first marker (the trend's with --library-trend) and saves
// the whole screen with its hover text. --receive takes FILE from a simulated timer holding it (as
// `pitdesk --simulate=FILE` and Receive) instead of opening it. --report
// opens File > Report of the picked session and saves its preview; with
// --print Print... is chosen and what it shows is saved, with --save-pdf
// Save as PDF... is chosen and its save dialog is saved. --export-csv saves
// the save dialog of the laps CSV export. Each save dialog is then given a
// name without an extension and accepted; the file written is printed.
// --screen saves the whole screen instead, a window manager's title bars
// included when one runs. Used by scripts/screenshot for docs/.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QHelpEvent>
#include <QScatterSeries>
#include <QScreen>
#include <QEventLoop>
#include <QFile>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/windows/help_window.h"
#include "app/library/library_records_view.h"
#include "app/library/library_trend_view.h"
#include "app/windows/lap_chart_window.h"
#include "app/library/library_store.h"
#include "app/library/library_window.h"
#include "app/dialogs/logo_dialog.h"
#include "app/windows/main_window.h"
#include "app/dialogs/owner_dialog.h"
#include "app/windows/splash_window.h"
#include "app/windows/status_line.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/report_preview.h"
#include "app/timer/device_connection.h"
#include "app/timer/timer_controller.h"
#include "app/windows/summary_popup.h"
#include "app_harness.h"
#include "device/clock.h"
#include "device/simulated_image.h"
#include "library/library.h"
#include "session/builder/image_builder.h"
#include "session/document.h"

namespace {

// Lets the window settle: layouts, the MDI child and pending repaints.
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Stores the sessions of generated images: `images` Orvanes of `sessions`
// sessions each, then one Celvo when `celvo`, in one transaction.
void FillLibrary(pitdesk::library::Library& library, std::uint32_t images, int sessions, bool celvo) {
  using namespace pitdesk;
  TimerDocument doc;
  library::Library::Batch batch(library);
  for (std::uint32_t seed = 1; seed <= images; ++seed) {
    doc.loadBytes(GenerateOrvaneImage({.seed = seed, .sessions = sessions}));
    batch.import(doc.image(), doc.decoded(), library::ImportSource::File("season.orv"));
  }
  if (celvo) {
    doc.loadBytes(GenerateCelvoImage({.seed = images + 1}));
    batch.import(doc.image(), doc.decoded(), library::ImportSource::File("celvo.orv"));
  }
  batch.commit();
}

// The program's own library holding a season of a few timers.
bool fillLibrary(pitdesk::app::MainWindow& w) {
  pitdesk::library::Library* library = w.libraryStore().library();
  if (!library) return false;
  FillLibrary(*library, 4, 8, true);
  w.libraryStore().takeNewLibraryNote();  // the picture shows the window, not where a test library lies
  return true;
}

// Waits up to `ms` for `done`, letting the program run meanwhile.
bool settleUntil(const std::function<bool()>& done, int ms) {
  for (int waited = 0; !done(); waited += 50) {
    if (waited >= ms) return false;
    settle(50);
  }
  return true;
}

// Acts on the modal dialogs the program opens, in turn: each step gets the
// dialog on top once it has been painted. A step may open the next dialog
// and wait in it, as the user's click would. A dialog after the last step
// (an overwrite question) is cancelled, so that nothing waits.
class ModalSteps : public QObject {
 public:
  using Step = std::function<void(QDialog&)>;
  explicit ModalSteps(std::vector<Step> steps) : steps_(std::move(steps)) {
    connect(&poll_, &QTimer::timeout, this, &ModalSteps::check);
    poll_.start(100);
  }

 private:
  void check() {
    auto* top = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!top || !top->isVisible()) return;
    if (std::any_of(seen_.begin(), seen_.end(), [top](const QPointer<QDialog>& d) { return d == top; })) return;
    seen_.push_back(top);
    if (next_ >= steps_.size()) {
      std::fprintf(stderr, "app_screenshot: cancelled \"%s\"\n", qPrintable(top->windowTitle()));
      QTimer::singleShot(0, top, &QDialog::reject);
      return;
    }
    const std::size_t step = next_++;
    QTimer::singleShot(500, top, [this, step, top] { steps_[step](*top); });
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::vector<QPointer<QDialog>> seen_;
  QTimer poll_;
};

// A save dialog given `name` without an extension and accepted, as the user
// would type it; prints the file it chose.
void AcceptTyped(QDialog& dialog, const QString& name) {
  auto& files = static_cast<QFileDialog&>(dialog);
  files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
  dialog.accept();  // QFileDialog's own, through the public QDialog one
  std::printf("The save dialog chose %s\n", qPrintable(files.selectedFiles().value(0)));
}

// Rests the pointer on `chart`'s first marker in `view`, held there past the
// view's own tool-tip time; false when the chart has no marker.
bool RestOnFirstMarker(QChart& chart, QChartView& view) {
  for (QAbstractSeries* series : chart.series()) {
    auto* markers = qobject_cast<QScatterSeries*>(series);
    if (!markers || markers->count() == 0) continue;
    const QPoint at = view.mapFromScene(chart.mapToPosition(markers->at(0), markers));
    QCursor::setPos(view.viewport()->mapToGlobal(at));
    emit markers->hovered(markers->at(0), true);
    settle(2500);
    QHelpEvent rest(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &rest);
    settle(300);
    return true;
  }
  return false;
}

int usage() {
  std::fprintf(stderr,
               "usage: app_screenshot FILE OUT.png [--slot N] [--group G] [--size WxH] [--look L]\n"
               "       [--logo BMP | --owner | --about | --manual DIR [--page PAGE] | --chart | --splits | --lost\n"
               "        | --library | --library-trend | --library-records | --trends | --hover\n"
               "        | --report [--print | --save-pdf] | --export-csv] [--tile h|v] [--minimize-all]\n"
               "       [--receive] [--screen] [--language en|da]\n");
  return 2;
}

// 40 generated images of 20 sessions in a new library at `path`.
std::unique_ptr<pitdesk::library::Library> GeneratedLibrary(const QString& path) {
  auto lib = std::make_unique<pitdesk::library::Library>(path.toStdString());
  FillLibrary(*lib, 40, 20, false);
  return lib;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace pitdesk;
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments().mid(1);
  QStringList files;
  int session = 1;
  int group = app::NavigationPanel::SessionInfo;
  QSize size(1400, 860);
  QString logo;
  bool owner = false;
  bool about = false;
  QString manual, page = QStringLiteral("index.md");
  int look = -1;  // the first start's look
  auto language = language::Language::English;
  int chartView = -1;  // none; 0 the lap times, 1 the splits
  bool lost = false;
  bool library = false;
  bool trends = false;
  QString tile;  // "h" or "v"
  bool minimizeAll = false;
  bool hover = false;
  QString libraryView;  // "--library-trend" or "--library-records"
  bool receive = false;
  bool report = false;
  QString reportCommand;  // "--print" or "--save-pdf"
  bool exportCsv = false;
  bool screen = false;
  for (int i = 0; i < args.size(); ++i) {
    bool ok = true;
    if (args[i] == "--slot" && i + 1 < args.size()) {
      session = args[++i].toInt(&ok);
    } else if (args[i] == "--group" && i + 1 < args.size()) {
      group = args[++i].toInt(&ok);
      ok = ok && group >= 0 && group < app::NavigationPanel::GroupCount;
    } else if (args[i] == "--look" && i + 1 < args.size()) {
      look = args[++i].toInt(&ok);
      ok = ok && look >= 0 && look < app::kLookStyleCount;
    } else if (args[i] == "--manual" && i + 1 < args.size()) {
      manual = args[++i];
    } else if (args[i] == "--page" && i + 1 < args.size()) {
      page = args[++i];
    } else if (args[i] == "--language" && i + 1 < args.size()) {
      const QString code = args[++i];
      ok = code == "en" || code == "da";
      language = code == "da" ? language::Language::Danish : language::Language::English;
    } else if (args[i] == "--chart" || args[i] == "--splits" || args[i] == "--lost") {
      chartView = args[i] == "--chart" ? 0 : 1;
      lost = args[i] == "--lost";
    } else if (args[i] == "--library") {
      library = true;
    } else if (args[i] == "--trends") {
      library = trends = true;
    } else if (args[i] == "--tile" && i + 1 < args.size()) {
      tile = args[++i];
      ok = tile == "h" || tile == "v";
    } else if (args[i] == "--minimize-all") {
      minimizeAll = true;
    } else if (args[i] == "--hover") {
      hover = true;
      chartView = 0;
    } else if (args[i] == "--library-trend" || args[i] == "--library-records") {
      libraryView = args[i];
    } else if (args[i] == "--receive") {
      receive = true;
    } else if (args[i] == "--report") {
      report = true;
    } else if (args[i] == "--print" || args[i] == "--save-pdf") {
      report = true;
      reportCommand = args[i];
    } else if (args[i] == "--export-csv") {
      exportCsv = true;
    } else if (args[i] == "--screen") {
      screen = true;
    } else if (args[i] == "--about") {
      about = true;
    } else if (args[i] == "--owner") {
      owner = true;
    } else if (args[i] == "--logo" && i + 1 < args.size()) {
      logo = args[++i];
    } else if (args[i] == "--size" && i + 1 < args.size()) {
      const QStringList wh = args[++i].split('x');
      ok = wh.size() == 2;
      if (ok) size = QSize(wh[0].toInt(), wh[1].toInt());
      ok = ok && !size.isEmpty();
    } else {
      files << args[i];
    }
    if (!ok) return usage();
  }
  if (files.size() != 2) return usage();

  // The shot, of `widget` or of the whole screen.
  const auto save = [&files, screen](QWidget& widget) {
    const QPixmap picture = screen ? QGuiApplication::primaryScreen()->grabWindow(0) : widget.grab();
    if (!picture.save(files[1], "PNG")) {
      std::fprintf(stderr, "app_screenshot: cannot write %s\n", qPrintable(files[1]));
      return false;
    }
    std::printf("Wrote %s (%dx%d)\n", qPrintable(files[1]), picture.width(), picture.height());
    return true;
  };
  // The report and the export run the program's own dialogs, which wait.
  app::UserDialogs dialogs = bench::StartedProgram::QuietDialogs();
  if (report || exportCsv) {
    const app::UserDialogs standard = app::UserDialogs::standard();
    dialogs.chooseExportFile = standard.chooseExportFile;
    dialogs.confirm = standard.confirm;
    dialogs.runModal = standard.runModal;
  }
  bench::StartedProgram program(QRect(QPoint(0, 0), size), language, dialogs);
  app::MainWindow& w = program.main();
  settle(screen ? 1700 : 300);  // on the whole screen, after the start's splash
  if (receive && files[0] != "-") {
    w.attachDevice(app::DeviceConnection::Simulated(device::SimulatedImageFor(QFile::encodeName(files[0]).toStdString()),
                                                    std::make_shared<device::FakeClock>()));
    w.Timer1SecTimer();
    const bool received =
        settleUntil([&w] { return w.timerController()->busy() != app::TimerJob::Poll; }, 5000) &&
        (w.commands().receive->trigger(), settleUntil([&w] {
           return !w.device()->exchangeRunning() && w.document().deviceModel() != DeviceModel::None;
         }, 30000));
    if (!received) {
      std::fprintf(stderr, "app_screenshot: the simulated timer's memory was not received\n");
      return 1;
    }
    w.statusLine().StatusBarTimerTimer();
  } else if (files[0] != "-") {
    w.openFromCommandLine(files[0]);
    w.statusLine().StatusBarTimerTimer();  // the library's count of the open is no part of the picture
  }
  if (files[0] != "-" && w.document().deviceModel() == DeviceModel::None) {
    std::fprintf(stderr, "app_screenshot: %s did not load as a session file\n", qPrintable(files[0]));
    return 1;
  }
  if (QListWidgetItem* entry = w.navigation().sessionEntry(session)) {
    w.navigation().sessionList()->setCurrentItem(entry);
    w.NavBarLinkClick(session);
    w.summaryPopup().hide();  // a window of its own, not part of the picture
  }
  w.navigation().setActiveGroup(app::NavigationPanel::Group(group));
  if (look >= 0) w.commands().styles[look]->trigger();
  if (chartView >= 0) {
    w.LapChartMenuClick();
    w.lapChartWindow()->showMaximized();
    w.lapChartWindow()->views()->setCurrentIndex(chartView);
    w.lapChartWindow()->lostToBestBox()->setChecked(lost);
  }
  if (library) {
    if (!fillLibrary(w)) {
      std::fprintf(stderr, "app_screenshot: the library cannot be opened: %s\n", qPrintable(w.libraryStore().error()));
      return 1;
    }
    w.LibraryMenuClick();
    w.libraryWindow()->showMaximized();
    if (trends) w.libraryWindow()->tabs()->setCurrentWidget(&w.libraryWindow()->trends());
  }
  if (!tile.isEmpty()) {
    settle(200);
    (tile == "h" ? w.commands().tileHorizontally : w.commands().tileVertically)->trigger();
  }
  if (minimizeAll) w.commands().minimizeAll->trigger();
  settle(500);
  if (report || exportCsv) {
    bool saved = false;
    std::vector<ModalSteps::Step> steps;
    if (report) {
      steps.push_back([&](QDialog& d) {
        auto& preview = static_cast<app::ReportPreview&>(d);
        if (reportCommand == "--print") preview.printAction()->trigger();
        else if (reportCommand == "--save-pdf") preview.savePdfAction()->trigger();
        else saved = save(d);
        d.reject();
      });
    }
    if (reportCommand == "--print") {
      steps.push_back([&](QDialog& d) {
        saved = save(d);
        d.reject();
      });
    } else if (reportCommand == "--save-pdf" || exportCsv) {
      steps.push_back([&](QDialog& d) {
        saved = save(d);
        AcceptTyped(d, exportCsv ? QStringLiteral("Season laps") : QStringLiteral("Lap report"));
      });
    }
    ModalSteps answers(std::move(steps));
    if (report) w.ReportClick(report::ReportKind::SplitTimes);
    else w.ExportCsvMenuClick();
    return saved ? 0 : 1;
  }
  QWidget* shot = &w;
  std::unique_ptr<library::Library> lib;
  std::unique_ptr<QWidget> libraryWindow;
  if (!libraryView.isEmpty()) {
    lib = GeneratedLibrary(program.file("library.sqlite"));
    if (libraryView == "--library-trend") {
      auto* trend = new app::LibraryTrendView(lib.get());
      const library::SessionRow newest = lib->list().at(0);
      trend->showPair(QString::fromStdString(newest.drivers.at(0)), QString::fromStdString(newest.track));
      libraryWindow.reset(trend);
    } else {
      libraryWindow = std::make_unique<app::LibraryRecordsView>(lib.get());
    }
    libraryWindow->resize(size);
    libraryWindow->show();
    settle(300);
    shot = libraryWindow.get();
  }
  if (about) {
    w.AboutMenuClick();
    settle(300);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<app::SplashWindow*>(top); box && box->role() == app::SplashWindow::Role::About)
        shot = box;
  }
  if (owner) {
    auto* dialog = w.findChild<app::OwnerDialog*>();
    dialog->fillFrom(w.document());
    dialog->show();
    settle(300);
    shot = dialog;
  }
  if (!logo.isEmpty()) {
    auto* dialog = w.findChild<app::LogoDialog*>();
    dialog->showLogoOf(w.document().image(), w.document().imageModel());
    dialog->chooseOpenFile = [&logo](QWidget*) { return logo; };
    dialog->reportError = [](QWidget*, const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); };
    dialog->loadPicture();
    dialog->show();
    settle(300);
    shot = dialog;
  }
  if (!manual.isEmpty()) {
    auto* help = new app::HelpWindow(manual, &w);
    help->showPage(page);
    help->show();
    settle(300);
    shot = help;
  }
  if (hover) {
    // The trend's chart when it is shown, else the lap chart.
    QChart* chart = w.lapChartWindow()->lapChart();
    auto* view = qobject_cast<QChartView*>(w.lapChartWindow()->views()->currentWidget());
    if (auto* trend = qobject_cast<app::LibraryTrendView*>(libraryWindow.get())) {
      chart = trend->chart();
      view = trend->findChild<QChartView*>();
    }
    if (!RestOnFirstMarker(*chart, *view)) {
      std::fprintf(stderr, "app_screenshot: the chart has no marker to hover\n");
      return 1;
    }
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (!screen.save(files[1], "PNG")) return 1;
    std::printf("Wrote %s (screen)\n", qPrintable(files[1]));
    return 0;
  }
  return save(*shot) ? 0 : 1;
}
