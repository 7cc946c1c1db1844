#pragma once
// Axes of the lap chart window's Qt Charts, labelled like the printed
// report: times as m:ss:hh (the split-times grid's format) at round steps,
// laps as whole numbers.
#include <vector>

class QCategoryAxis;

namespace pitdesk::app {

// A time axis from `lo` to `hi` hundredths, labelled at `ticks`.
QCategoryAxis* MakeTimeAxis(const std::vector<unsigned>& ticks, double lo, double hi);
// A lap axis labelled at `ticks`, from `first` to `last` with a little room
// either side for the markers.
QCategoryAxis* MakeLapAxis(const std::vector<int>& ticks, int first, int last);

}  // namespace pitdesk::app
