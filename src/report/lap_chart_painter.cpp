/*
 * Draws a LapChartModel onto a report page with QPainter. The X and Y lambdas map laps and
 * hundredths to points inside the plot rectangle. PageWriter's own helpers convert points to
 * device units themselves, but every direct painter call multiplies by `u` or uses `toDevice`. The
 * grid, the time labels, the lap ticks and the frame are drawn first, then each driver's dashed
 * theoretical best, polyline and markers, inside a clip. Painter state is saved and restored
 * around it all, so the page's later drawing is unaffected.
 */
#include "report/lap_chart_painter.h"

#include <QPainter>
#include <QPolygonF>

#include "report/driver_colours.h"
#include "report/page_writer.h"
#include "report/report_texts.h"
#include "session/split_times.h"

namespace pitdesk::report {
namespace {

const QColor kAxisText(0x49, 0x50, 0x57);
const QColor kGrid(0xde, 0xe2, 0xe6);
const QColor kFrame(0x86, 0x8e, 0x96);

}  // namespace

void PaintLapChart(const PageWriter& page, const QRectF& area, const LapChartModel& model) {
  QPainter* p = page.painter();
  // Draws nothing in the measuring pass or for an empty model, and never moves the page cursor;
  // the caller advances past `area` itself.
  if (!p || model.empty()) return;
  const double u = page.unit();
  const QFont labels = page.font(7);
  // The widest time label sets the plot's left edge, so no label overlaps the frame.
  double labelWidth = 0;
  for (unsigned t : model.yTicks)
    labelWidth = std::max(labelWidth, page.textWidth(labels, QString::fromStdString(FormatLapTime(t))));
  const double lh = page.lineHeight(labels);
  // Leaves room on the left for the labels plus 6 pt and 4 pt on the right. At the bottom it
  // leaves two label lines, one for the lap numbers and one for "Lap", and 10 pt.
  const QRectF plot(area.left() + labelWidth + 6, area.top() + 4, area.width() - labelWidth - 10,
                    area.height() - 2 * lh - 10);
  // At least 1, so X never divides by zero when the first and last laps coincide.
  const double xSpan = std::max(1, model.lastLap - model.firstLap);
  auto X = [&](double lap) { return plot.left() + (lap - model.firstLap) / xSpan * plot.width(); };
  // Inverted, because device y grows downwards: yMin maps to the plot's bottom and yMax to its
  // top.
  auto Y = [&](double t) { return plot.bottom() - (t - model.yMin) / (model.yMax - model.yMin) * plot.height(); };

  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  for (unsigned t : model.yTicks) {
    page.line(plot.left(), Y(t), plot.right(), Y(t), kGrid, 0.4);
    page.text({area.left(), Y(t) - lh / 2, labelWidth, lh}, Qt::AlignRight | Qt::AlignVCenter,
              QString::fromStdString(FormatLapTime(t)), labels, kAxisText);
  }
  for (int lap : model.xTicks) {
    // A 2.5 pt tick under the frame, with the lap number centred in a 40 pt box beneath it.
    page.line(X(lap), plot.bottom(), X(lap), plot.bottom() + 2.5, kFrame, 0.5);
    page.text({X(lap) - 20, plot.bottom() + 3, 40, lh}, Qt::AlignCenter, QString::number(lap), labels, kAxisText);
  }
  page.text({plot.left(), plot.bottom() + 3 + lh, plot.width(), lh}, Qt::AlignCenter,
            ReportTexts::tr("Lap"), labels, kAxisText);
  p->setPen(QPen(kFrame, 0.6 * u));
  p->setBrush(Qt::NoBrush);
  // The painter is called directly here, so the rectangle is converted to device units first.
  p->drawRect(page.toDevice(plot));

  // The clip reaches 4 pt beyond the frame, so dots on an edge and the triangles clamped to the
  // top are not cut in half, while anything further out is hidden.
  p->setClipRect(page.toDevice(plot.adjusted(-4, -4, 4, 4)));
  for (const ChartLine& line : model.lines) {
    const QColor colour = DriverColour(line.driver);
    // The dashed line is drawn only when the theoretical best lies within the time axis.
    if (line.theoreticalBest && *line.theoreticalBest >= model.yMin && *line.theoreticalBest <= model.yMax) {
      QPen dashed(colour, 0.9 * u, Qt::CustomDashLine, Qt::FlatCap);
      // QPen dash patterns are in units of the pen width: 5 widths of dash, then 3 of gap.
      dashed.setDashPattern({5, 3});
      p->setPen(dashed);
      const double y = Y(*line.theoreticalBest) * u;
      p->drawLine(QPointF(plot.left() * u, y), QPointF(plot.right() * u, y));
    }
    QPolygonF path;
    // The polyline runs through the clamped `y`, so a lap above the scale joins the line at the
    // top edge.
    for (const ChartPoint& pt : line.points) path << QPointF(X(pt.lap), Y(pt.y)) * u;
    p->setPen(QPen(colour, 1.1 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->drawPolyline(path);
    for (const ChartPoint& pt : line.points) {
      const QPointF c = QPointF(X(pt.lap), Y(pt.y)) * u;
      // A lap above the scale gets a white upward triangle instead of a dot, and the dot step is
      // skipped for it.
      if (pt.above) {
        const double s = 3 * u;
        p->setPen(QPen(colour, 0.8 * u));
        p->setBrush(Qt::white);
        p->drawPolygon(QPolygonF({c + QPointF(0, -s), c + QPointF(s, s * 0.7), c + QPointF(-s, s * 0.7)}));
        continue;
      }
      // The best lap is a larger dot with a dark outline and is always filled, even when it is an
      // out or in lap. Other out and in laps are white-filled.
      const double r = (pt.best ? 3.4 : 1.8) * u;
      p->setPen(QPen(pt.best ? QColor(0x21, 0x25, 0x29) : colour, (pt.best ? 1.0 : 0.8) * u));
      p->setBrush(pt.hollow && !pt.best ? QBrush(Qt::white) : QBrush(colour));
      p->drawEllipse(c, r, r);
    }
  }
  // Restoring also drops the clip, so later drawing on the page is not confined to the chart.
  p->restore();
}

}  // namespace pitdesk::report
