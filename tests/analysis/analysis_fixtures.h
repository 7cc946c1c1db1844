#pragma once
// Sessions made of lap times, for the analysis tests.
#include <cstdint>
#include <string>
#include <vector>

#include "session/builder/image_builder.h"
#include "session/document.h"

namespace pitdesk::analysis {

constexpr std::uint16_t kNoTime = 0xFFFF;

// A driver whose laps 1, 2, ... have these times (any value, kNoTime too);
// the lap count covers them all.
DriverInSession DriverWith(const std::string& name, const std::vector<std::uint16_t>& times);

// The driver's stored bests: [0] last split, [k] split k, [9] lap.
void SetBests(DriverInSession& driver, const std::vector<std::uint16_t>& best);

// Lap entries of `driver` for those times, appended to the plan.
void AddLaps(SessionPlan& plan, int driver, const std::vector<std::uint16_t>& times);

// A session of the given drivers: driver d + 1 drove lapTimes[d].
SessionPlan SessionOf(int slot, const std::string& track, const std::vector<std::string>& names,
                      const std::vector<std::vector<std::uint16_t>>& lapTimes);

TimerDocument Loaded(const ImageBuilder& image);

}  // namespace pitdesk::analysis
