#include "library/list_query.h"

namespace pitdesk::library {

Query SessionWhere(const SessionFilter& filter) {
  Query q;
  const auto add = [&q](const char* condition, Parameter value) {
    q.sql += q.sql.empty() ? " WHERE " : " AND ";
    q.sql += condition;
    q.parameters.push_back(std::move(value));
  };
  if (filter.id) add("s.id = ?", *filter.id);
  if (filter.track) add("s.track = ?", *filter.track);
  // With a track too, the driver's rows at that track (each driver row
  // names its session's track): the answer's rows, where the driver's
  // rows at every track could be most of the library.
  if (filter.driver && filter.track) {
    add("s.id IN (SELECT d.session_id FROM drivers d WHERE d.name = ? AND d.track = ?)", *filter.driver);
    q.parameters.push_back(*filter.track);
  } else if (filter.driver) {
    add("s.id IN (SELECT d.session_id FROM drivers d WHERE d.name = ?)", *filter.driver);
  }
  if (filter.from) add("s.date >= ?", *filter.from);
  if (filter.to) add("s.date <= ?", *filter.to);
  if (filter.serial) add("s.serial = ?", std::int64_t{*filter.serial});
  return q;
}

Query ListQuery(Engine engine, const SessionFilter& filter, const ListPage& page) {
  Query q = SessionWhere(filter);
  // Sessions without a date (or time) last: where SQLite puts NULL in
  // descending order, so sessions_by_date read backwards gives the order;
  // PostgreSQL puts NULL first unless told.
  q.sql = "SELECT s.id, s.model, s.serial, s.slot, s.date, s.time, s.track FROM sessions s" + q.sql +
          (engine == Engine::SQLite ? " ORDER BY s.date DESC, s.time DESC, s.id DESC"
                                    : " ORDER BY s.date DESC NULLS LAST, s.time DESC NULLS LAST, s.id DESC");
  if (page.limit) {
    q.sql += " LIMIT ? OFFSET ?";
    q.parameters.emplace_back(std::in_place_type<std::int64_t>, *page.limit);
    q.parameters.emplace_back(std::in_place_type<std::int64_t>, page.offset);
  }
  return q;
}

Query CountQuery(const SessionFilter& filter) {
  Query q = SessionWhere(filter);
  q.sql = "SELECT count(*) FROM sessions s" + q.sql;
  return q;
}

void BindAll(Statement& statement, const std::vector<Parameter>& parameters) {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    std::visit(
        [&](const auto& value) {
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
            statement.bind(static_cast<int>(i + 1), std::string_view(value));
          else
            statement.bind(static_cast<int>(i + 1), value);
        },
        parameters[i]);
}

}  // namespace pitdesk::library
