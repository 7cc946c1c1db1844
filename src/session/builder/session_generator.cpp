// Realistic sessions for demos, benchmarks and the simulated timer.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "session/builder/image_builder.h"
#include "session/image.h"

namespace pitdesk {
namespace {

// Track names with lengths in metres, used for both the session plans and Orvane track table
// entries 1 to 8.
const std::vector<std::pair<std::string, std::uint16_t>> kTracks = {
    {"Ugledige", 1040}, {"Padborg Park", 1150}, {"Rødby Karting", 1230}, {"Aarhus Gokart", 720},
    {"Lonato South Garda", 1200}, {"Genk Horensbergdam", 1360}, {"Kristianstad", 1100}, {"Vålerbanen", 1050},
};
const std::vector<std::string> kDriverNames = {
    "Mette Søgaard", "Anders Bæk", "Åse Holm", "Jens Krogh", "Laura Friis", "Niels Ørum", "Freja Lund", "Kasper Dahl",
};

// The lap areas in entries: 24000 bytes of 16 give 1500 Orvane entries, and 15360 bytes of 8 give
// 1920 Celvo entries.
constexpr int kOrvaneLapArea = 0x5DC0 / 16;  // entries
constexpr int kCelvoLapArea = 0x3C00 / 8;

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : rng_(seed) {}
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  // entryBudget limits the entries of the whole session. With fill set, the session takes as many
  // laps as the budget allows instead of a random count.
  SessionPlan session(int slot, int minLaps, int maxLaps, int entryBudget, bool orvane, bool fill) {
    SessionPlan plan;
    plan.slot = slot;
    const auto& track = kTracks[between(0, static_cast<int>(kTracks.size()) - 1)];
    plan.trackName = track.first;
    plan.trackLength = track.second;
    plan.envTemp = static_cast<std::uint16_t>(between(60, 290));
    plan.trackTemp = chance(0.2) ? 10000 : static_cast<std::uint16_t>(plan.envTemp + between(0, 180));
    plan.timeOfDay = static_cast<std::uint32_t>(between(9 * 3600, 18 * 3600));
    plan.dayNumber = DayNumberOf(2026, between(4, 9), between(1, 28));

    const int drivers = between(1, 4);
    const int splits = between(0, 8);
    // For example, 3 drivers with 4 splits give 3 × (4 + 2) = 18 entries per lap, while without
    // splits each driver has only its lap entry.
    const int perLap = drivers * (splits > 0 ? splits + 2 : 1);  // splits, last split, lap
    int laps = fill ? entryBudget / perLap : between(minLaps, maxLaps);
    // A budget of 75 with 18 entries per lap allows 4 laps. The limit of 255 keeps the count
    // within the byte the Orvane block stores it in.
    laps = std::clamp(std::min(laps, entryBudget / perLap), 0, 255);

    std::vector<int> pace(drivers);
    for (int d = 0; d < drivers; ++d) {
      DriverInSession dr;
      // Names rotate with the slot, so neighbouring sessions get different drivers; slot 2 starts
      // at name (6 + d) mod 8.
      dr.name = kDriverNames[(slot * 3 + d) % kDriverNames.size()];
      dr.lapCount = laps;
      for (int t = 0; t < 4; ++t)
        dr.tyreTemp[t] = (orvane && !chance(0.15)) ? static_cast<std::uint16_t>(between(250, 650)) : 10000;
      // A best of 0 means no time yet, which keepBest and the best-lap test rely on.
      std::fill(std::begin(dr.best), std::end(dr.best), 0);
      plan.drivers.push_back(dr);
      pace[d] = between(4000, 7000);  // hundredths
    }

    for (int lap = 1; lap <= laps; ++lap) {
      for (int d = 0; d < drivers; ++d) {
        DriverInSession& dr = plan.drivers[d];
        // The first lap is 4 s slower, and every lap stays within 40.00 to 75.00 s.
        const int lapTime = std::clamp(pace[d] + between(-150, 350) + (lap == 1 ? 400 : 0), 4000, 7500);
        // Split the lap into splits + 1 sections that add up to it.
        std::vector<int> parts(splits + 1);
        int left = lapTime;
        for (int k = 0; k < splits; ++k) {
          // Each split is about an equal share of the lap, within ±0.8 s, and the last section
          // takes what is left. For example, 6000 with 2 splits of 1950 and 2030 leaves 2020, so
          // the parts always add up to the lap.
          const int share = lapTime / (splits + 1) + between(-80, 80);
          parts[k] = share;
          left -= share;
        }
        parts[splits] = left;
        for (int k = 1; k <= splits; ++k) {
          plan.entries.push_back({d + 1, k, lap, static_cast<std::uint16_t>(parts[k - 1]), 0});
          keepBest(dr.best[k], parts[k - 1]);
        }
        if (splits > 0) {
          plan.entries.push_back({d + 1, 0, lap, static_cast<std::uint16_t>(parts[splits]), 0});
          keepBest(dr.best[0], parts[splits]);
        }
        // Speed is in km/h times 100. For example, 1040 m in 50.00 s gives 1040 × 3.6 / 50 =
        // 74.88, which is stored as 7488.
        const auto speed = static_cast<std::uint16_t>(plan.trackLength * 3.6 / (lapTime / 100.0) * 100);
        plan.entries.push_back({d + 1, 9, lap, static_cast<std::uint16_t>(lapTime), speed});
        // A lap that ties the best keeps the earlier lap's number.
        if (dr.best[9] == 0 || lapTime < dr.best[9]) {
          dr.best[9] = static_cast<std::uint16_t>(lapTime);
          dr.bestLapNo = lap;
        }
      }
    }
    return plan;
  }

