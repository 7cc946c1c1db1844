/*
 * Builds the main window: its commands, menus, toolbars, the MDI area that holds the split-times
 * window, the toolbox dock and the status bar. The constructor runs the create steps in a fixed
 * order, because later steps use what earlier ones made. Menus and toolbars attach the actions
 * made in createActions, the report button borrows the report menu made in createMenus, and the
 * dock adds its toggle to the View menu, which it finds by object name. Restoring the saved
 * layouts comes only after every bar, dock and status panel exists.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/app_info.h"
#include "app/command_icons.h"
#include "app/emblem.h"
#include "app/navigation_panel.h"
#include "app/records_panel.h"
#include "app/splash_window.h"
#include "app/split_times_window.h"
#include "app/status_icons.h"
#include "app/status_line.h"
#include "app/summary_popup.h"
#include "app/update_wizard.h"
#include "report/report.h"

namespace pitdesk::app {
namespace {

QAction* makeAction(QObject* parent, const QString& name, const QString& text,
                    const QIcon& icon = {}, const QKeySequence& shortcut = {}) {
  // A QActionGroup passed as parent takes the new action into the group, which is how the style
  // and language items become exclusive choices.
  auto* action = new QAction(icon, text, parent);
  // The object name is the handle other code uses to find the action, such as a lookup by name.
  action->setObjectName(name);
  // An empty sequence leaves the action with no shortcut at all, instead of an empty one.
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

}  // namespace

// FormCreate: the window is built and its saved layouts restored in the
// order the program has always started in.
MainWindow::MainWindow(AppPaths paths, UserDialogs dialogs, QWidget* parent)
    : QMainWindow(parent),
      paths_(std::move(paths)),
      dialogs_(std::move(dialogs)),
      settings_(Settings::read(IniFile::load(paths_.settingsFile))),
      history_(paths_.historyFile) {
  SetFileDialogSize(settings_.fileDialog);
  setObjectName("MainForm");
  setWindowTitle(kAppTitle);
  setWindowIcon(ProgramWindowIcon());
  setAcceptDrops(true);
  // The splash comes first so that it is on screen while the rest of the window is built.
  createSplash();
  // The actions must exist before the menus and toolbars that add them.
  createActions();
  createMenus();
  // Must follow createMenus: the report button's arrow uses ReportMenu_.
  createToolBars();
  createCentralArea();
  // Must follow createMenus: the toolbox toggle goes into the menu named "ViewMenu".
  createDockWindows();
  createStatusBar();
  restoreBarLayout();
  restoreDockingLayout();
  readMainPlacement();
  loadHistory();
  document_.setDeviceModel(DeviceModel::None);
  startStartupTimer();
}

MainWindow::~MainWindow() {
  delete splash_;  // still up when the window goes within its first 1500 ms
}

void MainWindow::AboutMenuClick() {
  // A new window each time, not modal; it goes when its picture is clicked.
  auto* about = new SplashWindow(ProgramVersion(), SplashWindow::Role::About);
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->show();
  // Paints the window at once, before control goes back to the event loop.
  about->repaint();
}

void MainWindow::createSplash() {
  splash_ = new SplashWindow(ProgramVersion());
  splash_->setAttribute(Qt::WA_DeleteOnClose);
  splash_->show();
  // Forces the first paint now, because the constructor keeps the event loop from running until
  // the window is built.
  splash_->repaint();
}

void MainWindow::createActions() {
  Commands& c = commands_;
  c.open = makeAction(this, "OpenMenu", tr("&Open"), CommandIcon(CommandPicture::Open),
                      QKeySequence(Qt::CTRL | Qt::Key_O));
  c.save = makeAction(this, "SaveMenu", tr("&Save"), CommandIcon(CommandPicture::Save),
                      QKeySequence(Qt::CTRL | Qt::Key_S));
  c.saveAs = makeAction(this, "SaveAsMenu", tr("Save &As..."), CommandIcon(CommandPicture::SaveAs));
  c.reportBtn = makeAction(this, "ReportBtn", tr("Report"),
                           CommandIcon(CommandPicture::Report));
  c.exit = makeAction(this, "ExitMenu", tr("E&xit"), CommandIcon(CommandPicture::Exit),
                      QKeySequence(Qt::CTRL | Qt::Key_X));
  c.exit->setIconText(tr("Exit"));
  c.receive = makeAction(this, "OrvaneBtn", tr("&Receive"), StatusIcon(picture::kReceiving),
                         QKeySequence(Qt::CTRL | Qt::Key_R));
  c.receive->setIconText(tr("Receive"));
  c.updateOrvane = makeAction(this, "UpdateOrvaneMenu", tr("&Update Orvane"));
  c.updateOrvane->setVisible(false);
  c.copy = makeAction(this, "CopyMenu", tr("&Copy to Clipboard"), {},
                      QKeySequence(Qt::CTRL | Qt::Key_Insert));
  c.paste = makeAction(this, "PasteMenu", tr("&Paste"), {}, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  c.exportTimes = makeAction(this, "ExportTimesMenu", tr("Export T&imes"));
  c.exportDrivers = makeAction(this, "DriversMenu", tr("Export &Drivers"));
  c.exportTracks = makeAction(this, "TrackMenu", tr("Export &Tracks"));
  c.splitTimes = makeAction(this, "SplitTimesMenu", tr("&Lap && Split Times"),
                            CommandIcon(CommandPicture::SplitTimes));
  c.timing = makeAction(this, "TimingBtn", tr("Timing"), CommandIcon(CommandPicture::Timing));
  c.lapChart = makeAction(this, "LapChartMenu", tr("Lap &Chart"), CommandIcon(CommandPicture::Timing));
  c.exportCsv = makeAction(this, "ExportCsvMenu", tr("Export &CSV..."));
  c.logo = makeAction(this, "LogoMenu", tr("Lo&go"));
  c.owner = makeAction(this, "OwnerMenu", tr("&Owner"));

  // Both arrays run in LookStyleIndex order, 0 Standard to 5 Use Look & Feel, so i is the index
  // applyStyle receives.
  const char* styleNames[6] = {"StandardMenu", "EnhancedMenu", "FlatMenu",
                               "XPMenu",       "OfficeMenu",   "LookFeelMenu"};
  const QString styleTexts[6] = {tr("&Standard"), tr("En&hanced"), tr("&Flat"),
                                 tr("&XP"),       tr("&Office"),   tr("Use Loo&k && Feel")};
  styleGroup_ = new QActionGroup(this);
  for (int i = 0; i < 6; ++i) {
    c.styles[i] = makeAction(styleGroup_, styleNames[i], styleTexts[i]);
    c.styles[i]->setCheckable(true);
    // Connected to triggered, not toggled, so checking an item from code, as on the next lines or
    // when restoring, does not run applyStyle.
    connect(c.styles[i], &QAction::triggered, this, [this, i] { applyStyle(i); });
  }
  // Matches LookState's default, which is Office in every part.
  c.styles[4]->setChecked(true);  // Office, the design choice
  c.showCaptions = makeAction(this, "ShowCaptions", tr("Sho&w Captions"));
  c.largeIcons = makeAction(this, "LargeIconsMenu", tr("&Large Icons"));
  c.colorIcons = makeAction(this, "ShowColor", tr("&Color Icons"));
  for (QAction* a : {c.showCaptions, c.largeIcons, c.colorIcons}) {
    a->setCheckable(true);
    // Connected to toggled, so setting any of the three checks from code also restyles the
    // toolbars.
    connect(a, &QAction::toggled, this, &MainWindow::applyToolBarLook);
  }

  languageGroup_ = new QActionGroup(this);
  c.danish = makeAction(languageGroup_, "DanishMenu", tr("&Danish"));
  c.english = makeAction(languageGroup_, "EnglishMenu", tr("&English"));
  for (QAction* a : {c.danish, c.english}) a->setCheckable(true);

  c.cascade = makeAction(this, "CascadeMenu", tr("&Cascade"), CommandIcon(CommandPicture::Cascade));
  c.cascade->setIconText(tr("Cascade"));
  c.tileHorizontally = makeAction(this, "TileHorizontallyMenu", tr("Tile &Horizontally"),
                                  CommandIcon(CommandPicture::TileHorizontally));
  c.tileHorizontally->setIconText(tr("Horizontal"));
  c.tileVertically = makeAction(this, "TileVerticallyMenu", tr("&Tile Vertically"),
                                CommandIcon(CommandPicture::TileVertically));
  c.tileVertically->setIconText(tr("Vertical"));
  c.minimizeAll = makeAction(this, "MinimizeAllMenu", tr("&Minimize All"));
  c.restoreAll = makeAction(this, "RestoreAllMenu", tr("&Restore All"));
  c.restoreAll->setEnabled(false);
  c.help = makeAction(this, "HelpMenu", tr("&Help"), {}, QKeySequence(Qt::Key_F1));
  c.about = makeAction(this, "AboutMenu", tr("&About..."));
  c.updatePitdesk = makeAction(this, "UpdatePCMenu", tr("&Update Pitdesk"));

  // The commands that only have something to work on once data is loaded or
  // a timer is attached.
  setDataCommandsEnabled(false);
  // Commands with nothing behind them yet (help, the clipboard, the Danish
  // texts) stay off, so that no enabled command does nothing.
  for (QAction* a : {c.help, c.copy, c.paste, c.danish})
    if (a) a->setEnabled(false);
  // Logo, Owner and Receive also start disabled.
  c.logo->setEnabled(false);
  c.owner->setEnabled(false);
  c.receive->setEnabled(false);

  connect(c.open, &QAction::triggered, this, &MainWindow::OpenBtnClick);
  connect(c.save, &QAction::triggered, this, &MainWindow::SaveBtnClick);
  connect(c.saveAs, &QAction::triggered, this, &MainWindow::SaveAsBtnClick);
  connect(c.exit, &QAction::triggered, this, &QWidget::close);
  connect(c.updatePitdesk, &QAction::triggered, this,
          [this] { RunUpdateWizard(this, paths_.settingsFile, dialogs_.runModal); });
  connect(c.exportTimes, &QAction::triggered, this, &MainWindow::ExportTimesMenuClick);
  connect(c.exportDrivers, &QAction::triggered, this, &MainWindow::DriversMenuClick);
  connect(c.exportTracks, &QAction::triggered, this, &MainWindow::TrackMenuClick);
  connect(c.splitTimes, &QAction::triggered, this, &MainWindow::SplitTimesMenuClick);
  connect(c.about, &QAction::triggered, this, &MainWindow::AboutMenuClick);
  // The Timing toolbar button and the Lap Chart menu item run the same handler.
  connect(c.timing, &QAction::triggered, this, &MainWindow::LapChartMenuClick);
  connect(c.lapChart, &QAction::triggered, this, &MainWindow::LapChartMenuClick);
  // The toolbar button always makes the split-times report; the other two kinds come from the menu
  // on its arrow.
  connect(c.reportBtn, &QAction::triggered, this, [this] { ReportClick(report::ReportKind::SplitTimes); });
  connect(c.exportCsv, &QAction::triggered, this, &MainWindow::ExportCsvMenuClick);
}

void MainWindow::createMenus() {
  const Commands& c = commands_;
  fileMenu_ = menuBar()->addMenu(tr("&File"));
  fileMenu_->setObjectName("FileMenu");
  fileMenu_->addAction(c.open);
  fileMenu_->addAction(c.save);
  fileMenu_->addAction(c.saveAs);
  ReportMenu_ = new QMenu(tr("&Report"), fileMenu_);
  ReportMenu_->setObjectName("ReportMenu");
  // References into commands_, not c, because c is const; assigning through first stores each new
  // action in its commands_ member.
  const std::pair<QAction*&, report::ReportKind> reports[] = {
      {commands_.reportSplitTimes, report::ReportKind::SplitTimes},
      {commands_.reportDrivers, report::ReportKind::Drivers},
      {commands_.reportTracks, report::ReportKind::Tracks}};
  const QString reportTexts[] = {tr("&Split Times"), tr("&Drivers"), tr("&Tracks")};
  const char* reportNames[] = {"ReportSplitTimesMenu", "ReportDriversMenu", "ReportTracksMenu"};
  for (int i = 0; i < 3; ++i) {
    const report::ReportKind kind = reports[i].second;
    // kind is captured by value, so each item keeps its own report kind after the loop has moved
    // on.
    reports[i].first = ReportMenu_->addAction(reportTexts[i], this, [this, kind] { ReportClick(kind); });
    reports[i].first->setObjectName(reportNames[i]);
  }
  // The submenu's own action stands for the whole Report entry, so disabling it disables all three
  // reports at once.
  commands_.report = ReportMenu_->menuAction();
  commands_.report->setEnabled(false);  // a data command
  fileMenu_->addAction(commands_.report);
  fileMenu_->addSeparator();
  fileMenu_->addAction(c.exit);
  historySeparator_ = fileMenu_->addSeparator();
  // The last item of the File menu, after Exit; it starts hidden.
  historySeparator_->setVisible(false);

  TransferMenu_ = menuBar()->addMenu(tr("&Transfer"));
  TransferMenu_->setObjectName("TransferMenu");
  TransferMenu_->addAction(c.receive);
  TransferMenu_->addAction(c.updateOrvane);
  // Disabling the menu action greys out the whole Transfer menu, including Receive.
  TransferMenu_->menuAction()->setEnabled(false);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->addAction(c.copy);
  edit->addAction(c.paste);
  QMenu* exportMenu = edit->addMenu(tr("E&xport"));
  exportMenu->setObjectName("ExportMenu");
  exportMenu->addAction(c.exportTimes);
  exportMenu->addAction(c.exportDrivers);
  exportMenu->addAction(c.exportTracks);
  exportMenu->addAction(c.exportCsv);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->addAction(c.splitTimes);
  view->addAction(c.lapChart);
  view->setObjectName("ViewMenu");

  QMenu* tools = menuBar()->addMenu(tr("T&ools"));
  tools->addAction(c.logo);
  tools->addAction(c.owner);
  tools->addSeparator();
  QMenu* look = tools->addMenu(tr("Look && &Feel"));
  // The indices list Enhanced, Flat, Office, Standard, Use Look & Feel, XP.
  for (int i : {1, 2, 4, 0, 5, 3}) look->addAction(c.styles[i]);  // alphabetical, as always shown
  look->addSeparator();
  look->addAction(c.showCaptions);
  look->addAction(c.largeIcons);
  look->addAction(c.colorIcons);
  QMenu* language = tools->addMenu(tr("&Language"));
  language->addAction(c.danish);
  // The placeholder languages are disabled, belong to the menu and not to languageGroup_, and sit
  // so that the list stays alphabetical: Danish, Dutch, English, French, German, Italian, Spanish.
  for (const QString& text : {tr("D&utch")}) language->addAction(text)->setEnabled(false);
  language->addAction(c.english);
  for (const QString& text : {tr("&French"), tr("&German"), tr("&Italian"), tr("&Spanish")})
    language->addAction(text)->setEnabled(false);

  QMenu* window = menuBar()->addMenu(tr("&Window"));
  for (QAction* a : {c.cascade, c.tileHorizontally, c.tileVertically, c.minimizeAll, c.restoreAll})
    window->addAction(a);

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(c.help);
  help->addAction(c.about);
  help->addAction(c.updatePitdesk);
}

void MainWindow::createToolBars() {
  const Commands& c = commands_;
  auto makeBar = [this](const QString& title, const QString& name) {
    // addToolBar places each new bar after the ones before it, so the bars start in File,
    // Transfer, Window, View order.
    QToolBar* bar = addToolBar(title);
    // The object name lets the saved bar layout find this bar again.
    bar->setObjectName(name);
    return bar;
  };
  toolBars_[0] = makeBar(tr("File"), "FileBar");
  toolBars_[0]->addAction(c.exit);
  toolBars_[0]->addSeparator();
  toolBars_[0]->addAction(c.open);
  toolBars_[0]->addAction(c.save);
  toolBars_[0]->addAction(c.saveAs);
  toolBars_[0]->addSeparator();
  toolBars_[0]->addAction(c.reportBtn);
  // The button makes the split-times report; its arrow offers all three.
  if (auto* button = qobject_cast<QToolButton*>(toolBars_[0]->widgetForAction(c.reportBtn))) {
    button->setMenu(ReportMenu_);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  toolBars_[1] = makeBar(tr("Transfer"), "TransferBar");
  toolBars_[1]->addAction(c.receive);
  toolBars_[2] = makeBar(tr("Window"), "WindowBar");
  toolBars_[2]->addAction(c.cascade);
  toolBars_[2]->addAction(c.tileHorizontally);
  toolBars_[2]->addAction(c.tileVertically);
  toolBars_[3] = makeBar(tr("View"), "ViewBar");
  toolBars_[3]->addAction(c.timing);
  // Runs once all four bars exist, so the caption, size and colour settings reach every bar.
  applyToolBarLook();
}

void MainWindow::createCentralArea() {
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("MdiArea");
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
  connect(commands_.cascade, &QAction::triggered, mdiArea_, &QMdiArea::cascadeSubWindows);
  connect(commands_.tileVertically, &QAction::triggered, mdiArea_, &QMdiArea::tileSubWindows);
  connect(commands_.tileHorizontally, &QAction::triggered, mdiArea_, &QMdiArea::tileSubWindows);
  connect(commands_.minimizeAll, &QAction::triggered, this, [this] {
    // Each sub-window is minimised in turn; an area with no sub-windows does nothing.
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) w->showMinimized();
  });
  summaryPopup_ = new SummaryPopup(this);
}

void MainWindow::attachSplitTimes(SplitTimesWindow* window) {
  splitTimes_ = window;
  // The split-times window goes into the MDI area with its own window flags.
  mdiArea_->addSubWindow(window, window->windowFlags());
  // With delete-on-close off, closing the window hides it instead of destroying the object
  // splitTimes_ points to.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  // Opens filling the MDI area.
  window->showMaximized();
  connect(window, &SplitTimesWindow::exportTimesRequested, this, &MainWindow::ExportTimesMenuClick);
  // Without the navigation panel, as before createDockWindows has run, the sessionShown link is
  // not made and is not made later by this call.
  if (navigation_) connect(window, &SplitTimesWindow::sessionShown, navigation_, &NavigationPanel::highlightSession);
}

void MainWindow::createDockWindows() {
  toolboxDock_ = new QDockWidget(tr("Toolbox"), this);
  toolboxDock_->setObjectName("Toolbox");
  toolboxDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  navigation_ = new NavigationPanel(toolboxDock_);
  toolboxDock_->setWidget(navigation_);
  addDockWidget(Qt::LeftDockWidgetArea, toolboxDock_);
  // Sets the dock's starting width to the width the navigation panel asks for.
  resizeDocks({toolboxDock_}, {navigation_->sizeHint().width()}, Qt::Horizontal);
  // The dock's own checkable action, which shows and hides it and follows it when the user closes
  // it.
  commands_.toolbox = toolboxDock_->toggleViewAction();
  commands_.toolbox->setObjectName("ToolboxMenu");
  commands_.toolbox->setText(tr("Toolbox"));
  // Searches every menu under the menu bar; only the one named in createMenus gets the toggle, and
  // if that name changes the toggle silently goes missing.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>())
    if (menu->objectName() == "ViewMenu") menu->addAction(commands_.toolbox);
  connect(navigation_, &NavigationPanel::sessionEntryClicked, this, &MainWindow::NavBarLinkClick);
  // Record clicks come from the records panel inside the navigation panel, not from the navigation
  // panel itself.
  connect(&navigation_->records(), &RecordsPanel::recordClicked, this, &MainWindow::RecordClick);
}

void MainWindow::createStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(true);
  // The three panels keep their widths while there is room; in a narrow
  // window they give way, so the message is never cut.
  byteCountPanel_ = new StatusPanel(150, bar);
  bar->addWidget(byteCountPanel_);
  // The progress bar's panel keeps its width while the bar is hidden.
  auto* progressPanel = new StatusPanel(120, bar);
  // The bar is a child of its panel, not of the status bar, so hiding it leaves the panel and its
  // 120-pixel space in place.
  Progress_ = new QProgressBar(progressPanel);
  Progress_->setObjectName("Progress");
  Progress_->setRange(0, 100);
  Progress_->setTextVisible(false);
  // A 116 by 14 bar at x 2 leaves a 2-pixel margin on each side of the 120-pixel panel.
  Progress_->setGeometry(2, 3, 116, 14);
  Progress_->hide();
  bar->addWidget(progressPanel);
  // The third panel holds no widget.
  bar->addWidget(new StatusPanel(70, bar));
  statusLine_ = new StatusLine(bar);
  statusLine_->label()->setObjectName("HTMLStatusBar");
  // Stretch 1 gives the status line all the width the three fixed panels leave over.
  bar->addWidget(statusLine_->label(), 1);
}

}  // namespace pitdesk::app
