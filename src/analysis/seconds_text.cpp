#include "analysis/seconds_text.h"

#include <cmath>
#include <cstdio>

namespace pitdesk::analysis {

std::string SecondsText(double hundredths, int decimals) {
  // Whole units of the last decimal, so the text never depends on how
  // printf rounds a binary fraction.
  const long long scale = static_cast<long long>(std::pow(10, decimals));
  const long long units = std::llround(std::abs(hundredths) * static_cast<double>(scale) / 100.0);
  char buf[48];
  if (decimals == 0)
    std::snprintf(buf, sizeof buf, "%s%lld", hundredths < 0 && units ? "-" : "", units);
  else
    std::snprintf(buf, sizeof buf, "%s%lld.%0*lld", hundredths < 0 && units ? "-" : "", units / scale, decimals,
                  units % scale);
  return buf;
}

}  // namespace pitdesk::analysis
