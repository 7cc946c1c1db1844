#pragma once
// What the queries that name a session per row (the records, the trend)
// share: their order of sessions and how they read the session's columns.
#include "library/library.h"

namespace pitdesk::library {

// The earliest session first: by date and time (sessions without a date
// after those with one), then by the order of import. Sessions are `s`.
inline constexpr const char* kEarliestSession = "s.date IS NULL, s.date, s.time IS NULL, s.time, s.id";

// Columns first..first + 4 as s.id, s.date, s.time, s.serial, s.slot.
RecordSession SessionOf(const Statement& s, int first);

}  // namespace pitdesk::library
