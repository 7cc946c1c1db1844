/*
 * Fills a QChart from a LapChartModel. Both axes are added first. Then, per driver, come an
 * optional dashed theoretical-best line, the lap line, and four scatter series that sort the lap
 * markers by kind. Each series is attached to whatever axes the chart has, so the axes must come
 * before any series. ClearChart deletes the axes it removes, which also ends the link that keeps
 * the time labels fitted. A hovered marker reports its driver and lap through the callback.
 */
#include "app/charts/lap_times_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>

#include "app/charts/chart_axes.h"
#include "report/driver_colours.h"

namespace pitdesk::app {
namespace {

using report::ChartLine;
using report::ChartPoint;

const QColor kBestRing(0x21, 0x25, 0x29);

QScatterSeries* Markers(QScatterSeries::MarkerShape shape, double size, QColor fill, QColor border,
                        double borderWidth) {
  auto* s = new QScatterSeries;
  s->setMarkerShape(shape);
  s->setMarkerSize(size);
  s->setColor(fill);
  s->setBorderColor(border);
  QPen pen(border, borderWidth);
  s->setPen(pen);
  return s;
}

void Attach(QChart& chart, QAbstractSeries* series, bool inLegend) {
  chart.addSeries(series);
  // Attaches to the axes present at this moment; a series added before both axes exist would miss
  // one.
  for (QAbstractAxis* axis : chart.axes()) series->attachAxis(axis);
  // Only the lap line keeps a legend entry, so each driver appears in the legend once.
  for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(inLegend);
}

}  // namespace

void ClearChart(QChart& chart) {
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    // removeAxis hands the axis back to the caller, so it is deleted here. Its deletion also drops
    // the plotAreaChanged connection whose context is that axis.
    delete axis;
  }
}

void FillLapTimesChart(QChart& chart, const report::LapChartModel& model, int picked, const LapHovered& hovered) {
  ClearChart(chart);
  if (model.empty()) return;
  chart.addAxis(MakeLapAxis(model.xTicks, model.firstLap, model.lastLap), Qt::AlignBottom);
  QCategoryAxis* times = MakeTimeAxis(model.yTicks, model.yMin, model.yMax);
  chart.addAxis(times, Qt::AlignLeft);
  // As many time labels as the chart's height has room for, kept so as the
  // window is resized; the axis ends the link when a new fill deletes it.
  const auto fit = [times, ticks = model.yTicks](const QRectF& plot) { FitTimeLabels(*times, ticks, plot.height()); };
  QObject::connect(&chart, &QChart::plotAreaChanged, times, fit);
  // Run once now, since plotAreaChanged fires only when the layout changes.
  fit(chart.plotArea());

  for (const ChartLine& line : model.lines) {
    const QColor colour = report::DriverColour(line.driver);
    // A theoretical best outside the time axis's range is left out rather than drawn off the plot.
    if (line.theoreticalBest && *line.theoreticalBest >= model.yMin && *line.theoreticalBest <= model.yMax) {
      auto* theoretical = new QLineSeries;
      QPen dashed(colour, 1.5, Qt::DashLine);
      theoretical->setPen(dashed);
      // The same 0.3 lap of room as MakeLapAxis, so the dashed line spans the whole plot width.
      theoretical->append(model.firstLap - 0.3, *line.theoreticalBest);
      theoretical->append(model.lastLap + 0.3, *line.theoreticalBest);
      Attach(chart, theoretical, false);
    }
    auto* lapLine = new QLineSeries;
    lapLine->setName(QString::number(line.driver) + " " + QString::fromStdString(line.name));
    lapLine->setPen(QPen(colour, line.driver == picked ? 3.6 : 2));
    for (const ChartPoint& p : line.points) lapLine->append(p.lap, p.y);
    Attach(chart, lapLine, true);

    QScatterSeries* timed = Markers(QScatterSeries::MarkerShapeCircle, 8, colour, colour, 1);
    QScatterSeries* hollow = Markers(QScatterSeries::MarkerShapeCircle, 9, Qt::white, colour, 2);
    QScatterSeries* above = Markers(QScatterSeries::MarkerShapeTriangle, 12, Qt::white, colour, 2);
    QScatterSeries* best = Markers(QScatterSeries::MarkerShapeCircle, 15, colour, kBestRing, 2);
    for (const ChartPoint& p : line.points) {
      // The order decides a point with several flags: above wins over best, and best wins over
      // hollow, so a best lap that is also an out lap gets the large best marker.
      QScatterSeries* into = p.above ? above : p.best ? best : p.hollow ? hollow : timed;
      into->append(p.lap, p.y);
    }
    for (QScatterSeries* s : {timed, hollow, above, best}) {
      Attach(chart, s, false);
      const int driver = line.driver;
      // The driver is captured by value, so each series reports its own line's driver.
      QObject::connect(s, &QScatterSeries::hovered, s, [hovered, driver](const QPointF& point, bool on) {
        // The marker sits at the lap number, so rounding x recovers the lap even if it comes back
        // as 6.9999.
        hovered(driver, qRound(point.x()), on);
      });
    }
  }
}

}  // namespace pitdesk::app
