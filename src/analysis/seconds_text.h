#pragma once
// Times as seconds with a fixed number of decimals and "." as decimal point,
// whatever the locale: the CSV and the command line's JSON write them so.
#include <string>

namespace pitdesk::analysis {

// `hundredths` as seconds with `decimals` (0..6) decimals, rounded half away
// from zero: SecondsText(8345, 2) is "83.45", SecondsText(125.83, 3) "1.258".
std::string SecondsText(double hundredths, int decimals = 2);

}  // namespace pitdesk::analysis
