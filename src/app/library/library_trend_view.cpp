/*
 * Shows one driver-and-track pair's trend. refresh fills both selectors from the library; draw
 * asks for the pair's sessions and keeps those with a date and a best lap in points_; plot hands
 * them to the chart; showState switches between the chart and the message page. retranslate writes
 * every visible text from state_, failure_ and undated_, so each state change and each language
 * change ends there. Selector signals are blocked while the boxes are refilled or set together, so
 * draw runs once per change.
 */
#include "app/library/library_trend_view.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/seconds_text.h"
#include "app/charts/hover_text.h"
#include "app/charts/trend_chart.h"
#include "language/core_translator.h"
#include "session/split_times.h"
#include "app/platform/std_text.h"

namespace pitdesk::app {
namespace {

// As many dates as fit without touching, at 110 pixels each.
int DateLabels(int width) { return std::clamp(width / 110, 2, 8); }

// The names into the selector, keeping the picked one where it still is.
void FillNames(QComboBox& box, const std::vector<std::string>& names) {
  // The text is kept rather than the index. findText gives -1 when the name is gone, and max falls
  // back to the first name.
  const QString picked = box.currentText();
  const QSignalBlocker block(&box);
  box.clear();
  for (const std::string& name : names) box.addItem(Q(name));
  box.setCurrentIndex(std::max(0, box.findText(picked)));
  // An empty box is disabled; draw then shows NoNames because its count is zero.
  box.setEnabled(box.count() > 0);
}

QLabel* Caption(QWidget* parent, QComboBox* buddy) {
  auto* caption = new QLabel(parent);
  caption->setBuddy(buddy);
  return caption;
}

}  // namespace

LibraryTrendView::LibraryTrendView(library::Library* library, QWidget* parent) : QWidget(parent), library_(library) {
  setObjectName("LibraryTrend");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  driverBox_ = new QComboBox(this);
  driverBox_->setObjectName("TrendDriver");
  trackBox_ = new QComboBox(this);
  trackBox_->setObjectName("TrendTrack");
  for (QComboBox* box : {driverBox_, trackBox_}) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumContentsLength(12);
  }
  driverCaption_ = Caption(this, driverBox_);
  trackCaption_ = Caption(this, trackBox_);
  row->addWidget(driverCaption_);
  row->addWidget(driverBox_);
  row->addSpacing(16);
  row->addWidget(trackCaption_);
  row->addWidget(trackBox_);
  row->addStretch(1);
  layout->addLayout(row);

  pages_ = new QStackedWidget(this);
  message_ = new QLabel(pages_);
  message_->setObjectName("LibraryTrendMessage");
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignCenter);
  pages_->addWidget(message_);
  chart_ = new QChart;
  chart_->setBackgroundRoundness(0);
  chart_->setMargins(QMargins(6, 6, 10, 6));
  chart_->legend()->setAlignment(Qt::AlignTop);
  QFont title = chart_->titleFont();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.15);
  chart_->setTitleFont(title);
  view_ = new QChartView(chart_, pages_);
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setMinimumSize(320, 240);
  KeepHoverTexts(*view_);
  pages_->addWidget(view_);
  layout->addWidget(pages_, 1);
  note_ = new QLabel(this);
  note_->setObjectName("LibraryTrendNote");
  note_->setEnabled(false);  // the greyed text colour
  layout->addWidget(note_);

  connect(driverBox_, &QComboBox::currentIndexChanged, this, [this] { draw(); });
  connect(trackBox_, &QComboBox::currentIndexChanged, this, [this] { draw(); });
  // Called last, once the selectors, the chart and the connections exist.
  refresh();
}

void LibraryTrendView::setLibrary(library::Library* library) {
  library_ = library;
  refresh();
}

void LibraryTrendView::refresh() {
  std::vector<std::string> drivers, tracks;
  // Nothing picked yet: the pair with the most laps, not the first names
  // (a Celvo's driver "1", who drove at no named track).
  std::optional<library::TrendPair> first;
  bool failed = false;
  try {
    if (library_) {
      drivers = library_->driverNames();
      tracks = library_->trackNames();
      // Only on the first fill, while the driver box is still empty; later refreshes keep the
      // user's pick.
      if (driverBox_->count() == 0) first = library_->busiestPair();
    }
  } catch (const library::LibraryError& e) {
    failure_ = e.message();
    failed = true;
    // Driver names are dropped on failure, so the driver box ends up empty and disabled.
    drivers.clear();
  }
  FillNames(*driverBox_, drivers);
  FillNames(*trackBox_, tracks);
  // Returns before draw so that the failure message is not replaced.
  if (failed) return showState(State::Failed);
  // When the busiest pair is not among the offered names, showPair returns false and draw uses the
  // boxes' current picks.
  if (first && showPair(Q(first->driver), Q(first->track))) return;
  draw();
}

