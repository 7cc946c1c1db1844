/*
 * Builds the main window and the parts it owns: one QAction per command, the menus and toolbars
 * that share those actions, the MDI area with its window commands, the Toolbox dock and the status
 * bar. The constructor runs these steps in a fixed order because later steps read what earlier
 * ones made, and the restores and the startup timer come last. Actions and menus are created
 * without text; retranslate() labels every one of them, both at construction and again on each
 * language change. attachSplitTimes() later adds the split-times window to the MDI area and keeps
 * the workspace's selection in step with it.
 */
#include "app/windows/main_window.h"
#include "app/mdi/mdi_tiling.h"
#include "app/looks/menu_keep_open.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/platform/app_info.h"
#include "app/looks/command_icons.h"
#include "app/looks/drawn_icon.h"
#include "app/looks/emblem.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/records_panel.h"
#include "app/windows/splash_window.h"
#include "app/windows/split_times_window.h"
#include "app/looks/status_icons.h"
#include "app/windows/status_line.h"
#include "app/windows/summary_popup.h"
#include "app/dialogs/timer_access_dialog.h"
#include "app/update/update_wizard.h"
#include "app/timer/timer_ids_setting.h"
#include "language/language_switch.h"
#include "report/report.h"

namespace pitdesk::app {
namespace {

// The texts come from MainWindow::retranslate.
QAction* makeAction(QObject* parent, const QString& name, const QIcon& icon = {},
                    const QKeySequence& shortcut = {}) {
  // The text stays empty so that retranslate() is the only place that labels an action; a parent
  // that is a QActionGroup also puts the action into that group.
  auto* action = new QAction(icon, QString(), parent);
  action->setObjectName(name);
  // An empty sequence sets no shortcut, so the many commands created without one keep none.
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

// The object name is what saved layouts and lookups use; the title comes from retranslate().
QMenu* makeMenu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  return menu;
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
  // The members are initialised in declaration order (paths_, dialogs_, settings_, workspace_,
  // history_), so paths_ already holds the moved paths when settings_ and history_ read their file
  // names from it.
  SetFileDialogSize(settings_.fileDialog);
  setObjectName("MainForm");
  setWindowTitle(kAppTitle);
  // ProgramIcon at the sizes a window manager asks for, drawn when asked.
  setWindowIcon(IconOfSizes(ProgramIcon, {16, 32, 48, 64}));
  setAcceptDrops(true);
  // The order of the steps below matters. createToolBars() uses ReportMenu_ from createMenus().
  // createDockWindows() adds to viewMenu_ and sets commands_.toolbox. retranslate() writes texts
  // into all of these, toolboxDock_ included, so it has to run after them.
  createSplash();
  createActions();
  createMenus();
  createToolBars();
  createCentralArea();
  createDockWindows();
  createLibraryCommands();
  createStatusBar();
  connectWorkspace();
  // Every action, menu, bar and the dock exist at this point, so the first labelling reaches all
  // of them.
  retranslate();
  restoreBarLayout();
  restoreDockingLayout();
  readMainPlacement();
  loadHistory();
  workspace_.document().setDeviceModel(DeviceModel::None);
  startStartupTimer();
}

MainWindow::~MainWindow() {
  // Focus moves while the children go: the commands are not derived any more.
  disconnect(qApp, nullptr, this, nullptr);
  // splash_ is a QPointer. Once the splash has closed and deleted itself it reads null, and this
  // delete then does nothing.
  delete splash_;  // still up when the window goes within its first 1500 ms
}

void MainWindow::AboutMenuClick() {
  // A new window each time, not modal; it goes when its picture is clicked.
  auto* about = new SplashWindow(ProgramVersion(), SplashWindow::Role::About);
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->show();
  // repaint() paints at once instead of waiting for the event loop.
  about->repaint();
}

void MainWindow::createSplash() {
  splash_ = new SplashWindow(ProgramVersion());
  splash_->setAttribute(Qt::WA_DeleteOnClose);
  // With WA_DeleteOnClose the splash deletes itself when closed, and splash_ then becomes null.
  splash_->show();  // a splash window is painted as it is shown
}

void MainWindow::createActions() {
  // Each action is stored in commands_, so its menu entry and toolbar button stay one object with
  // one enabled and checked state.
  Commands& c = commands_;
  c.open = makeAction(this, "OpenMenu", CommandIcon(CommandPicture::Open), QKeySequence(Qt::CTRL | Qt::Key_O));
  c.save = makeAction(this, "SaveMenu", CommandIcon(CommandPicture::Save), QKeySequence(Qt::CTRL | Qt::Key_S));
  c.saveAs = makeAction(this, "SaveAsMenu", CommandIcon(CommandPicture::SaveAs));
  c.reportBtn = makeAction(this, "ReportBtn", CommandIcon(CommandPicture::Report));
  c.exit = makeAction(this, "ExitMenu", CommandIcon(CommandPicture::Exit), QKeySequence(Qt::CTRL | Qt::Key_X));
  c.receive = makeAction(this, "OrvaneBtn", StatusIcon(picture::kReceiving), QKeySequence(Qt::CTRL | Qt::Key_R));
  c.updateOrvane = makeAction(this, "UpdateOrvaneMenu");
  c.updateOrvane->setVisible(false);
  c.copy = makeAction(this, "CopyMenu", {}, QKeySequence(Qt::CTRL | Qt::Key_Insert));
  // setShortcuts replaces the single shortcut set by makeAction. The first sequence in the list is
  // the primary one, so Ctrl+Insert is the one menus display.
  c.copy->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_C)});
  c.paste = makeAction(this, "PasteMenu", {}, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  c.paste->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_V)});
  c.exportTimes = makeAction(this, "ExportTimesMenu");
  c.exportDrivers = makeAction(this, "DriversMenu");
  c.exportTracks = makeAction(this, "TrackMenu");
  c.splitTimes = makeAction(this, "SplitTimesMenu", CommandIcon(CommandPicture::SplitTimes));
  c.timing = makeAction(this, "TimingBtn", CommandIcon(CommandPicture::Timing));
  c.lapChart = makeAction(this, "LapChartMenu", CommandIcon(CommandPicture::Timing));
  c.exportCsv = makeAction(this, "ExportCsvMenu");
  c.logo = makeAction(this, "LogoMenu");
  c.owner = makeAction(this, "OwnerMenu");

  const char* styleNames[kLookStyleCount] = {"StandardMenu", "EnhancedMenu", "FlatMenu",
                                             "XPMenu",       "OfficeMenu",   "LookFeelMenu"};
  // A QActionGroup is exclusive by default, so checking one style unchecks the one checked before.
  styleGroup_ = new QActionGroup(this);
  for (int i = 0; i < kLookStyleCount; ++i) {
    // styleNames must stay in the index order that applyStyle(i) and Commands::styles use, 0
    // Standard to 5 Use Look & Feel.
    c.styles[i] = makeAction(styleGroup_, styleNames[i]);
    c.styles[i]->setCheckable(true);
    connect(c.styles[i], &QAction::triggered, this, [this, i] { applyStyle(i); });
  }
  // This matches the default styleIndex_ of 4. Only the mark is set here; applyStyle() is not run.
  c.styles[4]->setChecked(true);  // Office, the design choice
  c.showCaptions = makeAction(this, "ShowCaptions");
  c.largeIcons = makeAction(this, "LargeIconsMenu");
  c.colorIcons = makeAction(this, "ShowColor");
  for (QAction* a : {c.showCaptions, c.largeIcons, c.colorIcons}) a->setCheckable(true);
  // The options are the settings'; the check marks show them.
  const std::pair<QAction*, bool LookSettings::*> options[] = {
      {c.showCaptions, &LookSettings::captions}, {c.largeIcons, &LookSettings::largeIcons},
      {c.colorIcons, &LookSettings::colorIcons}};
  // Each pair binds an action to a bool member of LookSettings, so a single loop both sets the
  // initial mark and writes the option back when the action is toggled.
  for (auto [action, option] : options) {
    action->setChecked(settings_.look.*option);
    connect(action, &QAction::triggered, this, [this, option](bool on) { settings_.look.*option = on; });
  }
  // Qt invokes the slots of one signal in the order they were connected. The setting is therefore
  // written by the lambda above before these handlers apply it.
  connect(c.showCaptions, &QAction::triggered, this, &MainWindow::ShowCaptionsClick);
  connect(c.largeIcons, &QAction::triggered, this, &MainWindow::LargeIconsMenuClick);
  connect(c.colorIcons, &QAction::triggered, this, &MainWindow::ShowColorClick);

  // The language entries form their own exclusive group, apart from the styles.
  languageGroup_ = new QActionGroup(this);
  c.danish = makeAction(languageGroup_, "DanishMenu");
  c.english = makeAction(languageGroup_, "EnglishMenu");
  for (QAction* a : {c.danish, c.english}) a->setCheckable(true);
  const char* otherLanguages[5] = {"DutchMenu", "FrenchMenu", "GermanMenu", "ItalianMenu", "SpanishMenu"};
  for (int i = 0; i < 5; ++i) {
    otherLanguages_[i] = makeAction(languageGroup_, otherLanguages[i]);
    otherLanguages_[i]->setCheckable(true);
    // Being in the group, these entries still keep the check mark exclusive across all seven
    // languages.
    otherLanguages_[i]->setEnabled(false);  // no texts in these languages
  }

  c.cascade = makeAction(this, "CascadeMenu", CommandIcon(CommandPicture::Cascade));
  c.tileHorizontally = makeAction(this, "TileHorizontallyMenu", CommandIcon(CommandPicture::TileHorizontally));
  c.tileVertically = makeAction(this, "TileVerticallyMenu", CommandIcon(CommandPicture::TileVertically));
  c.minimizeAll = makeAction(this, "MinimizeAllMenu");
  c.restoreAll = makeAction(this, "RestoreAllMenu");
  c.restoreAll->setEnabled(false);
  c.help = makeAction(this, "HelpMenu", {}, QKeySequence(Qt::Key_F1));
  c.about = makeAction(this, "AboutMenu");
  c.updatePitdesk = makeAction(this, "UpdatePCMenu");
  c.timerAccess = makeAction(this, "TimerAccessMenu");

  // The clipboard commands follow the grid that has the keyboard focus.
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::updateCommands);
  connect(c.help, &QAction::triggered, this, &MainWindow::HelpMenuClick);
  connect(c.copy, &QAction::triggered, this, &MainWindow::CopyMenuClick);
  connect(c.paste, &QAction::triggered, this, &MainWindow::PasteMenuClick);

  connect(c.open, &QAction::triggered, this, &MainWindow::OpenBtnClick);
  connect(c.save, &QAction::triggered, this, &MainWindow::SaveBtnClick);
  connect(c.saveAs, &QAction::triggered, this, &MainWindow::SaveAsBtnClick);
  connect(c.exit, &QAction::triggered, this, &QWidget::close);
  connect(c.updatePitdesk, &QAction::triggered, this,
          [this] { RunUpdateWizard(this, paths_, dialogs_.runModal); });
  connect(c.timerAccess, &QAction::triggered, this, [this] {
    TimerAccessDialog dialog(TimerIdsSetting(paths_), FindTimerAccessTools(), this);
    dialogs_.runModal(dialog);
  });
  connect(c.exportTimes, &QAction::triggered, this, &MainWindow::ExportTimesMenuClick);
  connect(c.exportDrivers, &QAction::triggered, this, &MainWindow::DriversMenuClick);
  connect(c.exportTracks, &QAction::triggered, this, &MainWindow::TrackMenuClick);
  connect(c.splitTimes, &QAction::triggered, this, &MainWindow::SplitTimesMenuClick);
  connect(c.about, &QAction::triggered, this, &MainWindow::AboutMenuClick);
  connect(c.danish, &QAction::triggered, this, &MainWindow::DanishMenuClick);
  connect(c.english, &QAction::triggered, this, &MainWindow::EnglishMenuClick);
  // Timing and View > Lap Chart are two actions that share one handler.
  connect(c.timing, &QAction::triggered, this, &MainWindow::LapChartMenuClick);
  connect(c.lapChart, &QAction::triggered, this, &MainWindow::LapChartMenuClick);
  // The toolbar button always makes the split-times report; the other kinds are reached through
  // the menu attached to it in createToolBars().
  connect(c.reportBtn, &QAction::triggered, this, [this] { ReportClick(report::ReportKind::SplitTimes); });
  connect(c.exportCsv, &QAction::triggered, this, &MainWindow::ExportCsvMenuClick);
}

