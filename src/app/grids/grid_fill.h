#pragma once
// Fills the string grids of the split-times window: row 0 of a table goes
// into the header, every cell is centred, best values get their light green,
// and columns are sized to their content plus 10 pixels.
#include <string>
#include <vector>

#include "session/split_times.h"

class QTableWidget;

namespace pitdesk::app {

inline constexpr int kColumnPadding = 10;

void FillSplitTimesGrid(QTableWidget& grid, const SplitTimesView& view);
void FillTyreGrid(QTableWidget& grid, const SplitTimesView& view);
void SizeColumnsToContent(QTableWidget& grid);

}  // namespace pitdesk::app
