#pragma once
// The lap chart window's first view, drawn with Qt Charts from the model the
// printed report draws too: a line per driver in its colour, the best lap as
// a large marker, out and in laps hollow, laps slower than the axis as
// triangles on its top edge, each theoretical best as a dashed line.
#include <functional>

#include "report/lap_chart_model.h"

class QChart;

namespace pitdesk::app {

// Called as the pointer enters (on) and leaves a lap's marker.
using LapHovered = std::function<void(int driver, int lap, bool on)>;

// Replaces what `chart` shows; the line of `picked` (a driver number) is
// drawn bolder.
void FillLapTimesChart(QChart& chart, const report::LapChartModel& model, int picked, const LapHovered& hovered);

// Series and axes gone: an empty chart.
void ClearChart(QChart& chart);

}  // namespace pitdesk::app