void MainWindow::createMenus() {
  const Commands& c = commands_;
  fileMenu_ = makeMenu(this, "FileMenu");
  menuBar()->addMenu(fileMenu_);
  fileMenu_->addAction(c.open);
  fileMenu_->addAction(c.save);
  fileMenu_->addAction(c.saveAs);
  ReportMenu_ = makeMenu(fileMenu_, "ReportMenu");
  // The pairs hold references into commands_, so the assignment in the loop fills
  // commands_.reportSplitTimes and the other two, even though `c` is a const view.
  const std::pair<QAction*&, report::ReportKind> reports[] = {
      {commands_.reportSplitTimes, report::ReportKind::SplitTimes},
      {commands_.reportDrivers, report::ReportKind::Drivers},
      {commands_.reportTracks, report::ReportKind::Tracks}};
  const char* reportNames[] = {"ReportSplitTimesMenu", "ReportDriversMenu", "ReportTracksMenu"};
  for (int i = 0; i < 3; ++i) {
    const report::ReportKind kind = reports[i].second;
    // `kind` is captured by value, so each entry keeps the report kind it was created for.
    reports[i].first = ReportMenu_->addAction(QString(), this, [this, kind] { ReportClick(kind); });
    reports[i].first->setObjectName(reportNames[i]);
    // The same three actions are also kept in reportEntries_, indexed like the reports array.
    reportEntries_[i] = reports[i].first;  // labelled by retranslate()
  }
  // The submenu is placed into the File menu through its menuAction. Keeping that action in
  // commands_.report lets the whole submenu be enabled or disabled as one command.
  commands_.report = ReportMenu_->menuAction();
  fileMenu_->addAction(commands_.report);
  fileMenu_->addSeparator();
  fileMenu_->addAction(c.exit);
  // The separator below Exit starts out hidden.
  historySeparator_ = fileMenu_->addSeparator();
  historySeparator_->setVisible(false);

  TransferMenu_ = makeMenu(this, "TransferMenu");
  menuBar()->addMenu(TransferMenu_);
  TransferMenu_->addAction(c.receive);
  TransferMenu_->addAction(c.updateOrvane);

  editMenu_ = makeMenu(this, "EditMenu");
  menuBar()->addMenu(editMenu_);
  editMenu_->addAction(c.copy);
  editMenu_->addAction(c.paste);
  exportMenu_ = makeMenu(editMenu_, "ExportMenu");
  editMenu_->addMenu(exportMenu_);
  exportMenu_->addAction(c.exportTimes);
  exportMenu_->addAction(c.exportDrivers);
  exportMenu_->addAction(c.exportTracks);
  exportMenu_->addAction(c.exportCsv);

  viewMenu_ = makeMenu(this, "ViewMenu");
  menuBar()->addMenu(viewMenu_);
  viewMenu_->addAction(c.splitTimes);
  viewMenu_->addAction(c.lapChart);

  toolsMenu_ = makeMenu(this, "ToolsMenu");
  menuBar()->addMenu(toolsMenu_);
  toolsMenu_->addAction(c.logo);
  toolsMenu_->addAction(c.owner);
  toolsMenu_->addSeparator();
  lookMenu_ = makeMenu(toolsMenu_, "LookFeelSubMenu");
  toolsMenu_->addMenu(lookMenu_);
  // As a worked order: index 1 Enhanced, 2 Flat, 4 Office, 0 Standard, 5 Use Look & Feel, 3 XP.
  for (int i : {1, 2, 4, 0, 5, 3}) lookMenu_->addAction(c.styles[i]);  // alphabetical, as always shown
  lookMenu_->addSeparator();
  lookMenu_->addAction(c.showCaptions);
  lookMenu_->addAction(c.largeIcons);
  lookMenu_->addAction(c.colorIcons);
  // A click on a style leaves the menu open, so that the styles can be tried in turn.
  KeepMenuOpenOn(*lookMenu_, QList<QAction*>(c.styles.begin(), c.styles.end()));
  languageMenu_ = makeMenu(toolsMenu_, "LanguageSubmenu");
  toolsMenu_->addMenu(languageMenu_);
  // Alphabetical: Danish, Dutch, English, French, German, Italian, Spanish.
  languageMenu_->addAction(c.danish);
  // otherLanguages_[0] is Dutch, so it goes between Danish and English; indices 1 to 4 (French to
  // Spanish) follow English.
  languageMenu_->addAction(otherLanguages_[0]);
  languageMenu_->addAction(c.english);
  for (int i = 1; i < 5; ++i) languageMenu_->addAction(otherLanguages_[i]);

  windowMenu_ = makeMenu(this, "WindowMenu");
  menuBar()->addMenu(windowMenu_);
  for (QAction* a : {c.cascade, c.tileHorizontally, c.tileVertically, c.minimizeAll, c.restoreAll})
    windowMenu_->addAction(a);

  helpMenu_ = makeMenu(this, "HelpTopMenu");
  menuBar()->addMenu(helpMenu_);
  helpMenu_->addAction(c.help);
  helpMenu_->addAction(c.about);
  helpMenu_->addAction(c.updatePitdesk);
  helpMenu_->addAction(c.timerAccess);
}

