#pragma once
// Axes of the lap chart window's and the library trend's Qt Charts,
// labelled like the printed report: times as m:ss:hh (the split-times
// grid's format) at round steps, laps as whole numbers, dates as
// yyyy-mm-dd, seconds with two decimals.
#include <vector>

class QCategoryAxis;
class QDateTime;
class QDateTimeAxis;
class QValueAxis;

namespace pitdesk::app {

// A time axis from `lo` to `hi` hundredths, labelled at `ticks`.
QCategoryAxis* MakeTimeAxis(const std::vector<unsigned>& ticks, double lo, double hi);
// Labels `axis` (from MakeTimeAxis) at every n-th of `ticks`, the fewest
// skipped that leave each label a line and a half of room in a plot
// `height` pixels high: closer labels Qt Charts cuts to "…".
void FitTimeLabels(QCategoryAxis& axis, const std::vector<unsigned>& ticks, double height);
// A lap axis labelled at `ticks`, from `first` to `last` with a little room
// either side for the markers.
QCategoryAxis* MakeLapAxis(const std::vector<int>& ticks, int first, int last);
// A date axis from `first` to `last` with `ticks` labels evenly between.
QDateTimeAxis* MakeDateAxis(const QDateTime& first, const QDateTime& last, int ticks);
// A seconds axis from 0 to `max` (or one second) rounded up to a round step.
QValueAxis* MakeSecondsAxis(double max);

}  // namespace pitdesk::app
