/*
 * An MDI child showing tyre temperatures and split times for one session and driver of the
 * document's decoded image. Two spin boxes in the toolbar hold the selection in SelectedSession_
 * and SelectedDriver_. Each value change runs ShowSplitTimes, which has fill ask the core for a
 * view, fill both grids from it, and then emits selectionChanged. The grids and their splitter are
 * built on first need by createGrids, and a stacked widget shows either them or a hint, depending
 * on whether the document holds sessions. Minimising with its own button hides the window, while
 * minimizeToIcon leaves an icon; asIcon_, setVisible and changeEvent keep these two cases apart.
 */
#include "app/windows/split_times_window.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/looks/command_icons.h"
#include "app/grids/grid_fill.h"
#include "app/mdi/mdi_system_menu.h"
#include "app/looks/status_icons.h"
#include "language/core_translator.h"
#include "session/document.h"
#include "session/split_times.h"

namespace pitdesk::app {
namespace {

// A read-only grid with 21-pixel rows and no row header. Its last column stretches to the grid's
// width, and only one block of cells can be selected.
QTableWidget* makeGrid(QWidget* parent, const QString& name) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(name);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(21);
  grid->horizontalHeader()->setDefaultSectionSize(50);
  grid->horizontalHeader()->setStretchLastSection(true);
  // Header clicks do nothing, so a click cannot select or sort a column.
  grid->horizontalHeader()->setSectionsClickable(false);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid->setAlternatingRowColors(false);
  grid->setWordWrap(false);
  return grid;
}

// Wide enough for `digits` + 1 eights plus 30 pixels for the arrows and frame; for example, digits
// 2 measures "888".
QSpinBox* makeSpin(QWidget* parent, const QString& name, int digits, int minimum, int maximum) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(minimum, maximum);
  spin->setAlignment(Qt::AlignRight);
  const int digitWidth = spin->fontMetrics().horizontalAdvance(QString(digits + 1, '8'));
  spin->setMinimumWidth(digitWidth + 30);
  return spin;
}

}  // namespace

SplitTimesWindow::SplitTimesWindow(const TimerDocument& document, QWidget* parent)
    : QMdiSubWindow(parent), document_(document) {
  setObjectName("SplitTimes");
  setWindowIcon(CommandIcon(CommandPicture::SplitTimes));
  // The window lives for the whole run: no close button, never deleted.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinMaxButtonsHint);

  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Must come before retranslate, which writes to the captions and the export action made here.
  toolBar_ = createToolBar();
  layout->addWidget(toolBar_);

  // Until there is a session to show, a hint takes the grids' place.
  hint_ = new QLabel(content);
  hint_->setObjectName("EmptyHint");
  hint_->setAlignment(Qt::AlignCenter);
  hint_->setEnabled(false);  // drawn in the greyed text colour
  pages_ = new QStackedWidget(content);
  pages_->addWidget(hint_);
  layout->addWidget(pages_, 1);
  setWidget(content);

  // retranslate runs before showSessionsOrHint, because the hint needs its text before it may be
  // shown.
  retranslate();
  showSessionsOrHint();
}

void SplitTimesWindow::createGrids() {
  // Makes the build happen only once, so every grid accessor can call it freely.
  if (cxSplitter1_) return;
  cxSplitter1_ = new QSplitter(Qt::Vertical, pages_);
  // Dragging the splitter cannot squeeze either grid to nothing.
  cxSplitter1_->setChildrenCollapsible(false);
  TireTempGrid_ = makeGrid(cxSplitter1_, "TireTempGrid");
  TireTempGrid_->setMinimumHeight(40);
  SplitTimesGrid_ = makeGrid(cxSplitter1_, "SplitTimesGrid");
  cxSplitter1_->addWidget(TireTempGrid_);
  cxSplitter1_->addWidget(SplitTimesGrid_);
  // Only the split-times grid grows when the window resizes; the tyre grid starts at
  // kTyreGridHeight.
  cxSplitter1_->setStretchFactor(0, 0);
  cxSplitter1_->setStretchFactor(1, 1);
  cxSplitter1_->setSizes({kTyreGridHeight, 400});
  pages_->addWidget(cxSplitter1_);
  pages_->layout()->activate();  // in place at once, as if built with the window
  // Applies any visibility set before the grids existed, which setTyreGridVisible kept in
  // tyreGridVisible_.
  setTyreGridVisible(tyreGridVisible_);
  // Empty grids until the first decoding, headers already in place.
  showGridTexts();
}