void MainWindow::createToolBars() {
  const Commands& c = commands_;
  auto makeBar = [this](const QString& name) {
    // Bar titles are left empty here and set by retranslate(); the object name is what the saved
    // bar layout refers to.
    QToolBar* bar = addToolBar(QString());
    bar->setObjectName(name);
    return bar;
  };
  toolBars_[0] = makeBar("FileBar");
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
  toolBars_[1] = makeBar("TransferBar");
  toolBars_[1]->addAction(c.receive);
  toolBars_[2] = makeBar("WindowBar");
  toolBars_[2]->addAction(c.cascade);
  toolBars_[2]->addAction(c.tileHorizontally);
  toolBars_[2]->addAction(c.tileVertically);
  toolBars_[3] = makeBar("ViewBar");
  toolBars_[3]->addAction(c.timing);
  // These calls apply the saved caption, icon-size and colour options to the bars just built.
  ShowCaptionsClick();
  LargeIconsMenuClick();
  ShowColorClick();
}

void MainWindow::retranslate() {
  Commands& c = commands_;
  // In tr() texts, `&` marks the mnemonic and `&&` is a literal ampersand. For example, "&Lap &&
  // Split Times" shows "Lap & Split Times" with L underlined.
  c.open->setText(tr("&Open"));
  c.save->setText(tr("&Save"));
  c.saveAs->setText(tr("Save &As..."));
  c.reportBtn->setText(tr("Report"));
  c.exit->setText(tr("E&xit"));
  c.exit->setIconText(tr("Exit"));
  c.receive->setText(tr("&Receive"));
  c.receive->setIconText(tr("Receive"));
  c.updateOrvane->setText(tr("&Update Orvane"));
  c.copy->setText(tr("&Copy to Clipboard"));
  c.paste->setText(tr("&Paste"));
  c.exportTimes->setText(tr("Export T&imes"));
  c.exportDrivers->setText(tr("Export &Drivers"));
  c.exportTracks->setText(tr("Export &Tracks"));
  c.splitTimes->setText(tr("&Lap && Split Times"));
  // c.toolbox is the dock's toggle action from createDockWindows(), so this line needs that step
  // to have run already.
  c.toolbox->setText(tr("Toolbox"));
  c.timing->setText(tr("Timing"));
  c.lapChart->setText(tr("Lap &Chart"));
  c.exportCsv->setText(tr("Export &CSV..."));
  c.logo->setText(tr("Lo&go"));
  c.owner->setText(tr("&Owner"));
  const QString styles[6] = {tr("&Standard"), tr("En&hanced"), tr("&Flat"),
                             tr("&XP"),       tr("&Office"),   tr("Use Loo&k && Feel")};
  for (int i = 0; i < 6; ++i) c.styles[i]->setText(styles[i]);
  c.showCaptions->setText(tr("Sho&w Captions"));
  c.largeIcons->setText(tr("&Large Icons"));
  c.colorIcons->setText(tr("&Color Icons"));
  c.danish->setText(tr("&Danish"));
  c.english->setText(tr("&English"));
  const QString otherLanguages[5] = {tr("D&utch"), tr("&French"), tr("&German"), tr("&Italian"), tr("&Spanish")};
  for (int i = 0; i < 5; ++i) otherLanguages_[i]->setText(otherLanguages[i]);
  c.cascade->setText(tr("&Cascade"));
  c.cascade->setIconText(tr("Cascade"));
  c.tileHorizontally->setText(tr("Tile &Horizontally"));
  c.tileHorizontally->setIconText(tr("Horizontal"));
  c.tileVertically->setText(tr("&Tile Vertically"));
  c.tileVertically->setIconText(tr("Vertical"));
  c.minimizeAll->setText(tr("&Minimize All"));
  c.restoreAll->setText(tr("&Restore All"));
  c.help->setText(tr("&Help"));
  c.about->setText(tr("&About..."));
  c.updatePitdesk->setText(tr("&Update Pitdesk"));
  c.timerAccess->setText(tr("Set up timer &access..."));

  fileMenu_->setTitle(tr("&File"));
  ReportMenu_->setTitle(tr("&Report"));
  const QString reports[3] = {tr("&Split Times"), tr("&Drivers"), tr("&Tracks")};
  for (int i = 0; i < 3; ++i) reportEntries_[i]->setText(reports[i]);
  TransferMenu_->setTitle(tr("&Transfer"));
  editMenu_->setTitle(tr("&Edit"));
  exportMenu_->setTitle(tr("E&xport"));
  viewMenu_->setTitle(tr("&View"));
  toolsMenu_->setTitle(tr("T&ools"));
  lookMenu_->setTitle(tr("Look && &Feel"));
  languageMenu_->setTitle(tr("&Language"));
  windowMenu_->setTitle(tr("&Window"));
  helpMenu_->setTitle(tr("&Help"));

  const QString bars[4] = {tr("File"), tr("Transfer"), tr("Window"), tr("View")};
  for (int i = 0; i < 4; ++i) toolBars_[i]->setWindowTitle(bars[i]);
  toolboxDock_->setWindowTitle(tr("Toolbox"));
  // The library commands get their texts here too, which is why the constructor runs
  // createLibraryCommands() before retranslate().
  retranslateLibrary();
}

