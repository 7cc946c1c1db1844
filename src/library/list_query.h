#pragma once
// The session list's SQL, built from the filters actually given: each
// given filter adds its condition with a bound parameter, so that the
// database can go straight to an index for it (a condition of the form
// "? IS NULL OR col = ?" keeps it from using any).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "library/library.h"

namespace pitdesk::library {

using Parameter = std::variant<std::int64_t, std::string>;

struct Query {
  std::string sql;
  std::vector<Parameter> parameters;  // in the order of the sql's ?s
};

// " WHERE …" over sessions `s` (empty without a filter).
Query SessionWhere(const SessionFilter& filter);

// The sessions of the filter, newest first, a page of them when `page`
// has a limit: columns id, model, serial, slot, date, time, track.
Query ListQuery(Engine engine, const SessionFilter& filter, const ListPage& page);

// How many sessions the filter lists.
Query CountQuery(const SessionFilter& filter);

// Binds the parameters in order, from 1.
void BindAll(Statement& statement, const std::vector<Parameter>& parameters);

}  // namespace pitdesk::library
