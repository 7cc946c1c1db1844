#include <gtest/gtest.h>

#include <cstdio>

#include "engine_fixtures.h"
#include "library_fixtures.h"
#include "session/builder/image_builder.h"
#include "session/temp_dir.h"

namespace pitdesk::library {
namespace {

using analysis::SessionOf;
using testing_support::TempDir;

std::string Text(const TrendPoint& p) {
  char consistency[32] = "-";
  if (p.consistency) std::snprintf(consistency, sizeof consistency, "%.2f", *p.consistency);
  return p.session.date.value_or("no date") + " #" + std::to_string(p.session.serial) + "/" +
         std::to_string(p.session.slot) + " (" + std::to_string(p.driver) + ") " + std::to_string(p.laps) + " laps " +
         (p.best ? std::to_string(*p.best) : "-") + " " + consistency;
}

class LibraryTrend : public ::testing::TestWithParam<Engine> {
 protected:
  // Anna at the Ring on 10 June with an out and an in lap, on 1 May as
  // driver 2, and once without a date; besides at Bane, and others alone.
  void SetUp() override {
    if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
    ImportBytes(library,
                OrvaneImage(7, {On(SessionOf(1, "Ring", {"Anna", "Bo"}, {{7000, 6000, 6200, 6100, 8000}, {6500}}),
                                   2024, 6, 10),
                                On(SessionOf(2, "Bane", {"Anna"}, {{5900}}), 2024, 5, 20),
                                On(SessionOf(3, "Ring", {"Bo", "Anna"}, {{6300}, {6200, 6000}}), 2024, 5, 1)}));
    ImportBytes(library, OrvaneImage(9, {SessionOf(1, "Ring", {"Anna"}, {{6400}}),
                                         On(SessionOf(2, "Ring", {"Carl", ""}, {{6100}, {6000}}), 2024, 7, 1)}));
  }
  TestLibrary test{GetParam()};
  Library& library = *test;
};

TEST_P(LibraryTrend, ADriverAtATrackSessionBySession) {
  std::vector<std::string> points;
  for (const TrendPoint& p : library.trend("Anna", "Ring")) points.push_back(Text(p));
  // The consistency of 10 June leaves out the out and in lap: 6000, 6100
  // and 6200 deviate by 1.00 s. On 1 May two laps: 200 / sqrt(2).
  EXPECT_EQ(points, (std::vector<std::string>{"2024-05-01 #7/3 (2) 2 laps 6000 141.42",
                                              "2024-06-10 #7/1 (1) 5 laps 6000 100.00",
                                              "no date #9/1 (1) 1 laps 6400 -"}));
}

TEST_P(LibraryTrend, APairThatNeverMetHasNoPoints) {
  EXPECT_TRUE(library.trend("Carl", "Bane").empty());
  EXPECT_TRUE(library.trend("Nobody", "Ring").empty());
}

TEST_P(LibraryTrend, TheTrendOpensOnThePairWithTheMostLaps) {
  // Anna at the Ring: 5 + 2 + 1 laps; Bo there 2, Carl 1, Anna at Bane 1.
  const auto busiest = library.busiestPair();
  ASSERT_TRUE(busiest);
  EXPECT_EQ(busiest->driver + " at " + busiest->track, "Anna at Ring");

  // A Celvo records no track: its drivers "1" to "4" give no pair.
  TestLibrary other(GetParam());
  Library& celvo = *other;
  EXPECT_FALSE(celvo.busiestPair());
  ImportBytes(celvo, GenerateCelvoImage({.seed = 3}), "celvo.orv");
  EXPECT_FALSE(celvo.driverNames().empty());
  EXPECT_FALSE(celvo.busiestPair());
}

TEST_P(LibraryTrend, TheNamesToPickFrom) {
  EXPECT_EQ(library.driverNames(), (std::vector<std::string>{"Anna", "Bo", "Carl"}));
  EXPECT_EQ(library.trackNames(), (std::vector<std::string>{"Bane", "Ring"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, LibraryTrend, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), EngineName);

}  // namespace
}  // namespace pitdesk::library
