#pragma once
// The lap chart window's second view: one driver's laps as stacked bars, a
// section per split in its own colour, so the sector where a lap lost its
// time stands out against the laps beside it.
#include <QString>
#include <functional>

#include "analysis/lap_series.h"

class QChart;

namespace pitdesk::app {

// Called as the pointer enters (on) and leaves the section of split `kind`
// (1..8, 0 the last split) of `lap`.
using SplitHovered = std::function<void(int lap, int kind, bool on)>;

// The split's name as the split-times grid heads its column: "Split 2",
// "Split Last" (kind 0).
QString SplitName(int kind);

// Replaces what `chart` shows; a driver without splits leaves it empty.
void FillSplitBarsChart(QChart& chart, const analysis::DriverSeries& driver, const SplitHovered& hovered);

}  // namespace pitdesk::app
