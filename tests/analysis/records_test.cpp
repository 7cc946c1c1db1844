/*
 * Checks FindRecords, which scans the recorded sessions of a decoded document for each named
 * driver's best lap, each named track's best lap and the lowest theoretical best of a driver at a
 * track. Text flattens each kind of record into one string, so whole lists compare at once.
 * FourSessions mixes a tie, an unrecorded slot, an unnamed driver and a session without a track.
 * Ties go to the earliest session, then the earliest lap, and a Celvo's drivers are named by their
 * numbers and set no track records.
 */
#include <gtest/gtest.h>

#include "analysis/records.h"
#include "analysis_fixtures.h"

namespace pitdesk::analysis {
namespace {

// An unnamed holder leaves two spaces between "by" and the parenthesis.
std::string Text(const LapRecord& r) {
  return r.name + " " + std::to_string(r.best) + " s" + std::to_string(r.session) + " lap " + std::to_string(r.lap) +
         " by " + r.driverName + " (" + std::to_string(r.driver) + ")";
}

std::string Text(const TheoreticalRecord& r) {
  return r.driverName + " @ " + r.track + " " + std::to_string(r.best) + " s" + std::to_string(r.session) + " (" +
         std::to_string(r.driver) + ")";
}

// Keeps the records' order, so the expected lists check ordering too.
template <typename Record>
std::vector<std::string> Texts(const std::vector<Record>& records) {
  std::vector<std::string> out;
  for (const Record& r : records) out.push_back(Text(r));
  return out;
}

// Sessions in slots 1, 2, 4 and 5; slot 3 is not recorded.
TimerDocument FourSessions() {
  // Anna's best is 6000 on lap 3, and Bo's is 6050.
  SessionPlan s1 = SessionOf(1, "Monza", {"Anna", "Bo"}, {{6100, 6200, 6000}, {6050}});
  // Split bests of 2000 and 3900 give Anna a theoretical 5900 here.
  SetBests(s1.drivers[0], {2000, 3900, 0, 0, 0, 0, 0, 0, 0, 6000});
  s1.entries.push_back({.driver = 1, .kind = 1, .lap = 3, .time = 3900});
  // Anna ties her slot 1 best: slot 1 keeps the record. Bo's 5900 is the
  // track's best. Anna's theoretical best here is lower than in slot 1.
  SessionPlan s2 = SessionOf(2, "Monza", {"Bo", "Anna"}, {{6300, 5900}, {6000}});
  // Here 2000 + 3800 = 5800 beats slot 1's 5900, so slot 2 holds Anna's theoretical record, with
  // her as driver 2.
  SetBests(s2.drivers[1], {2000, 3800, 0, 0, 0, 0, 0, 0, 0, 6000});
  s2.entries.push_back({.driver = 2, .kind = 1, .lap = 1, .time = 3800});
  SessionPlan s3 = SessionOf(3, "Ghost", {"Zed"}, {{1000}});
  // Unrecorded, so Zed's 1000 shows up in no list.
  s3.recorded = 0;
  // An unnamed driver holds no driver record, but sets the track's.
  SessionPlan s4 = SessionOf(4, "Arena", {"", "Anna"}, {{5000}, {6500, 6400}});
  // A session without a track name counts for the drivers only.
  SessionPlan s5 = SessionOf(5, "", {"Cleo"}, {{7000}});
  // Cleo's theoretical 6500 is listed nowhere, since this session has no track.
  SetBests(s5.drivers[0], {3000, 3500, 0, 0, 0, 0, 0, 0, 0, 7000});
  s5.entries.push_back({.driver = 1, .kind = 1, .lap = 1, .time = 3500});
  return Loaded(ImageBuilder(DeviceModel::Orvane).session(s1).session(s2).session(s3).session(s4).session(s5));
}

TEST(Records, BestLapsPerDriverAndTrack) {
  const Records r = FindRecords(FourSessions().decoded());
  EXPECT_EQ(Texts(r.drivers), (std::vector<std::string>{
                                  "Anna 6000 s1 lap 3 by Anna (1)",
                                  "Bo 5900 s2 lap 2 by Bo (1)",
                                  "Cleo 7000 s5 lap 1 by Cleo (1)",
                              }));
  // Arena comes before Monza though Monza is recorded first, so tracks are listed in name order.
  EXPECT_EQ(Texts(r.tracks), (std::vector<std::string>{
                                 "Arena 5000 s4 lap 1 by  (1)",
                                 "Monza 5900 s2 lap 2 by Bo (1)",
                             }));
  EXPECT_EQ(Texts(r.theoretical), (std::vector<std::string>{"Anna @ Monza 5800 s2 (2)"}));
}

TEST(Records, TiesGoToTheEarliestSessionThenLap) {
  // Anna's laps 2 and 3 and her slot 2 lap all take 6000, so her record stays at slot 1, lap 2.
  // Bo's 6000 on lap 1 is the earliest such lap at the Ring.
  SessionPlan s1 = SessionOf(1, "Ring", {"Anna", "Bo"}, {{6100, 6000, 6000}, {6000}});
  SessionPlan s2 = SessionOf(2, "Ring", {"Anna"}, {{6000}});
  const Records r = FindRecords(Loaded(ImageBuilder(DeviceModel::Orvane).session(s1).session(s2)).decoded());
  EXPECT_EQ(Texts(r.drivers), (std::vector<std::string>{"Anna 6000 s1 lap 2 by Anna (1)", "Bo 6000 s1 lap 1 by Bo (2)"}));
  EXPECT_EQ(Texts(r.tracks), (std::vector<std::string>{"Ring 6000 s1 lap 1 by Bo (2)"}));
}

TEST(Records, CelvoDriversHaveTheirNumbersAndNoTrack) {
  const Records r = FindRecords(
      Loaded(ImageBuilder(DeviceModel::Celvo).session(SessionOf(1, "", {"", ""}, {{6200, 6100}, {6300}}))).decoded());
  // The drivers have empty names and there is no track, so drivers go by their numbers, and no
  // track or theoretical record exists.
  EXPECT_EQ(Texts(r.drivers), (std::vector<std::string>{"1 6100 s1 lap 2 by 1 (1)", "2 6300 s1 lap 1 by 2 (2)"}));
  EXPECT_TRUE(r.tracks.empty());
  EXPECT_TRUE(r.theoretical.empty());
}

}  // namespace
}  // namespace pitdesk::analysis
