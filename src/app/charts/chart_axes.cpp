/*
 * Makes the axes the chart windows share, each given the same grid and label colours by Quiet:
 * category axes for lap times and lap numbers, a date axis and a seconds value axis. FitTimeLabels
 * thins the labels of an existing time axis to suit the plot's height. It records the step it
 * chose in a dynamic property, so a repeated call that arrives at the same step leaves the
 * categories alone. A returned axis has no parent until a chart takes it with addAxis.
 */
#include "app/charts/chart_axes.h"

#include <QCategoryAxis>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QValueAxis>

#include "session/split_times.h"

namespace pitdesk::app {
namespace {

template <typename Axis>
Axis* Quiet(Axis* axis) {
  axis->setGridLineColor(QColor(0xde, 0xe2, 0xe6));
  axis->setLabelsColor(QColor(0x49, 0x50, 0x57));
  return axis;
}

QCategoryAxis* LabelledOnValues() {
  auto* axis = Quiet(new QCategoryAxis);
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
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

void FitTimeLabels(QCategoryAxis& axis, const std::vector<unsigned>& ticks, double height) {
  if (ticks.size() < 2 || height <= 0) return;
  const double room = 1.5 * QFontMetricsF(axis.labelsFont()).height();
  // The pixels between two neighbouring ticks, taken from the first pair on the assumption that
  // ticks are evenly spaced. Ticks 100 apart on an 800-hundredth axis, plotted 200 px high, give
  // 25 px a step; with 24 px of room every stays 1. At 100 px high a step is 12.5 px, so every
  // becomes 2.
  const double pixelsPerStep = (ticks[1] - ticks[0]) * height / (axis.max() - axis.min());
  std::size_t every = 1;
  while (every < ticks.size() && every * pixelsPerStep < room) ++every;
  static constexpr char kEvery[] = "pitdeskLabelEvery";
  // An axis not yet thinned has no property, which reads as 0, and every is at least 1, so the
  // first call always labels the axis.
  if (axis.property(kEvery).toULongLong() == every) return;  // as it is: no new layout
  axis.setProperty(kEvery, QVariant::fromValue<qulonglong>(every));
  // Every category is removed and the kept ones are re-added, starting from the first tick, so the
  // lowest label always stays.
  for (const QString& label : axis.categoriesLabels()) axis.remove(label);
  for (std::size_t i = 0; i < ticks.size(); i += every)
    axis.append(QString::fromStdString(FormatLapTime(ticks[i])), ticks[i]);
}

QCategoryAxis* MakeLapAxis(const std::vector<int>& ticks, int first, int last) {
  QCategoryAxis* axis = LabelledOnValues();
  axis->setStartValue(first - 0.3);
  for (int lap : ticks) axis->append(QString::number(lap), lap);
  axis->setRange(first - 0.3, last + 0.3);
  return axis;
}

QDateTimeAxis* MakeDateAxis(const QDateTime& first, const QDateTime& last, int ticks) {
  auto* axis = Quiet(new QDateTimeAxis);
  axis->setFormat(QStringLiteral("yyyy-MM-dd"));
  axis->setTickCount(ticks);
  axis->setRange(first, last);
  return axis;
}

QValueAxis* MakeSecondsAxis(double max) {
  auto* axis = Quiet(new QValueAxis);
  // A max of zero or less, for example when there are no consistency figures, would give an empty
  // range, so the axis spans one second instead.
  axis->setRange(0, max > 0 ? max : 1);
  // Rounding to nice numbers can widen the range, so the top may lie above max.
  axis->applyNiceNumbers();
  axis->setLabelFormat(QStringLiteral("%.2f"));
  return axis;
}

}  // namespace pitdesk::app
