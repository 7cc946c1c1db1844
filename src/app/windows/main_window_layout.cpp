// The main window's start and close: saved layouts, window placements, look
// settings and the version question.
#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <utility>

#include "app/platform/app_info.h"
#include "app/timer/timer_controller.h"
#include "app/windows/lap_chart_window.h"
#include "app/library/library_window.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/splash_window.h"
#include "app/windows/split_times_window.h"
#include "app/windows/summary_popup.h"
#include "language/language_switch.h"

namespace pitdesk::app {
namespace {

// Saved main-window states carry a version; a state from another layout
// version is refused by Qt and the design layout stays.
constexpr int kBarLayoutVersion = 1;
const QString kBarsSection = QStringLiteral("Bars");
const QString kNavBarSection = QStringLiteral("NavBar");
const QString kDockingSection = QStringLiteral("Docking");
// Set on an MDI child once it has been placed in the workspace.
const char* const kPlacedProperty = "pitdeskPlaced";

QByteArray fromBase64(const std::optional<QString>& text) {
  if (!text) return {};
  return QByteArray::fromBase64(text->toLatin1());
}

void setState(QWidget& window, Qt::WindowStates state) {
  if (window.isWindow() && !window.isVisible()) {
    window.setWindowState(state);  // the main window before it is first shown
  } else if (state & Qt::WindowMinimized) {
    window.showMinimized();
  } else if (state & Qt::WindowMaximized) {
    window.showMaximized();
  } else {
    window.showNormal();
  }
}

// Bounds go to the normal state, so they are the ones a maximised window
// returns to; then the stored state, or the normal one when that is invalid.
void applyPlacement(QWidget& window, const WindowPlacement& placement) {
  setState(window, Qt::WindowNoState);
  window.resize(placement.bounds.size());
  window.move(placement.bounds.topLeft());
  Qt::WindowStates state = Qt::WindowNoState;
  if (placement.state) {
    switch (*placement.state) {
      case StoredWindowState::Normal: state = Qt::WindowNoState; break;
      case StoredWindowState::Minimized: state = Qt::WindowMinimized; break;
      case StoredWindowState::Maximized: state = Qt::WindowMaximized; break;
    }
  }
  setState(window, state);
}

// The state and, only for a normal window, the bounds; otherwise the bounds
// of the last normal state stay as they were read.
void capturePlacement(const QWidget& window, WindowPlacement& placement) {
  const Qt::WindowStates state = window.windowState();
  if (state & Qt::WindowMinimized)
    placement.state = StoredWindowState::Minimized;
  else if (state & Qt::WindowMaximized)
    placement.state = StoredWindowState::Maximized;
  else
    placement.state = StoredWindowState::Normal;
  if (placement.state == StoredWindowState::Normal)
    placement.bounds = QRect(window.pos(), window.size());
}

}  // namespace

// --- FormCreate

void MainWindow::restoreBarLayout() {
  const IniFile ini = IniFile::load(paths_.settingsFile);
  const QByteArray state = fromBase64(ini.value(kBarsSection, "State"));
  if (!state.isEmpty()) restoreState(state, kBarLayoutVersion);
}

void MainWindow::restoreDockingLayout() {
  // The Toolbox's own placement only: the toolbars are Pitdesk.ini's, so an
  // older Docking.ini cannot move them. A missing or
  // broken file leaves the design placement, silently.
  const IniFile ini = IniFile::load(paths_.dockingFile);
  const int area = ini.integer(kDockingSection, "Area", -1);
  const QRect bounds(ini.integer(kDockingSection, "Left", 0), ini.integer(kDockingSection, "Top", 0),
                     ini.integer(kDockingSection, "Width", 0), ini.integer(kDockingSection, "Height", 0));
  if ((area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea) || bounds.width() <= 0 ||
      bounds.height() <= 0) {
    resetToolboxPlacement();
  } else {
    addDockWidget(Qt::DockWidgetArea(area), toolboxDock_);
    toolboxDock_->setFloating(ini.integer(kDockingSection, "Floating", 0) != 0);
    if (toolboxDock_->isFloating())
      toolboxDock_->setGeometry(bounds);
    else
      resizeDocks({toolboxDock_}, {bounds.width()}, Qt::Horizontal);
    toolboxDock_->setVisible(ini.integer(kDockingSection, "Visible", 1) != 0);
  }
  if (const auto group = ini.value(kNavBarSection, "ActiveGroup")) navigation_->restoreLayout(*group);
}

void MainWindow::resetToolboxPlacement() {
  toolboxDock_->setFloating(false);
  addDockWidget(Qt::LeftDockWidgetArea, toolboxDock_);
  toolboxDock_->show();
  resizeDocks({toolboxDock_}, {navigation_->sizeHint().width()}, Qt::Horizontal);
}

void MainWindow::readMainPlacement() { applyPlacement(*this, settings_.mainWindow); }

void MainWindow::loadHistory() {
  history_.loadAtStart();
  rebuildHistoryMenu();
}

void MainWindow::startStartupTimer() {
  OpstartTimer_.setSingleShot(true);
  OpstartTimer_.setInterval(kStartupMs);
  connect(&OpstartTimer_, &QTimer::timeout, this, &MainWindow::OpstartTimerTimer);
  Timer1Sec_.setInterval(kPollMs);
  connect(&Timer1Sec_, &QTimer::timeout, this, &MainWindow::Timer1SecTimer);
  OpstartTimer_.start();
}

void MainWindow::OpstartTimerTimer() {
  OpstartTimer_.stop();
  if (splash_) splash_->close();  // deletes itself
  Timer1Sec_.start();
}

// --- FormShow

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  FormShow();
}

