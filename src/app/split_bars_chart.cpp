/*
 * Builds a stacked bar chart of one driver's timed laps, with one bar per lap and one bar set per
 * split kind, each set coloured and tagged with its kind. KindsOf fixes the order of the sets. The
 * timed laps collected first fix both the axis labels and the mapping from a bar index back to a
 * lap number, which the hover handler uses to report lap and kind.
 */
#include "app/split_bars_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QStackedBarSeries>
#include <algorithm>
#include <cmath>

#include "app/chart_axes.h"
#include "app/lap_times_chart.h"
#include "report/driver_colours.h"
#include "report/lap_chart_model.h"
#include "session/texts.h"

namespace pitdesk::app {
namespace {

// The grid's column order: splits 1..n, then the last split.
std::vector<int> KindsOf(const analysis::DriverSeries& driver) {
  std::vector<int> kinds;
  // Splits beyond kKinds - 1 are left out; with three splits the order is 1, 2, 3, 0, so the last
  // split sits on top of each stack.
  for (int k = 1; k <= std::min(driver.splitCount, kKinds - 1); ++k) kinds.push_back(k);
  kinds.push_back(0);
  return kinds;
}

}  // namespace

QString SplitName(int kind) {
  const auto q = [](std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); };
  return kind == 0 ? q(texts::kSplitLastHeader) : q(texts::kSplitHeaderPrefix) + QString::number(kind);
}

void FillSplitBarsChart(QChart& chart, const analysis::DriverSeries& driver, const SplitHovered& hovered) {
  ClearChart(chart);
  if (driver.splitCount == 0) return;
  std::vector<int> laps;
  QStringList categories;
  double highest = 0;
  for (const analysis::LapPoint& p : driver.laps) {
    if (!p.timed()) continue;
    laps.push_back(p.lap);
    categories << QString::number(p.lap);
    double sum = 0;
    // A missing split counts as 0, so highest is the tallest sum of the splits present.
    for (int k : KindsOf(driver)) sum += p.split(k).value_or(0);
    highest = std::max(highest, sum);
  }
  // Without a timed lap the chart stays cleared, with no series or axes.
  if (laps.empty()) return;

  auto* series = new QStackedBarSeries;
  series->setBarWidth(0.8);
  for (int kind : KindsOf(driver)) {
    auto* set = new QBarSet(SplitName(kind));
    set->setColor(report::SplitColour(kind));
    set->setBorderColor(Qt::white);
    set->setProperty("kind", kind);
    for (const analysis::LapPoint& p : driver.laps)
      if (p.timed()) *set << p.split(kind).value_or(0);
    series->append(set);
  }
  chart.addSeries(series);
  auto* lapAxis = new QBarCategoryAxis;
  lapAxis->append(categories);
  chart.addAxis(lapAxis, Qt::AlignBottom);
  const unsigned step = report::TimeStep(highest, 8);
  // Adds 4% headroom rounded up to a whole step, at least one step: with highest 9000 and a step
  // of 1000, 9360 / 1000 rounds up to 10, so top is 10000.
  const double top = std::max(1.0, std::ceil(highest * 1.04 / step)) * step;
  chart.addAxis(MakeTimeAxis(report::TimeTicks(0, top, 8), 0, top), Qt::AlignLeft);
  for (QAbstractAxis* axis : chart.axes()) series->attachAxis(axis);
  QObject::connect(series, &QStackedBarSeries::hovered, series, [hovered, laps](bool on, int index, QBarSet* set) {
    // The index is bounds-checked before it picks a lap; the kind comes from the property each set
    // was tagged with.
    if (index >= 0 && index < int(laps.size())) hovered(laps[index], set->property("kind").toInt(), on);
  });
}

}  // namespace pitdesk::app
