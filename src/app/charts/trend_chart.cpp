/*
 * Builds the library trend chart from TrendPoints. Each session becomes a moment on a date axis,
 * with best laps on a left m:ss:hh axis and consistency in seconds on a right value axis.
 * FillTrendChart adds the date axis before the figures, because AddFigure attaches each series to
 * the first horizontal axis. Lines and axes get fixed object names, so NameTrendChart can set
 * their legend names and titles later, again after a language change, without refilling. A hovered
 * marker is mapped back to its index in points.
 */
#include "app/charts/trend_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDateTimeAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "app/charts/chart_axes.h"
#include "app/charts/lap_times_chart.h"
#include "report/lap_chart_model.h"

namespace pitdesk::app {
namespace {

constexpr int kTimeTicks = 8;
const QTime kNoon(12, 0);
const QColor kBestColour(0x1f, 0x6f, 0xd1);
const QColor kConsistencyColour(0xe0, 0x7a, 0x10);

// Object names that find the series and axes again for their texts.
const QString kBestName = QStringLiteral("BestLap");
const QString kConsistencyName = QStringLiteral("Consistency");
const QString kBestAxisName = QStringLiteral("BestLapAxis");
const QString kConsistencyAxisName = QStringLiteral("ConsistencyAxis");

// A line through the values and a marker on each, the markers hoverable:
// `index` maps the markers to the points they stand for.
void AddFigure(QChart& chart, const QString& name, QColor colour, const std::vector<QPointF>& values,
               const std::vector<std::size_t>& index, QAbstractAxis* y, const TrendHovered& hovered) {
  auto* line = new QLineSeries;
  line->setObjectName(name);
  line->setPen(QPen(colour, 2));
  auto* marks = new QScatterSeries;
  marks->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  marks->setMarkerSize(9);
  marks->setColor(colour);
  marks->setBorderColor(colour);
  for (const QPointF& v : values) {
    line->append(v);
    marks->append(v);
  }
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{line, marks}) {
    chart.addSeries(s);
    // front() is the date axis, the only horizontal axis FillTrendChart adds, so it must be in the
    // chart before this call.
    s->attachAxis(chart.axes(Qt::Horizontal).front());
    s->attachAxis(y);
  }
  // Only the line keeps a legend entry; the markers carry no name of their own.
  for (QLegendMarker* m : chart.legend()->markers(marks)) m->setVisible(false);
  QObject::connect(marks, &QScatterSeries::hovered, marks, [marks, index, hovered](const QPointF& p, bool on) {
    // Qt reports the hovered point, not its position, so the position is found by searching the
    // markers. With two equal points the first wins. index then turns that position into a place
    // in points, since the consistency markers skip sessions without consistency.
    const QList<QPointF> all = marks->points();
    const auto at = std::find(all.begin(), all.end(), p);
    if (at != all.end()) hovered(index[static_cast<std::size_t>(at - all.begin())], on);
  });
}

// From the day before the first session to the day after the last, whole
// days between the labels, each label at noon so that a change to summer
// time cannot move it to the day before.
QDateTimeAxis* DateAxis(const std::vector<library::TrendPoint>& points, int labels) {
  // points must be non-empty and earliest first; FillTrendChart returns early on an empty vector
  // before calling this.
  const QDate first = TrendMoment(points.front().session).date().addDays(-1);
  const QDate last = TrendMoment(points.back().session).date().addDays(1);
  const auto days = static_cast<int>(first.daysTo(last));
  // At least two labels, and no more than one per day in the span.
  const int ticks = std::clamp(labels, 2, days + 1);
  // This rounds days/(ticks-1) up, so the last label reaches the day after the last session.
  // Sessions on the 3rd and 10th give the 2nd to the 11th, 9 days. Asking for 6 labels gives a
  // step of (9+4)/5 = 2, and the axis ends on the 12th.
  const int step = (days + ticks - 2) / (ticks - 1);
  return MakeDateAxis(QDateTime(first, kNoon), QDateTime(first.addDays(step * (ticks - 1)), kNoon), ticks);
}

}  // namespace

QDateTime TrendMoment(const library::RecordSession& session) {
  // A missing or malformed date gives an invalid QDate; a missing or malformed start time falls
  // back to noon.
  const QDate date = QDate::fromString(QString::fromStdString(session.date.value_or("")), Qt::ISODate);
  const QTime start = QTime::fromString(QString::fromStdString(session.time.value_or("")), Qt::ISODate);
  return QDateTime(date, start.isValid() ? start : kNoon);
}

void FillTrendChart(QChart& chart, const std::vector<library::TrendPoint>& points, int dateLabels,
                    const TrendHovered& hovered) {
  ClearChart(chart);
  if (points.empty()) return;
  std::vector<QPointF> best, consistency;
  std::vector<std::size_t> bestIndex, consistencyIndex;
  // lo starts far above any lap so the first best replaces it; hi and most start at zero.
  double lo = 1e9, hi = 0, most = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const library::TrendPoint& p = points[i];
    const double x = static_cast<double>(TrendMoment(p.session).toMSecsSinceEpoch());
    // Every point must carry a best lap, as the header asks; only consistency is optional.
    best.emplace_back(x, *p.best);
    bestIndex.push_back(i);
    lo = std::min(lo, double(*p.best));
    hi = std::max(hi, double(*p.best));
    if (p.consistency) {
      // Consistency is divided by 100 to turn hundredths into the seconds the right axis shows.
      consistency.emplace_back(x, *p.consistency / 100);
      consistencyIndex.push_back(i);
      most = std::max(most, *p.consistency / 100);
    }
  }
  chart.addAxis(DateAxis(points, dateLabels), Qt::AlignBottom);
  const report::TimeAxisRange range = report::PaddedTimeAxis(lo, hi, kTimeTicks);
  QCategoryAxis* bestAxis = MakeTimeAxis(range.ticks, range.min, range.max);
  bestAxis->setObjectName(kBestAxisName);
  bestAxis->setTitleBrush(kBestColour);  // which axis is whose
  chart.addAxis(bestAxis, Qt::AlignLeft);
  // 10% of headroom above the largest consistency. With none at all, most stays 0 and
  // MakeSecondsAxis falls back to one second.
  QValueAxis* consistencyAxis = MakeSecondsAxis(most * 1.1);
  consistencyAxis->setObjectName(kConsistencyAxisName);
  consistencyAxis->setTitleBrush(kConsistencyColour);
  consistencyAxis->setGridLineVisible(false);  // one grid, the lap times'
  chart.addAxis(consistencyAxis, Qt::AlignRight);
  AddFigure(chart, kBestName, kBestColour, best, bestIndex, bestAxis, hovered);
  // The consistency figure is added even when it has no points, so NameTrendChart still finds its
  // line and axis.
  AddFigure(chart, kConsistencyName, kConsistencyColour, consistency, consistencyIndex, consistencyAxis, hovered);
}

void NameTrendChart(QChart& chart, const TrendChartTexts& texts) {
  for (QAbstractSeries* s : chart.series()) {
    // Only the line series carries an object name, so only the lines get a legend name.
    if (s->objectName() == kBestName) s->setName(texts.bestLap);
    if (s->objectName() == kConsistencyName) s->setName(texts.consistency);
  }
  for (QAbstractAxis* a : chart.axes()) {
    if (a->objectName() == kBestAxisName) a->setTitleText(texts.bestLapAxis);
    if (a->objectName() == kConsistencyAxisName) a->setTitleText(texts.consistencyAxis);
  }
}

}  // namespace pitdesk::app
