#pragma once
// What the queries that name a session per row (the records, the trend)
// share: their order of sessions and how they read the session's columns.
#include <string>

#include "library/library.h"

namespace pitdesk::library {

// The earliest session first: by date and time (sessions without a date
// after those with one), then by the order of import. Sessions are `s`.
inline constexpr const char* kEarliestSession = "s.date IS NULL, s.date, s.time IS NULL, s.time, s.id";

// The distinct values of an indexed column in ascending order, as the
// common table `name`(value) (the last row NULL), each found by one step
// into the index (a loose index scan) rather than by reading every row: a
// library holds few names, tracks and timers and many sessions. `first`
// is the condition on the first value: by default no empty text.
inline std::string DistinctOf(const std::string& name, const std::string& table, const std::string& column,
                              const std::string& first = "> ''") {
  return name + "(value) AS (SELECT min(" + column + ") FROM " + table + " WHERE " + column + " " + first +
         " UNION ALL SELECT (SELECT min(" + column + ") FROM " + table + " WHERE " + column + " > " + name +
         ".value) FROM " + name + " WHERE " + name + ".value IS NOT NULL)";
}

// Columns first..first + 4 as s.id, s.date, s.time, s.serial, s.slot.
RecordSession SessionOf(const Statement& s, int first);

}  // namespace pitdesk::library