 private:
  static void keepBest(std::uint16_t& best, int value) {
    if (best == 0 || value < best) best = static_cast<std::uint16_t>(value);
  }
  std::mt19937 rng_;
};

DeviceInfo SomeDevice(Generator& g, const std::string& owner) {
  DeviceInfo info;
  info.serial = static_cast<std::uint16_t>(g.between(1000, 9999));
  info.version = static_cast<std::uint16_t>(g.between(100, 250));
  info.manufacture[0] = static_cast<std::uint8_t>(g.between(1, 28));
  info.manufacture[1] = static_cast<std::uint8_t>(g.between(1, 12));
  info.manufacture[2] = static_cast<std::uint8_t>(g.between(20, 26));
  info.owner = owner;
  info.language = 1;
  info.flags = 0x01 | 0x02 | 0x10 | 0x20 | 0x40;
  return info;
}

}  // namespace

SessionPlan GenerateSession(std::uint32_t seed, int slot, int minLaps, int maxLaps, bool orvane) {
  // The slot is mixed into the seed, so one seed gives each slot a different session.
  Generator g(seed * 7919u + static_cast<std::uint32_t>(slot));
  // An Orvane session gets a twentieth of the lap area, which is 75 entries, as it would in a full
  // set of 20 sessions.
  return g.session(slot, minLaps, maxLaps, (orvane ? kOrvaneLapArea / 20 : kCelvoLapArea), orvane, false);
}

std::string GenerateOrvaneImage(const GeneratorOptions& options) {
  Generator g(options.seed);
  ImageBuilder image(DeviceModel::Orvane);
  image.device(SomeDevice(g, "Trenvik Racing Team"));
  // All 24 table entries are written, and those beyond the eight names are empty with 0xFFFF as
  // their value.
  for (int i = 1; i <= 24; ++i) {
    if (i <= static_cast<int>(kDriverNames.size()))
      image.driver(i, kDriverNames[i - 1], static_cast<std::uint16_t>(g.between(100, 40000)));
    else
      image.driver(i, "", 0xFFFF);
    if (i <= static_cast<int>(kTracks.size()))
      image.track(i, kTracks[i - 1].first, kTracks[i - 1].second);
    else
      image.track(i, "", 0xFFFF);
  }
  const int sessions = std::clamp(options.sessions, 0, 20);
  int area = kOrvaneLapArea;
  for (int s = 1; s <= sessions; ++s) {
    // The area left is shared equally among the sessions still to come, so entries a session
    // leaves unused go to later ones. For example, with 20 sessions the first gets 1500 / 20 = 75;
    // if it uses 60, the second gets 1440 / 19 = 75.
    const int budget = area / (sessions - s + 1);
    SessionPlan plan = g.session(s, options.minLaps, options.maxLaps, budget, true, options.fillLapArea);
    // Only the entries as generated count against the area; entries that adjust adds or removes
    // change no later budget.
    area -= static_cast<int>(plan.entries.size());
    if (options.adjust) options.adjust(plan);
    image.session(plan);
  }
  return image.bytes();
}

std::string GenerateCelvoImage(const GeneratorOptions& options) {
  Generator g(options.seed);
  ImageBuilder image(DeviceModel::Celvo);
  image.device(SomeDevice(g, "Trenvik Celvo"));
  // The single Celvo session gets the whole lap area as its budget.
  image.session(g.session(1, options.minLaps, options.maxLaps, kCelvoLapArea, false, options.fillLapArea));
  return image.bytes();
}

}  // namespace pitdesk