void MainWindow::changeEvent(QEvent* event) {
  // The base class handles the event first; retranslate() then relabels the menus, toolbars and
  // dock on a language change.
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void MainWindow::DanishMenuClick() { switchLanguage(language::Language::Danish); }
void MainWindow::EnglishMenuClick() { switchLanguage(language::Language::English); }

void MainWindow::switchLanguage(language::Language chosen) {
  QString error;
  auto& languages = language::LanguageSwitch::program();
  // Because && short-circuits, the choice is only remembered when the switch itself succeeded, and
  // `error` holds the message of whichever step failed.
  const bool switched = languages.switchTo(chosen, &error) && language::RememberLanguage(chosen, &error);
  // This runs on success and on failure alike, because the click has already moved the group's
  // check mark.
  checkLanguageEntry();
  if (!switched) dialogs_.reportError(this, error);
}

void MainWindow::createCentralArea() {
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("MdiArea");
  // The brush is taken from the window's own palette at creation time.
  mdiArea_->setBackground(palette().brush(QPalette::Dark));  // the system's workspace colour
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
  // Cascade goes straight to Qt, while the two tile commands go through TileWorkspace with the
  // chosen direction.
  connect(commands_.cascade, &QAction::triggered, mdiArea_, &QMdiArea::cascadeSubWindows);
  connect(commands_.tileHorizontally, &QAction::triggered, this,
          [this] { TileWorkspace(*mdiArea_, Tiling::Horizontally); });
  connect(commands_.tileVertically, &QAction::triggered, this,
          [this] { TileWorkspace(*mdiArea_, Tiling::Vertically); });
  connect(commands_.minimizeAll, &QAction::triggered, this, [this] {
    // A maximised window going to an icon maximises the window activated
    // after it, which would then stay up: none is maximised on the way.
    const bool dontMaximize = mdiArea_->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // The option is saved above and put back below, so the user's own setting outlives the loop.
    mdiArea_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) {
      if (!w->isVisible()) continue;  // a closed window stays closed
      // The split times, hidden by their own minimize button, stay an icon
      // here like the others, so that the workspace still shows them.
      if (w == splitTimes_)
        splitTimes_->minimizeToIcon();
      else
        w->showMinimized();
    }
    // Restoring it here covers both values the option may have had before.
    mdiArea_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, dontMaximize);
  });
  // The summary popup has this window as its parent, so it is deleted with it.
  summaryPopup_ = new SummaryPopup(this);
}

