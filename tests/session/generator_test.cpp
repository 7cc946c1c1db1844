/*
 * Checks that generated data makes sense: for thirty seeds each generated session's splits must
 * add up to their lap and the stored best lap must be the smallest lap time. Full generated Orvane
 * and Celvo images must also load through TimerDocument with the expected session count and model.
 */
#include <gtest/gtest.h>

#include <map>

#include "session/builder/image_builder.h"
#include "session/document.h"

namespace pitdesk {
namespace {

// Generated sessions must be consistent, or demos and benchmarks show
// nonsense: splits add up to the lap and the bests are the laps' minima.
TEST(Generator, SessionsAreConsistent) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    const SessionPlan s = GenerateSession(seed, 1, 5, 20, true);
    ASSERT_GE(s.drivers.size(), 1u);
    ASSERT_LE(s.drivers.size(), 4u);
    for (std::size_t i = 0; i < s.drivers.size(); ++i) {
      // Entries number drivers from 1, so index i is driver i + 1.
      const int d = static_cast<int>(i) + 1;
      std::map<int, int> lapTime, splitSum;
      // This starts at 0xFFFF, so a driver without laps must have 0xFFFF as best[9].
      std::uint16_t bestLap = 0xFFFF;
      for (const LapEntry& e : s.entries) {
        if (e.driver != d) continue;
        // Kind 9 is a whole lap; every other kind is a split summed per lap.
        if (e.kind == 9) {
          lapTime[e.lap] = e.time;
          EXPECT_GE(e.time, 4000);
          EXPECT_LE(e.time, 7500);
          bestLap = std::min(bestLap, e.time);
        } else {
          splitSum[e.lap] += e.time;
        }
      }
      EXPECT_EQ(s.drivers[i].best[9], bestLap);
      for (const auto& [lap, sum] : splitSum) EXPECT_EQ(sum, lapTime[lap]) << "seed " << seed << " lap " << lap;
    }
  }
}

TEST(Generator, FullImagesDecode) {
  TimerDocument doc;
  GeneratorOptions options;
  options.fillLapArea = true;
  ASSERT_EQ(doc.loadBytes(GenerateOrvaneImage(options)).status, LoadStatus::Loaded);
  EXPECT_EQ(doc.decoded().SessionCount, 20);
  ASSERT_EQ(doc.loadBytes(GenerateCelvoImage(options)).status, LoadStatus::Loaded);
  EXPECT_EQ(doc.deviceModel(), DeviceModel::Celvo);
}

}  // namespace
}  // namespace pitdesk
