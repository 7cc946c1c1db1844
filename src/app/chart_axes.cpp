/*
 * Builds Qt Charts category axes whose labels sit on the tick values themselves, all with the same
 * grid and label colours. The time axis labels each tick, given in hundredths, with FormatLapTime,
 * and the lap axis labels each tick with its lap number. Each returned axis has no parent and
 * belongs to whoever adds it to a chart.
 */
#include "app/chart_axes.h"

#include <QCategoryAxis>

#include "session/split_times.h"

namespace pitdesk::app {
namespace {

QCategoryAxis* LabelledOnValues() {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setGridLineColor(QColor(0xde, 0xe2, 0xe6));
  axis->setLabelsColor(QColor(0x49, 0x50, 0x57));
  return axis;
}

}  // namespace

QCategoryAxis* MakeTimeAxis(const std::vector<unsigned>& ticks, double lo, double hi) {
  QCategoryAxis* axis = LabelledOnValues();
  axis->setStartValue(lo);
  for (unsigned t : ticks) axis->append(QString::fromStdString(FormatLapTime(t)), t);
  axis->setRange(lo, hi);
  return axis;
}

QCategoryAxis* MakeLapAxis(const std::vector<int>& ticks, int first, int last) {
  QCategoryAxis* axis = LabelledOnValues();
  // Both ends get 0.3 lap of room so markers on the first and last lap are not cut at the plot's
  // edges. The start value matches the range's start, so the first category begins at the edge.
  axis->setStartValue(first - 0.3);
  for (int lap : ticks) axis->append(QString::number(lap), lap);
  axis->setRange(first - 0.3, last + 0.3);
  return axis;
}

}  // namespace pitdesk::app
