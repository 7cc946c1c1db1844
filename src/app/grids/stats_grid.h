#pragma once
// The driver statistics beside the lap chart: a column per driver, headed by
// its number, name and colour, and a row per figure, with the cells the
// command line and the printed report show.
#include <vector>

#include "analysis/driver_stats.h"

class QTableWidget;

namespace pitdesk::app {

void FillStatsGrid(QTableWidget& grid, const std::vector<analysis::DriverStats>& stats);

}  // namespace pitdesk::app
