/*
 * Tests listing, filter choices and records on each engine. Most tests share a fixture of three
 * sessions from two timers over two files; the tie tests build their own libraries. The
 * expectations fix the orders: lists run newest first and choices come sorted. Records on equal
 * times go to the earlier session, then the first imported, then the earlier lap, and only the
 * record's own track counts.
 */
#include <gtest/gtest.h>

#include "engine_fixtures.h"
#include "library_fixtures.h"
#include "session/temp_dir.h"

namespace pitdesk::library {
namespace {

using analysis::SessionOf;
using testing_support::TempDir;

// `test` is declared before `library`, so the reference binds to an already constructed
// TestLibrary for the engine parameter.
class LibraryQueries : public ::testing::TestWithParam<Engine> {
 protected:
  // Timer 7 over two files, a third session on timer 9.
  void SetUp() override {
    // Skipping inside SetUp also skips the test body.
    if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
    // Timer 7's file gives Ring on 2024-05-01 (Anna 6100, 6050; Bo 6300) and Bane on 2024-06-10
    // (Anna 5900). Timer 9's file gives Ring on 2024-07-20 (Carl 6040; Anna 6010, 6050).
    ImportBytes(library, OrvaneImage(7, {On(SessionOf(1, "Ring", {"Anna", "Bo"}, {{6100, 6050}, {6300}}), 2024, 5, 1),
                                         On(SessionOf(2, "Bane", {"Anna"}, {{5900}}), 2024, 6, 10)}),
                "early.orv");
    ImportBytes(library, OrvaneImage(9, {On(SessionOf(1, "Ring", {"Carl", "Anna"}, {{6040}, {6010, 6050}}),
                                            2024, 7, 20)}),
                "late.orv");
  }
  TestLibrary test{GetParam()};
  Library& library = *test;
};

TEST_P(LibraryQueries, FiltersByTrackDriverDateAndTimer) {
  struct Case {
    SessionFilter filter;
    std::vector<std::string> dates;  // newest first
  };
  // `from` is inclusive, since 2024-06-10 is kept, and `to` 2024-06-09 drops June 10. Bane on
  // timer 9 matches nothing, and id 2 is the second imported session, Bane.
  const std::vector<Case> cases = {
      {{}, {"2024-07-20", "2024-06-10", "2024-05-01"}},
      {{.track = "Ring"}, {"2024-07-20", "2024-05-01"}},
      {{.driver = "Bo"}, {"2024-05-01"}},
      {{.driver = "Anna", .from = "2024-06-10"}, {"2024-07-20", "2024-06-10"}},
      {{.to = "2024-06-09"}, {"2024-05-01"}},
      {{.serial = 9}, {"2024-07-20"}},
      {{.track = "Bane", .serial = 9}, {}},
      {{.id = 2}, {"2024-06-10"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> dates;
    // An undated session would show as "none"; every session here has a date.
    for (const SessionRow& r : library.list(c.filter)) dates.push_back(r.date.value_or("none"));
    EXPECT_EQ(dates, c.dates) << (c.filter.track ? *c.filter.track : "") << (c.filter.driver ? *c.filter.driver : "");
  }
  const SessionRow first = library.list({.track = "Ring", .serial = 7}).at(0);
  EXPECT_EQ(first.drivers, (std::vector<std::string>{"Anna", "Bo"}));
  // 6050 is the lowest of Anna's 6100 and 6050 and Bo's 6300. The laps count is 2 + 1 = 3, and the
  // time is On's default hour.
  EXPECT_EQ(first.best, 6050);
  EXPECT_EQ(first.laps, 3);
  EXPECT_EQ(first.time, "10:00:00");
  // The drivers go to their own rows past a session the filter left out.
  const std::vector<SessionRow> ring = library.list({.track = "Ring"});
  ASSERT_EQ(ring.size(), 2u);
  // Drivers keep slot order, Carl before Anna, rather than being sorted; the best is Anna's 6010.
  EXPECT_EQ(ring[0].drivers, (std::vector<std::string>{"Carl", "Anna"}));
  EXPECT_EQ(ring[0].best, 6010);
  EXPECT_EQ(ring[1].drivers, (std::vector<std::string>{"Anna", "Bo"}));
  EXPECT_EQ(ring[1].laps, 3);
}

TEST_P(LibraryQueries, TheFilterChoicesAreWhatTheLibraryHolds) {
  const FilterChoices choices = library.filterChoices();
  // Tracks and drivers are alphabetical and serials ascending, each listed once although Ring and
  // Anna recur.
  EXPECT_EQ(choices.tracks, (std::vector<std::string>{"Bane", "Ring"}));
  EXPECT_EQ(choices.drivers, (std::vector<std::string>{"Anna", "Bo", "Carl"}));
  EXPECT_EQ(choices.serials, (std::vector<int>{7, 9}));
}

TEST_P(LibraryQueries, RecordsAcrossFilesNameTheirSession) {
  const LibraryRecords records = library.records();
  ASSERT_EQ(records.drivers.size(), 3u);
  const LibraryLapRecord& anna = records.drivers[0];
  EXPECT_EQ(anna.name, "Anna");
  // Anna's best across all tracks is 5900 at Bane, in timer 7's slot 2.
  EXPECT_EQ(anna.best, 5900);
  EXPECT_EQ(anna.track, "Bane");
  EXPECT_EQ(anna.session.date, "2024-06-10");
  EXPECT_EQ(anna.session.serial, 7);
  EXPECT_EQ(anna.session.slot, 2);

  ASSERT_EQ(records.tracks.size(), 2u);
  // Tracks are ordered by name, so Ring is second. Its 6010 is Anna's first lap as driver 2 on
  // timer 9, beating 6040 and 6050.
  const LibraryLapRecord& ring = records.tracks[1];
  EXPECT_EQ(ring.name, "Ring");
  EXPECT_EQ(ring.best, 6010);  // the later file's
  EXPECT_EQ(ring.driverName, "Anna");
  EXPECT_EQ(ring.lap, 1);
  EXPECT_EQ(ring.driver, 2);
  EXPECT_EQ(ring.session.serial, 9);
  EXPECT_EQ(ring.session.date, "2024-07-20");
}

// Each test makes its own library of the engine.
class LibraryRecordsTie : public ::testing::TestWithParam<Engine> {};

TEST_P(LibraryRecordsTie, AnEqualTimeGoesToTheEarlierSession) {
  TestLibrary test(GetParam());
  if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
  Library& library = *test;
  ImportBytes(library, OrvaneImage(3, {On(SessionOf(1, "Ring", {"Anna"}, {{6000}}), 2024, 8, 1)}));
  ImportBytes(library, OrvaneImage(4, {On(SessionOf(1, "Ring", {"Anna"}, {{6100, 6000}}), 2024, 3, 1)}));
  const LibraryRecords records = library.records();
  ASSERT_EQ(records.drivers.size(), 1u);
  // Both sessions hold 6000. The March session wins though imported second, and it is lap 2
  // because 6000 is its second lap.
  EXPECT_EQ(records.drivers[0].session.date, "2024-03-01");
  EXPECT_EQ(records.drivers[0].lap, 2);
}

// One line per record, so whole record lists can be compared at once.
std::string Text(const LibraryLapRecord& r) {
  return r.name + " " + std::to_string(r.best) + " #" + std::to_string(r.session.serial) + " " + r.track + " lap " +
         std::to_string(r.lap) + " by " + r.driverName + " (" + std::to_string(r.driver) + ")";
}

std::string Text(const LibraryTheoreticalRecord& r) {
  return r.driverName + " @ " + r.track + " " + std::to_string(r.best) + " #" + std::to_string(r.session.serial) +
         " (" + std::to_string(r.driver) + ")";
}

template <typename Record>
std::vector<std::string> Texts(const std::vector<Record>& records) {
  std::vector<std::string> out;
  for (const Record& r : records) out.push_back(Text(r));
  return out;
}

// Driver `driver` (1-based) with one split: a theoretical best of 5900.
SessionPlan WithSplit(SessionPlan plan, int driver) {
  // Both split bests become 2950 and an entry of kind 1 is added for lap 1, so the theoretical
  // best is 2950 + 2950 = 5900.
  analysis::SetBests(plan.drivers[static_cast<std::size_t>(driver - 1)], {2950, 2950});
  plan.entries.push_back({.driver = driver, .kind = 1, .lap = 1, .time = 2950});
  return plan;
}

// Every record time is held by several drivers: two sessions start at the
// same moment on timers 4 and 3 (imported in that order), in the first an
// earlier lap beats a lower driver number, and an earlier session at
// another track holds the same times, which must not count for this track.
TEST_P(LibraryRecordsTie, TheSameStartGoesToTheFirstImportedAndOtherTracksDoNotCount) {
  TestLibrary test(GetParam());
  if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
  Library& library = *test;
  ImportBytes(library, OrvaneImage(4, {WithSplit(WithSplit(On(SessionOf(1, "Ring", {"Bo", "Anna"}, {{6100, 6000}, {6000}}),
                                                              2024, 8, 1), 1), 2)}));
  ImportBytes(library, OrvaneImage(3, {WithSplit(On(SessionOf(1, "Ring", {"Anna"}, {{6000}}), 2024, 8, 1), 1)}));
  ImportBytes(library, OrvaneImage(5, {WithSplit(On(SessionOf(1, "Bane", {"Bo", "Anna"}, {{6000}, {6500}}), 2024, 3, 1), 2)}));
  const LibraryRecords records = library.records();
  // Anna's Ring 6000 goes to timer 4 over timer 3 at the same start, and her lap 1 beats Bo's lap
  // 2. Bo's record is his March 6000 at Bane, earlier than his August Ring lap.
  EXPECT_EQ(Texts(records.drivers), (std::vector<std::string>{"Anna 6000 #4 Ring lap 1 by Anna (2)",
                                                              "Bo 6000 #5 Bane lap 1 by Bo (1)"}));
  // Ring's record ignores Bane's equal 6000, although that session is earlier.
  EXPECT_EQ(Texts(records.tracks), (std::vector<std::string>{"Bane 6000 #5 Bane lap 1 by Bo (1)",
                                                             "Ring 6000 #4 Ring lap 1 by Anna (2)"}));
  // Bo at Bane has no split, so he has no theoretical entry there, and timer 3's equal Anna at
  // Ring loses to timer 4.
  EXPECT_EQ(Texts(records.theoretical),
            (std::vector<std::string>{"Anna @ Bane 5900 #5 (2)", "Anna @ Ring 5900 #4 (2)", "Bo @ Ring 5900 #4 (1)"}));
}

// Each suite runs once per engine, with the instance named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, LibraryQueries, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, LibraryRecordsTie, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), EngineName);

}  // namespace
}  // namespace pitdesk::library
