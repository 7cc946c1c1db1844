#pragma once
// The session and driver a command shows, chosen the way the split-times
// window's selectors choose them.
#include <iosfwd>
#include <string>
#include <vector>

#include "session/document.h"

namespace pitdesk::cli {

struct Selection {
  int session = 0;
  int driver = 1;
};

// --session N goes through the session selector, which keeps it within the
// range the decoded image offers; --driver D defaults to 1.
Selection SelectSession(const TimerDocument& doc, int requestedSession, int requestedDriver);

// True when `slot` holds a recorded session; otherwise says so on `err`.
bool CheckRecordedSlot(const TimerDocument& doc, int slot, std::ostream& err);

// Parses a whole decimal number; false for anything else.
bool ParseInt(const std::string& text, int& value);

}  // namespace pitdesk::cli
