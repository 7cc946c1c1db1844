#pragma once
// The colour of each driver of a session, the same in the lap chart window,
// its statistics table and the printed report, so a line, a swatch and a row
// belong together at a glance. Chosen to stay apart on paper and on screen.
#include <QColor>

namespace pitdesk::report {

// Driver 1..4; any other number wraps round.
QColor DriverColour(int driver);

// The colour of split `kind` in the stacked bars: 1..8 the numbered splits,
// 0 the last split.
QColor SplitColour(int kind);

}  // namespace pitdesk::report
