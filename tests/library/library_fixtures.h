#pragma once
// Images of dated sessions from a given timer, and importing them.
#include <string>
#include <vector>

#include "analysis/analysis_fixtures.h"
#include "library/library.h"

namespace pitdesk::library {

// `plan` recorded on yyyy-mm-dd at hh:00.
SessionPlan On(SessionPlan plan, int year, int month, int day, int hour = 10);

// An Orvane image of timer `serial` holding these sessions.
std::string OrvaneImage(int serial, const std::vector<SessionPlan>& plans);

// Loads the image's bytes and imports it as the file `name`.
ImportCounts ImportBytes(Library& library, const std::string& bytes, const std::string& name = "test.orv");

}  // namespace pitdesk::library