QTableWidget* SplitTimesWindow::splitTimesGrid() {
  createGrids();
  return SplitTimesGrid_;
}

QTableWidget* SplitTimesWindow::tireTempGrid() {
  createGrids();
  return TireTempGrid_;
}

void SplitTimesWindow::retranslate() {
  setWindowTitle(tr("Split Times"));
  toolBar_->setWindowTitle(tr("Split Times"));
  sessionCaption_->setText(tr("&Session"));
  driverCaption_->setText(tr("&Driver"));
  exportAction_->setText(tr("Export"));
  exportAction_->setToolTip(tr("Export the times to an Excel workbook"));
  hint_->setText(tr("Receive from your timer or open a session file"));
  RetranslateSystemMenu(*this);
  if (cxSplitter1_) showGridTexts();
}

void SplitTimesWindow::showGridTexts() {
  // Once a model has been shown, refilling the real data also rewords the headers; before that, an
  // empty view supplies them.
  if (shownModel_ != DeviceModel::None) {
    fill(shownModel_);
    return;
  }
  const SplitTimesView empty = EmptySplitTimesView(language::CoreTranslator());
  FillSplitTimesGrid(*SplitTimesGrid_, empty);
  FillTyreGrid(*TireTempGrid_, empty);
}

void SplitTimesWindow::showSessionsOrHint() {
  // decoded() is only asked for when holdsImage() is true, because && stops early.
  const bool sessions = document_.holdsImage() && document_.decoded().SessionCount > 0;
  if (sessions) createGrids();
  // The cast gives both branches of the conditional one type.
  pages_->setCurrentWidget(sessions ? static_cast<QWidget*>(cxSplitter1_) : hint_);
  exportAction_->setEnabled(sessions);  // nothing to export before
}

QToolBar* SplitTimesWindow::createToolBar() {
  auto* bar = new QToolBar(this);
  toolBar_ = bar;
  bar->setObjectName("SplitTimesBar");
  bar->setIconSize({24, 24});
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

  // The caption's buddy is the spin box, so the & shortcut in the caption's text moves focus to
  // it.
  auto addCaption = [&](QWidget* buddy) {
    auto* label = new QLabel(bar);
    label->setBuddy(buddy);
    label->setContentsMargins(6, 0, 4, 0);
    bar->addWidget(label);
    bar->addWidget(buddy);
    return label;
  };
  // Sessions 0..99 with two digits until setSessionRange sets the decoded range.
  SessionSpin_ = makeSpin(bar, "SessionSpin", 2, 0, 99);
  SessionSpin_->setValue(SelectedSession_);
  sessionCaption_ = addCaption(SessionSpin_);
  DriverSpin_ = makeSpin(bar, "DriverSpin", 1, 1, 4);
  DriverSpin_->setValue(SelectedDriver_);
  driverCaption_ = addCaption(DriverSpin_);
  bar->addSeparator();
  exportAction_ = bar->addAction(StatusIcon(picture::kDone), QString());
  exportAction_->setObjectName("dxBarLargeButton2");
  connect(exportAction_, &QAction::triggered, this, &SplitTimesWindow::exportTimesRequested);

  // valueChanged drives the refills; editingFinished puts the box back to the stored selection
  // when the user leaves it.
  connect(SessionSpin_, &QSpinBox::valueChanged, this, &SplitTimesWindow::SessionSpinChange);
  connect(SessionSpin_, &QSpinBox::editingFinished, this, &SplitTimesWindow::SessionSpinExit);
  connect(DriverSpin_, &QSpinBox::valueChanged, this, &SplitTimesWindow::DriverSpinChange);
  connect(DriverSpin_, &QSpinBox::editingFinished, this, &SplitTimesWindow::DriverSpinExit);
  return bar;
}