bool LibraryTrendView::showPair(const QString& driver, const QString& track) {
  const int d = driverBox_->findText(driver);
  const int t = trackBox_->findText(track);
  if (d < 0 || t < 0) return false;
  const QSignalBlocker blockDriver(driverBox_);
  const QSignalBlocker blockTrack(trackBox_);
  driverBox_->setCurrentIndex(d);
  trackBox_->setCurrentIndex(t);
  draw();
  return true;
}

void LibraryTrendView::draw() {
  // Cleared first so every early return leaves no points from the previous pair.
  points_.clear();
  undated_ = 0;
  if (!library_) return showState(State::NoLibrary);
  if (driverBox_->count() == 0 || trackBox_->count() == 0) return showState(State::NoNames);
  std::vector<library::TrendPoint> all;
  try {
    all = library_->trend(driverBox_->currentText().toStdString(), trackBox_->currentText().toStdString());
  } catch (const library::LibraryError& e) {
    failure_ = e.message();
    return showState(State::Failed);
  }
  // For example, of three sessions, one undated and two dated but without a best lap: undated_
  // becomes 1 and points_ stays empty while all does not, so the state is NothingToDraw.
  for (library::TrendPoint& p : all) {
    if (!p.session.date)
      ++undated_;
    else if (p.best)
      points_.push_back(std::move(p));
  }
  plot();
  showState(!points_.empty() ? State::Shown : all.empty() ? State::NoSessions : State::NothingToDraw);
}

void LibraryTrendView::plot() {
  // The count is width / 110 clamped to 2 through 8: 500 pixels give 4, 1200 give 8 and 150 give
  // 2.
  dateLabels_ = DateLabels(width());
  FillTrendChart(*chart_, points_, dateLabels_,
                 [this](std::size_t index, bool on) { ShowHoverText(on, on ? pointText(index) : QString(), view_); });
}

void LibraryTrendView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Replots only when the label count changes, not at every pixel of a resize, and then lets
  // retranslate name the chart again.
  if (!points_.empty() && DateLabels(width()) != dateLabels_) {
    plot();
    retranslate();
  }
}

void LibraryTrendView::showState(State state) {
  state_ = state;
  // So points() is empty whenever the message page shows, and pointText then returns nothing.
  if (state != State::Shown) points_.clear();
  pages_->setCurrentWidget(state == State::Shown ? static_cast<QWidget*>(view_) : message_);
  note_->setVisible(state == State::Shown && undated_ > 0);
  retranslate();
}

bool LibraryTrendView::showsChart() const { return pages_->currentWidget() == view_; }

QString LibraryTrendView::pointText(std::size_t index) const {
  if (index >= points_.size()) return {};
  const library::TrendPoint& p = points_[index];
  const library::RecordSession& s = p.session;
  // *s.date and *p.best are read directly because draw keeps only points that have both. trimmed
  // drops the trailing space when the session has no time.
  QStringList lines{QStringLiteral("<b>%1</b> %2").arg(Q(*s.date), Q(s.time.value_or(""))).trimmed(),
                    tr("Timer %1, slot %2").arg(s.serial).arg(s.slot),
                    tr("Best lap: <b>%1</b>").arg(Q(FormatLapTime(*p.best)))};
  lines << (p.consistency ? tr("Consistency: <b>%1 s</b>").arg(Q(analysis::SecondsText(*p.consistency, 3)))
                          : tr("Consistency: too few clean laps"));
  return lines.join("<br>");
}

void LibraryTrendView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void LibraryTrendView::retranslate() {
  driverCaption_->setText(tr("&Driver"));
  trackCaption_->setText(tr("&Track"));
  const QString driver = driverBox_->currentText();
  const QString track = trackBox_->currentText();
  // The title and the messages below use the names the boxes show at this moment.
  chart_->setTitle(tr("%1 at %2").arg(driver, track));
  NameTrendChart(*chart_, {.bestLap = tr("Best lap"),
                           .consistency = tr("Consistency"),
                           .bestLapAxis = tr("Best lap"),
                           .consistencyAxis = tr("Consistency (s)")});
  note_->setText(tr("Sessions without a date are left out: %1").arg(undated_));
  switch (state_) {
    case State::NoLibrary:
      message_->setText(tr("No library is open."));
      break;
    case State::NoNames:
      message_->setText(tr("The library holds no sessions with a driver and a track yet."));
      break;
    case State::NoSessions:
      message_->setText(tr("%1 has no session at %2 in the library.").arg(driver, track));
      break;
    case State::NothingToDraw:
      message_->setText(tr("The sessions of %1 at %2 have no date or no lap time to draw.").arg(driver, track));
      break;
    case State::Failed:
      // failure_ keeps the library's Message and turns it into text only here, so a language
      // change retells it in the new language.
      message_->setText(tr("The trend could not be read: %1").arg(language::MessageText(failure_)));
      break;
    case State::Shown:
      message_->clear();
      break;
  }
}

}  // namespace pitdesk::app
