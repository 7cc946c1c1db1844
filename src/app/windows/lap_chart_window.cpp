/*
 * Shows one recorded session as a lap-times chart, a per-driver split bars chart and a driver
 * statistics table beside them. showSession only records the slot and marks the window stale.
 * refill rebuilds the series and chart model from the document when the window is or becomes
 * visible, and again after a language change. The driver box drives showDriver, which redraws both
 * charts and selects the matching statistics column; the two check boxes refill just the splits or
 * just the statistics. lapText and splitText build the hover texts for both charts from series_.
 */
#include "app/windows/lap_chart_window.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/driver_stats.h"
#include "analysis/seconds_text.h"
#include "app/looks/command_icons.h"
#include "app/charts/hover_text.h"
#include "app/charts/lap_times_chart.h"
#include "app/mdi/mdi_system_menu.h"
#include "app/charts/split_bars_chart.h"
#include "app/grids/stats_grid.h"
#include "report/lap_chart_model.h"
#include "report/split_bars.h"
#include "session/document.h"
#include "session/split_times.h"
#include "app/platform/std_text.h"

namespace pitdesk::app {
namespace {


// The driver's number, a space and the name: number 12 gives "12 " followed by the name. Used in
// the box, the titles and the hover texts.
QString DriverName(const analysis::DriverSeries& d) {
  return QString::number(d.driver) + " " + QString::fromStdString(d.name);
}

// Square corners, the legend on top and a bold title at 1.15 times the normal size.
QChart* MakeChart() {
  auto* chart = new QChart;
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(6, 6, 10, 6));
  chart->legend()->setAlignment(Qt::AlignTop);
  // Narrower than its legend and labels would have it, so that the
  // statistics fit beside it.
  chart->setMinimumSize(300, 200);
  QFont title = chart->titleFont();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.15);
  chart->setTitleFont(title);
  return chart;
}

QChartView* MakeView(QChart* chart, QWidget* parent) {
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(320, 240);
  KeepHoverTexts(*view);
  return view;
}

}  // namespace

LapChartWindow::LapChartWindow(const TimerDocument& document, QWidget* parent)
    : QMdiSubWindow(parent), document_(document) {
  setObjectName("LapChart");
  setWindowIcon(CommandIcon(CommandPicture::Timing));
  // Closing only hides it: View > Lap Chart brings it back as it was.
  setAttribute(Qt::WA_DeleteOnClose, false);

  // Neither side can collapse, and only the charts grow when the window widens; the statistics
  // panel keeps its width.
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(createChartViews());
  splitter_->addWidget(createStatsPanel());
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  setWidget(splitter_);
  resize(1000, 560);
  // Texts are set here, after every widget exists, and again on each language change.
  retranslate();
}

void LapChartWindow::retranslate() {
  setWindowTitle(tr("Lap Chart"));
  RetranslateSystemMenu(*this);
  // Tab 0 is the lap-times view and tab 1 the splits page, in the order createChartViews adds
  // them.
  views_->setTabText(0, tr("&Lap Times"));
  views_->setTabText(1, tr("&Splits"));
  driverCaption_->setText(tr("&Driver"));
  lostToBest_->setText(tr("Time &lost to the best split"));
  lostToBest_->setToolTip(tr("Each section shows how much slower the split was than the driver's best of it"));
  statsHeading_->setText(tr("Driver statistics"));
  allLaps_->setText(tr("&All laps"));
  allLaps_->setToolTip(tr("Count the out and in laps in the mean, the median and the consistency"));
  statsNote_->setText(tr("Mean, median and consistency over the clean laps: at most 1.5 times the median, "
                         "without the out and in laps unless All laps is on. Gap and consistency in seconds."));
}

void LapChartWindow::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  retranslate();
  // The charts' titles and the statistics' row names are worded as they
  // are filled.
  stale_ = true;
  // A hidden window is refilled by showEvent when it is next shown.
  if (isVisible()) refill();
}

QWidget* LapChartWindow::createChartViews() {
  views_ = new QTabWidget(this);
  views_->setObjectName("ChartViews");
  lapChart_ = MakeChart();
  views_->addTab(MakeView(lapChart_, views_), QString());

  auto* splitsPage = new QWidget(views_);
  auto* layout = new QVBoxLayout(splitsPage);
  layout->setContentsMargins(4, 4, 4, 0);
  auto* row = new QHBoxLayout;
  driverBox_ = new QComboBox(splitsPage);
  driverBox_->setObjectName("ChartDriver");
  driverBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  driverCaption_ = new QLabel(splitsPage);
  driverCaption_->setBuddy(driverBox_);
  row->addWidget(driverCaption_);
  row->addWidget(driverBox_);
  lostToBest_ = new QCheckBox(splitsPage);
  lostToBest_->setObjectName("LostToBest");
  lostToBest_->setChecked(true);  // what makes the slow sector stand out; off shows the split times
  row->addSpacing(16);
  row->addWidget(lostToBest_);
  row->addStretch(1);
  layout->addLayout(row);
  splitsChart_ = MakeChart();
  layout->addWidget(MakeView(splitsChart_, splitsPage), 1);
  views_->addTab(splitsPage, QString());
  // Changing driver redraws both charts; the check box redraws only the split chart.
  connect(driverBox_, &QComboBox::currentIndexChanged, this, [this] { showDriver(); });
  connect(lostToBest_, &QCheckBox::toggled, this, [this] { fillSplits(); });
  return views_;
}