void MainWindow::attachSplitTimes(SplitTimesWindow* window) {
  splitTimes_ = window;
  // Passing the window's own flags keeps its frame and buttons as they were built.
  mdiArea_->addSubWindow(window, window->windowFlags());
  // Closing the window therefore only hides it, so splitTimes_ stays valid. The Minimize All loop
  // skips it while it is hidden.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->showMaximized();
  // showLook() is called again because the look now has a new MDI child to reach.
  showLook();
  connect(window, &SplitTimesWindow::exportTimesRequested, this, &MainWindow::ExportTimesMenuClick);
  // navigation_ is created in createDockWindows(); the check keeps this link from being made when
  // the panel does not exist.
  if (navigation_) connect(window, &SplitTimesWindow::sessionShown, navigation_, &NavigationPanel::highlightSession);
  // The window shows the selection; the report reads it from the workspace.
  workspace_.select(window->selectedSession(), window->selectedDriver());
  connect(window, &SplitTimesWindow::selectionChanged, &workspace_, &Workspace::select);
}

void MainWindow::createDockWindows() {
  toolboxDock_ = new QDockWidget(this);
  toolboxDock_->setObjectName("Toolbox");
  toolboxDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  navigation_ = new NavigationPanel(workspace_, toolboxDock_);
  toolboxDock_->setWidget(navigation_);
  addDockWidget(Qt::LeftDockWidgetArea, toolboxDock_);
  // The dock opens as wide as the panel asks to be.
  resizeDocks({toolboxDock_}, {navigation_->sizeHint().width()}, Qt::Horizontal);
  // The dock's own toggle action becomes View > Toolbox, so the check mark follows the dock
  // whether it is shown or closed.
  commands_.toolbox = toolboxDock_->toggleViewAction();
  commands_.toolbox->setObjectName("ToolboxMenu");
  viewMenu_->addAction(commands_.toolbox);
  connect(navigation_, &NavigationPanel::sessionEntryClicked, this, &MainWindow::NavBarLinkClick);
  connect(navigation_, &NavigationPanel::recordClicked, this, &MainWindow::RecordClick);
  connect(navigation_, &NavigationPanel::updateRequested, this, &MainWindow::updateNameList);
}

