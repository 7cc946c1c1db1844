#pragma once
// The lap chart drawn with QPainter for the printed report: vector lines
// that print crisply at any size. The chart window draws the same model
// with Qt Charts.
#include <QRectF>

#include "report/lap_chart_model.h"

namespace pitdesk::report {

class PageWriter;

// Draws the chart into `area` (points) of the page: time axis labelled
// m:ss:hh on the left, laps below, a line per driver in its colour, the best
// lap as a large dot, out and in laps hollow, laps above the axis as a
// triangle on the top edge, theoretical bests dashed.
void PaintLapChart(const PageWriter& page, const QRectF& area, const LapChartModel& model);

}  // namespace pitdesk::report