void MainWindow::FormShow() {
  workspace_.setImageFromDevice(false);
  checkLanguageEntry();
  applyLookSettings();
  applyTimesPlacement();
  // Asked once the window is painted (see event()): a show event comes
  // before the window is on the screen, and the question belongs in front
  // of it, not alone.
  versionQuestionDue_ = true;
}

void MainWindow::checkLanguageEntry() {
  const bool danish = language::LanguageSwitch::program().current() == language::Language::Danish;
  (danish ? commands_.danish : commands_.english)->setChecked(true);
}

// Each option is applied and shown by its check item, then the style; a
// stored style outside 0..5 leaves the design look.
void MainWindow::applyLookSettings() {
  const LookSettings& look = settings_.look;
  commands_.showCaptions->setChecked(look.captions);
  ShowCaptionsClick();
  commands_.largeIcons->setChecked(look.largeIcons);
  LargeIconsMenuClick();
  commands_.colorIcons->setChecked(look.colorIcons);
  ShowColorClick();
  if (look.style) commands_.styles[*look.style]->trigger();
}

void MainWindow::applyTimesPlacement() {
  if (splitTimes_) applyPlacement(*splitTimes_, settings_.timesWindow);
}

void MainWindow::askVersionQuestion() {
  if (settings_.version == ProgramVersion()) return;
  // The splash stays on top: it would hide the question and its buttons.
  // It goes early this once; the start-up timer then finds it gone.
  if (splash_) splash_->hide();
  if (dialogs_.confirm(this, tr("New version installed. Reset menu (recommended)?")))
    resetBarsToDesign();
}

void MainWindow::resetBarsToDesign() {
  menuBar()->show();
  for (QToolBar* bar : toolBars_) {
    removeToolBar(bar);
    addToolBar(Qt::TopToolBarArea, bar);
    bar->show();
  }
}

// --- FormClose

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) return true;
  if (event->type() == QEvent::Paint) {
    paintDockArea();
    if (std::exchange(versionQuestionDue_, false)) QTimer::singleShot(0, this, &MainWindow::askVersionQuestion);
  }
  return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!askAboutUnsavedEdits(DropReason::Close)) {
    event->ignore();
    return;
  }
  if (timer_) timer_->cancel();
  IniFile ini = IniFile::load(paths_.settingsFile);  // keeps what others wrote there
  saveBarLayout(ini);
  saveDockingLayout();
  saveSettings(ini);
  QString error;
  if (!ini.save(paths_.settingsFile, &error))
    dialogs_.reportError(this, tr("The settings could not be saved to %1:\n%2")
                                   .arg(paths_.settingsFile, error));
  summaryPopup_->hide();
  event->accept();
}

void MainWindow::saveBarLayout(IniFile& ini) const {
  ini.setValue(kBarsSection, "State",
               QString::fromLatin1(saveState(kBarLayoutVersion).toBase64()));
}

void MainWindow::saveDockingLayout() const {
  IniFile ini;  // written anew every time
  ini.setValue(kNavBarSection, "ActiveGroup", navigation_->saveLayout());
  const QRect bounds = toolboxDock_->geometry();
  // A floating Toolbox goes back to the left when docked again.
  ini.setInteger(kDockingSection, "Area",
                 dockWidgetArea(toolboxDock_) == Qt::RightDockWidgetArea ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea);
  ini.setInteger(kDockingSection, "Floating", toolboxDock_->isFloating() ? 1 : 0);
  ini.setInteger(kDockingSection, "Visible", toolboxDock_->isHidden() ? 0 : 1);
  ini.setInteger(kDockingSection, "Left", bounds.left());
  ini.setInteger(kDockingSection, "Top", bounds.top());
  ini.setInteger(kDockingSection, "Width", bounds.width());
  ini.setInteger(kDockingSection, "Height", bounds.height());
  ini.save(paths_.dockingFile);  // a folder that takes no layout just keeps the design one
}

void MainWindow::saveSettings(IniFile& ini) {
  settings_.version = ProgramVersion();
  settings_.look.style = styleIndex_;
  capturePlacement(*this, settings_.mainWindow);
  if (splitTimes_) capturePlacement(*splitTimes_, settings_.timesWindow);
  // The Library and lap chart windows where they were, if they were shown.
  const auto keepPlace = [](const QWidget* child, std::optional<WindowPlacement>& remembered) {
    if (!child || !child->property(kPlacedProperty).toBool()) return;
    if (!remembered) remembered.emplace();
    capturePlacement(*child, *remembered);
  };
  keepPlace(libraryWindow_, settings_.libraryWindow);
  keepPlace(lapChart_, settings_.chartWindow);
  settings_.fileDialog = FileDialogSize();
  settings_.write(ini);
}

void MainWindow::showInWorkspace(QMdiSubWindow& child, const std::optional<WindowPlacement>& remembered) {
  if (!child.property(kPlacedProperty).toBool()) {
    child.setProperty(kPlacedProperty, true);
    const QSize room = mdiArea_->viewport()->size();
    WindowPlacement place = remembered.value_or(WindowPlacement{QRect(QPoint(0, 0), child.size()),
                                                                StoredWindowState::Normal});
    if (!room.isEmpty()) {  // inside the workspace, as large as it at most
      place.bounds.setSize(place.bounds.size().boundedTo(room));
      place.bounds.moveTo(std::clamp(place.bounds.left(), 0, room.width() - place.bounds.width()),
                          std::clamp(place.bounds.top(), 0, room.height() - place.bounds.height()));
    }
    child.resize(place.bounds.size());
    child.move(place.bounds.topLeft());
    if (place.state == StoredWindowState::Maximized) child.showMaximized();
    if (place.state == StoredWindowState::Minimized) child.showMinimized();
  }
  child.show();
  mdiArea_->setActiveSubWindow(&child);
  child.raise();
}

}  // namespace pitdesk::app
