#pragma once
// The lap chart window's second view: one driver's laps as stacked bars, a
// section per split in its own colour: the split times, or what each split
// lost to the driver's best of it, so the sector where a lap lost its time
// stands out against the laps beside it.
#include <QString>
#include <functional>

#include "report/split_bars.h"

class QChart;

namespace pitdesk::app {

// Called as the pointer enters (on) and leaves the section of split `kind`
// (1..8, 0 the last split) of `lap`.
using SplitHovered = std::function<void(int lap, int kind, bool on)>;

// The split's name as the split-times grid heads its column: "Split 2",
// "Split Last" (kind 0).
QString SplitName(int kind);

// Replaces what `chart` shows; empty bars leave it empty.
void FillSplitBarsChart(QChart& chart, const report::SplitBars& bars, const SplitHovered& hovered);

}  // namespace pitdesk::app
