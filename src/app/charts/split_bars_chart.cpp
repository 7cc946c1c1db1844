/*
 * Draws one driver's split data as a stacked bar series. There is one bar set per entry of
 * bars.kinds, its values in the order of bars.laps. The bars sit over a lap category axis and a
 * time axis that starts at zero. Each set keeps its kind as a property, so a hover, which Qt
 * reports as a bar index and a set, can be turned back into a lap and a kind.
 */
#include "app/charts/split_bars_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QStackedBarSeries>
#include <algorithm>
#include <cmath>

#include "app/charts/chart_axes.h"
#include "app/charts/lap_times_chart.h"
#include "language/core_translator.h"
#include "report/driver_colours.h"
#include "report/lap_chart_model.h"
#include "session/texts.h"
#include "session/translatable.h"

namespace pitdesk::app {

QString SplitName(int kind) {
  // In the language the split-times grid speaks, as it heads its columns.
  const auto q = [](std::string_view t) {
    return QString::fromStdString(Translate(language::CoreTranslator(), texts::kSplitTimesContext, t));
  };
  // Kind 0 uses the last-split header alone; any other kind appends its number to the prefix, so
  // kind 3 becomes the prefix followed by 3.
  return kind == 0 ? q(texts::kSplitLastHeader) : q(texts::kSplitHeaderPrefix) + QString::number(kind);
}

void FillSplitBarsChart(QChart& chart, const report::SplitBars& bars, const SplitHovered& hovered) {
  ClearChart(chart);
  if (bars.empty()) return;
  auto* series = new QStackedBarSeries;
  series->setBarWidth(0.8);
  for (std::size_t i = 0; i < bars.kinds.size(); ++i) {
    auto* set = new QBarSet(SplitName(bars.kinds[i]));
    set->setColor(report::SplitColour(bars.kinds[i]));
    set->setBorderColor(Qt::white);
    set->setProperty("kind", bars.kinds[i]);
    for (double v : bars.values[i]) *set << v;
    series->append(set);
  }
  chart.addSeries(series);
  auto* lapAxis = new QBarCategoryAxis;
  for (int lap : bars.laps) lapAxis->append(QString::number(lap));
  chart.addAxis(lapAxis, Qt::AlignBottom);
  const unsigned step = report::TimeStep(bars.highest, 8);
  // The top lies 4% above the highest value, rounded up to whole steps and at least one step. With
  // a highest of 3000 hundredths and a step of 500, 3120 rounds up to 7 steps, so the top is 3500.
  const double top = std::max(1.0, std::ceil(bars.highest * 1.04 / step)) * step;
  chart.addAxis(MakeTimeAxis(report::TimeTicks(0, top, 8), 0, top), Qt::AlignLeft);
  // The series is attached only after both axes are in the chart. The category axis lists laps in
  // the order of bars.laps, which matches the bar indexes.
  for (QAbstractAxis* axis : chart.axes()) series->attachAxis(axis);
  const auto onHover = [hovered, laps = bars.laps](bool on, int index, QBarSet* set) {
    // An index outside laps is ignored rather than reported.
    if (index >= 0 && index < int(laps.size())) hovered(laps[index], set->property("kind").toInt(), on);
  };
  QObject::connect(series, &QStackedBarSeries::hovered, series, onHover);
}

}  // namespace pitdesk::app