QWidget* LapChartWindow::createStatsPanel() {
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 6, 6, 6);
  statsHeading_ = new QLabel(panel);
  QFont bold = statsHeading_->font();
  bold.setBold(true);
  statsHeading_->setFont(bold);
  layout->addWidget(statsHeading_);
  statsGrid_ = new QTableWidget(panel);
  statsGrid_->setObjectName("StatsGrid");
  statsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  statsGrid_->setSelectionBehavior(QAbstractItemView::SelectColumns);
  statsGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  statsGrid_->horizontalHeader()->setHighlightSections(false);
  statsGrid_->verticalHeader()->setDefaultSectionSize(22);
  statsGrid_->horizontalHeader()->setTextElideMode(Qt::ElideRight);  // long names: in full as a tip
  statsGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette quiet = statsGrid_->palette();  // the picked driver's column, lightly
  quiet.setColor(QPalette::Highlight, QColor(0xdb, 0xe4, 0xff));
  quiet.setColor(QPalette::HighlightedText, Qt::black);
  statsGrid_->setPalette(quiet);
  layout->addWidget(statsGrid_, 1);
  allLaps_ = new QCheckBox(panel);
  allLaps_->setObjectName("AllLaps");
  layout->addWidget(allLaps_);
  statsNote_ = new QLabel(panel);
  statsNote_->setWordWrap(true);
  statsNote_->setEnabled(false);  // the greyed text colour
  layout->addWidget(statsNote_);
  connect(allLaps_, &QCheckBox::toggled, this, [this] { fillStats(); });
  // A click on a statistics column picks the driver at the same position in the box, taking the
  // column order to match the box order.
  connect(statsGrid_, &QTableWidget::cellClicked, this, [this](int, int column) {
    if (column >= 0 && column < driverBox_->count()) driverBox_->setCurrentIndex(column);
  });
  return panel;
}

void LapChartWindow::showSession(int slot) {
  // Only records the slot; a hidden window does no work until showEvent.
  requestedSlot_ = slot;
  stale_ = true;
  if (isVisible()) refill();
}

void LapChartWindow::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  if (stale_) refill();
}

void LapChartWindow::refill() {
  stale_ = false;
  // The picked driver is read before the box is cleared, so the same driver stays picked when the
  // new session has that driver.
  const int keepDriver = selectedDriver();
  series_ = analysis::LapSeries(document_.decoded(), requestedSlot_);
  // "Session 3: " followed by the track name, or just "Session 3" when the series has no track
  // name.
  const QString title = series_.track.empty()
                            ? tr("Session %1").arg(requestedSlot_)
                            : tr("Session %1: %2").arg(requestedSlot_).arg(QString::fromStdString(series_.track));
  model_ = report::BuildLapChart(series_);
  // An empty model gets the title that says why it is empty.
  lapChart_->setTitle(model_.empty() ? emptyTitle() : title);
  {
    // Signals are blocked while the box is rebuilt so that adding items does not redraw the
    // charts. Only drivers with at least one timed lap are listed.
    const QSignalBlocker block(driverBox_);
    driverBox_->clear();
    for (const analysis::DriverSeries& d : series_.drivers)
      if (d.timedLaps() > 0) driverBox_->addItem(DriverName(d), d.driver);
  }
  // Statistics are filled before the driver is picked again, so the column showDriver selects
  // already exists.
  fillStats();
  // The second blocker keeps selectDriver from redrawing, and showDriver then redraws once. When
  // the kept driver is gone, the box stays on its first entry, which Qt makes current when the
  // first item is added.
  const QSignalBlocker block(driverBox_);
  selectDriver(keepDriver);
  showDriver();
}

void LapChartWindow::showDriver() {
  // The lap chart is drawn with the selected driver passed in; hovering a point shows lapText for
  // that point's driver and lap.
  FillLapTimesChart(*lapChart_, model_, selectedDriver(), [this](int driver, int lap, bool on) {
    ShowHoverText(on, lapText(driver, lap), views_);
  });
  fillSplits();
  const int column = driverBox_->currentIndex();
  // The range check covers an empty box, whose index is -1, and a table with fewer columns.
  if (column >= 0 && column < statsGrid_->columnCount()) statsGrid_->selectColumn(column);
}

void LapChartWindow::fillStats() {
  // With All laps on, the out and in laps also count in the statistics.
  FillStatsGrid(*statsGrid_, analysis::SessionStats(series_, {.allLaps = allLaps_->isChecked()}));
  const int column = driverBox_->currentIndex();
  if (column >= 0 && column < statsGrid_->columnCount()) statsGrid_->selectColumn(column);
  // Every figure in view: the table is as wide as its columns.
  int width = statsGrid_->verticalHeader()->sizeHint().width() + 2 * statsGrid_->frameWidth() + 2;
  for (int c = 0; c < statsGrid_->columnCount(); ++c) width += statsGrid_->columnWidth(c);
  statsGrid_->setMinimumWidth(width);
  splitter_->refresh();  // the panel takes the room it now needs
}

