/*
 * Builds SessionPlans from plain lap-time lists. SessionOf numbers the drivers from 1 in list
 * order, gives each a DriverInSession and adds one lap entry per time. Loaded decodes the image
 * that an ImageBuilder makes from such plans.
 */
#include "analysis_fixtures.h"

#include <algorithm>

namespace pitdesk::analysis {

DriverInSession DriverWith(const std::string& name, const std::vector<std::uint16_t>& times) {
  // Only the name and lap count are set; every other field keeps its default.
  return {.name = name, .lapCount = static_cast<int>(times.size())};
}

void SetBests(DriverInSession& driver, const std::vector<std::uint16_t>& best) {
  // At most 10 values are copied; slots past best.size() keep what they held.
  std::copy_n(best.begin(), std::min<std::size_t>(best.size(), 10), driver.best);
}

void AddLaps(SessionPlan& plan, int driver, const std::vector<std::uint16_t>& times) {
  // Lap numbers start at 1 and follow the list, with kNoTime entries included.
  for (std::size_t i = 0; i < times.size(); ++i)
    plan.entries.push_back({.driver = driver, .kind = 9, .lap = static_cast<int>(i) + 1, .time = times[i]});
}

SessionPlan SessionOf(int slot, const std::string& track, const std::vector<std::string>& names,
                      const std::vector<std::vector<std::uint16_t>>& lapTimes) {
  SessionPlan plan{.slot = slot, .trackName = track};
  for (std::size_t d = 0; d < names.size(); ++d) {
    plan.drivers.push_back(DriverWith(names[d], lapTimes[d]));
    AddLaps(plan, static_cast<int>(d) + 1, lapTimes[d]);
  }
  return plan;
}

TimerDocument Loaded(const ImageBuilder& image) {
  TimerDocument doc;
  doc.loadBytes(image.bytes());
  return doc;
}

}  // namespace pitdesk::analysis
