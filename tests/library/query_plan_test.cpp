// How the database plans every query a filtered list, an empty timer's
// list, the records and a trend run: each goes to an index, none reads a
// whole table (or a whole index) of sessions, drivers or laps. A page of
// the whole list reads the date index in order and stops at the page's
// end: no sort of every session.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "library_fixtures.h"
#include "session/temp_dir.h"

namespace pitdesk::library {
namespace {

using testing_support::TempDir;

// The plan's steps, one per line.
std::string PlanOf(Database& db, const std::string& sql) {
  Statement plan = db.prepare("EXPLAIN QUERY PLAN " + sql);
  std::string steps;
  while (plan.step()) steps += plan.text(3) + "\n";
  return steps;
}

TEST(LibraryQueryPlans, NoQueryReadsAWholeTable) {
  TempDir dir;
  const auto path = dir / "library.sqlite";
  Library library(path);
  for (std::uint32_t seed = 1; seed <= 3; ++seed) ImportBytes(library, GenerateOrvaneImage({.seed = seed}));
  const SessionRow any = library.list().at(0);
  struct Case {
    const char* what;
    std::function<void()> run;
    bool inOrder = false;  // may read an index from its start, never sort
  };
  const std::vector<Case> cases = {
      {"list by driver and track", [&] { library.list({.track = any.track, .driver = any.drivers.at(0)}); }},
      {"list by driver", [&] { library.list({.driver = any.drivers.at(0)}); }},
      {"list by dates", [&] { library.list({.from = "2024-01-01", .to = "2024-02-01"}); }},
      {"list of a timer", [&] { library.list({.serial = 65000}); }},
      {"count of a timer", [&] { library.count({.serial = 65000}); }},
      {"one session", [&] { library.list({.id = any.id}); }},
      {"a page of the list", [&] { library.list({}, {.offset = 20, .limit = 10}); }, true},
      {"records", [&] { library.records(); }},
      {"trend", [&] { library.trend(any.drivers.at(0), any.track); }},
      {"filter choices", [&] { library.filterChoices(); }},
      {"busiest pair", [&] { library.busiestPair(); }},
  };
  SqliteDatabase reader(path);
  const std::regex fullScan(R"((^|\n)SCAN (s|d|l|sessions|drivers|laps)\b)");
  for (const Case& c : cases) {
    std::vector<std::string> statements;
    library.observeStatements([&](const std::string& sql) { statements.push_back(sql); });
    c.run();
    library.observeStatements({});
    ASSERT_FALSE(statements.empty()) << c.what;
    for (const std::string& sql : statements) {
      const std::string plan = PlanOf(reader, sql);
      if (c.inOrder && sql.starts_with("SELECT s.id"))
        EXPECT_EQ(plan, "SCAN s USING INDEX sessions_by_date\n") << c.what << ":\n" << sql;
      else
        EXPECT_FALSE(std::regex_search(plan, fullScan)) << c.what << ":\n" << sql << "\n" << plan;
    }
  }
}

}  // namespace
}  // namespace pitdesk::library