void LapChartWindow::fillSplits() {
  const analysis::DriverSeries* driver = driverSeries(selectedDriver());
  // No selected driver, e.g. in a session without timed laps: the chart is emptied and titled the
  // same way as the lap chart.
  if (!driver) {
    ClearChart(*splitsChart_);
    splitsChart_->setTitle(emptyTitle());
    return;
  }
  const bool lost = lostToBest_->isChecked();
  // The lost flag picks between time lost to the best split and the plain split times.
  FillSplitBarsChart(*splitsChart_, report::BuildSplitBars(*driver, lost),
                     [this](int lap, int kind, bool on) { ShowHoverText(on, splitText(lap, kind), views_); });
  // A driver without split times still gets a chart, titled to say so.
  if (driver->splitCount == 0)
    splitsChart_->setTitle(tr("%1 has no split times").arg(DriverName(*driver)));
  else
    splitsChart_->setTitle(lost ? tr("Time %1 lost to the best of each split").arg(DriverName(*driver))
                                : tr("Splits of %1").arg(DriverName(*driver)));
}

QString LapChartWindow::emptyTitle() const {
  // An unrecorded slot and a recorded session without timed laps get different titles.
  if (!analysis::IsRecordedSlot(document_.decoded(), requestedSlot_)) return tr("No session to show");
  return tr("No laps with a time in session %1").arg(requestedSlot_);
}

void LapChartWindow::selectDriver(int driver) {
  // A number not in the box leaves the current entry as it is.
  const int index = driverBox_->findData(driver);
  if (index >= 0) driverBox_->setCurrentIndex(index);
}

// The driver number stored with the entry; an empty box reads as 0.
int LapChartWindow::selectedDriver() const { return driverBox_->currentData().toInt(); }

// A pointer into series_, which stays valid until the next refill replaces series_.
const analysis::DriverSeries* LapChartWindow::driverSeries(int driver) const {
  for (const analysis::DriverSeries& d : series_.drivers)
    if (d.driver == driver) return &d;
  return nullptr;
}

QString LapChartWindow::lapText(int driver, int lap) const {
  const analysis::DriverSeries* d = driverSeries(driver);
  // Empty text for an unknown driver, an unknown lap or a lap without a time.
  if (!d) return {};
  const auto p = std::find_if(d->laps.begin(), d->laps.end(), [lap](const auto& l) { return l.lap == lap; });
  if (p == d->laps.end() || !p->timed()) return {};
  // The name is HTML-escaped because the lines are joined with <br> into rich text.
  QStringList lines{QStringLiteral("<b>%1</b>").arg(DriverName(*d).toHtmlEscaped()),
                    tr("Lap %1: <b>%2</b>").arg(lap).arg(LapTimeText(p->time))};
  if (const auto fastest = d->fastest(); fastest && fastest->lap == lap) lines << tr("the best lap");
  // A lap flagged out-or-in is called the out lap when it is the driver's first timed lap, and the
  // in lap otherwise. With timed laps 1 to 9 and laps 1 and 9 flagged, lap 1 reads "out lap" and
  // lap 9 "in lap".
  if (p->outOrIn) lines << (p == std::find_if(d->laps.begin(), d->laps.end(), [](const auto& l) { return l.timed(); })
                                ? tr("out lap")
                                : tr("in lap"));
  QStringList splits;
  // Numbered splits run from 1 up to the driver's split count, kept below kKinds, and kind 0 comes
  // last. Missing values are left out.
  for (int k = 1; k <= d->splitCount && k < kKinds; ++k)
    if (const auto v = p->split(k)) splits << SplitName(k) + ": " + LapTimeText(*v);
  if (const auto last = p->split(0)) splits << SplitName(0) + ": " + LapTimeText(*last);
  // The splits form one block of lines below the lap time.
  if (!splits.isEmpty()) lines << splits.join("<br>");
  return lines.join("<br>");
}

QString LapChartWindow::splitText(int lap, int kind) const {
  // Always uses the driver picked in the box, since the split chart shows only that driver.
  const analysis::DriverSeries* d = driverSeries(selectedDriver());
  if (!d) return {};
  for (const analysis::LapPoint& p : d->laps)
    if (p.lap == lap) {
      const auto v = p.split(kind);
      QString text = tr("%1, lap %2").arg(DriverName(*d)).arg(lap) + "<br>" + SplitName(kind) + ": <b>" +
                     (v ? LapTimeText(*v) : QStringLiteral("-")) + "</b>";
      // The excess over the driver's best of this split, written by SecondsText with two decimals.
      // It is added only when both the value and a best exist.
      if (const auto best = d->bestSplits[kind]; v && best)
        text += "<br>" + tr("%1 s over the best (%2)")
                             .arg(QString::fromStdString(analysis::SecondsText(double(*v) - *best, 2)), LapTimeText(*best));
      return text;
    }
  // Empty for a lap the driver does not have.
  return {};
}

}  // namespace pitdesk::app