void SplitTimesWindow::SessionSpinChange(int value) {
  SelectedSession_ = value;
  ShowSplitTimes();
  emit sessionShown(value);
}

void SplitTimesWindow::SessionSpinExit() {
  // Blocked so that putting the value back does not start another refill.
  const QSignalBlocker block(SessionSpin_);
  SessionSpin_->setValue(SelectedSession_);
}

void SplitTimesWindow::DriverSpinChange(int value) {
  SelectedDriver_ = value;
  ShowSplitTimes();
}

void SplitTimesWindow::DriverSpinExit() {
  const QSignalBlocker block(DriverSpin_);
  DriverSpin_->setValue(SelectedDriver_);
}

void SplitTimesWindow::setSessionRange(SelectorRange range) {
  {
    // Blocked so a value clamped by the new range does not refill here as well; the refill below
    // runs exactly once.
    const QSignalBlocker block(SessionSpin_);
    SessionSpin_->setRange(range.minimum, range.maximum);
  }
  // A range that moved the value counts as a change of the selector.
  SelectedSession_ = SessionSpin_->value();
  ShowSplitTimes();
  emit sessionShown(SelectedSession_);
}

// Goes through setValue, so a refill happens only when the value actually changes and lies within
// range.
void SplitTimesWindow::selectSession(int session) { SessionSpin_->setValue(session); }
void SplitTimesWindow::selectDriver(int driver) { DriverSpin_->setValue(driver); }

void SplitTimesWindow::setDriverMaximum(int maximum) {
  // A session holds at most four drivers, whatever its block claims.
  maximum = std::min(maximum, kMaxDrivers);
  // Blocked because the caller, fill, is already refilling. A maximum of 6 gives 1..4, and 0 gives
  // 0..0.
  const QSignalBlocker block(DriverSpin_);
  DriverSpin_->setRange(maximum >= 1 ? 1 : 0, maximum);
}

void SplitTimesWindow::ShowSplitTimes() {
  // Uses the document's current device model each time.
  fill(document_.deviceModel());
  emit selectionChanged(SelectedSession_, SelectedDriver_);
}

void SplitTimesWindow::fill(DeviceModel model) {
  // The previous column count is passed in, and the view's count replaces it below.
  const auto view = pitdesk::ShowSplitTimes(document_.decoded(), model, SelectedSession_, SelectedDriver_,
                                            columns_, language::CoreTranslator());
  if (!view) return;  // no model: the window keeps what it shows
  createGrids();
  shownModel_ = model;
  // Only views that set a driver maximum change the driver range.
  if (view->driverSpinMaximum) {
    setDriverMaximum(*view->driverSpinMaximum);
    // A smaller session pulled the selector down: the table showed that
    // driver, and the next session starts from it too, so the two agree.
    SelectedDriver_ = std::max(DriverSpin_->value(), 1);
  }
  columns_ = view->columns;
  setTyreGridVisible(view->tyreGridVisible);
  FillTyreGrid(*TireTempGrid_, *view);
  FillSplitTimesGrid(*SplitTimesGrid_, *view);
  // May switch from the hint to the grids now that a session exists.
  showSessionsOrHint();
}

void SplitTimesWindow::setTyreGridVisible(bool visible) {
  tyreGridVisible_ = visible;
  // Before the grids exist the choice is only stored.
  if (!cxSplitter1_) return;
  TireTempGrid_->setVisible(visible);
  // Handle 1 is the splitter bar between the two grids; it hides along with the tyre grid.
  cxSplitter1_->handle(1)->setVisible(visible);
}

void SplitTimesWindow::minimizeToIcon() {
  asIcon_ = true;
  showMinimized();
}

void SplitTimesWindow::setVisible(bool visible) {
  // Refuses to show while minimised, unless the window was minimised as an icon.
  if (visible && isMinimized() && !asIcon_) return;
  QMdiSubWindow::setVisible(visible);
}

void SplitTimesWindow::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    // Leaving the minimised state clears the icon flag; a minimise that did not come from
    // minimizeToIcon hides the window.
    if (!isMinimized())
      asIcon_ = false;
    else if (!asIcon_)
      hide();
  }
  if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace pitdesk::app