void MainWindow::createStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(true);
  // The three panels keep their widths while there is room; in a narrow
  // window they give way, so the message is never cut.
  byteCountPanel_ = new StatusPanel(150, bar);
  // The width is fixed when the panel is created; only the numbers shown in it change.
  bar->addWidget(byteCountPanel_);
  // The progress bar's panel keeps its width while the bar is hidden.
  auto* progressPanel = new StatusPanel(120, bar);
  // The bar is a child of a 120-pixel panel. At x 2 with width 116 it leaves 2 pixels on each
  // side, since 2 + 116 + 2 = 120, and y 3 with height 14 centres it vertically.
  Progress_ = new QProgressBar(progressPanel);
  Progress_->setObjectName("Progress");
  // The range 0 to 100 lets progress be set as a percentage.
  Progress_->setRange(0, 100);
  Progress_->setTextVisible(false);
  Progress_->setGeometry(2, 3, 116, 14);
  Progress_->hide();
  bar->addWidget(progressPanel);
  // This third panel keeps no pointer; it only holds its 70 pixels of space.
  bar->addWidget(new StatusPanel(70, bar));
  statusLine_ = new StatusLine(bar);
  statusLine_->label()->setObjectName("HTMLStatusBar");
  // Stretch 1 gives the status line all the width the fixed panels leave over.
  bar->addWidget(statusLine_->label(), 1);
  showLook();  // the design look
}

}  // namespace pitdesk::app
