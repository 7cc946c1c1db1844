#pragma once
// Composes Orvane and Celvo memory images from readable descriptions. Used by
// the tests, the demo and the simulated timer.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "session/device_model.h"

namespace pitdesk {

// One lap or split entry in the lap area.
struct LapEntry {
  int driver = 1;             // 1..4 (up to 16 fits in the nibble)
  int kind = 9;               // 9 lap, 0 last split, 1..8 split k
  int lap = 1;                // 0 marks an empty entry
  std::uint16_t time = 0;     // hundredths
  std::uint16_t speed = 0;    // Orvane laps: average speed * 100
};

struct DriverInSession {
  std::string name;  // UTF-8; stored as Windows-1252
  int lapCount = 0;
  int bestLapNo = 0;
  // best[0] best last split, best[1..8] best split k, best[9] best lap
  std::uint16_t best[10] = {};
  std::uint16_t tyreTemp[4] = {10000, 10000, 10000, 10000};  // tenths; 10000 = none
};

struct SessionPlan {
  int slot = 1;  // 1..20 (Celvo: ignored)
  std::uint8_t recorded = 1;
  int driverCount = -1;  // -1: the number of drivers listed
  std::string trackName;
  std::uint16_t trackLength = 0;
  std::uint16_t envTemp = 200;     // tenths
  std::uint16_t trackTemp = 10000; // tenths; 10000 = none
  std::uint32_t timeOfDay = 0;     // seconds after midnight
  std::uint32_t dayNumber = 0;     // 693948 = 30 Dec 1899
  std::vector<DriverInSession> drivers;
  std::vector<LapEntry> entries;
};

struct DeviceInfo {
  std::uint16_t serial = 0;
  std::uint16_t version = 0;        // 123 shows as 1.23
  std::uint8_t manufacture[3] = {}; // first, second, third number
  std::string owner;                // UTF-8
  std::uint8_t language = 0;
  std::uint8_t flags = 0;
};

class ImageBuilder {
 public:
  explicit ImageBuilder(DeviceModel model);

  ImageBuilder& device(const DeviceInfo& info);
  // Orvane tables, entries 1..24. 0xFFFF means no value.
  ImageBuilder& driver(int entry, const std::string& name, std::uint16_t odometerTenths);
  ImageBuilder& track(int entry, const std::string& name, std::uint16_t lengthMetres);
  // Orvane: writes the session block and appends its entries to the lap area.
  // Celvo: writes the single session (drivers' counts, bests, entries).
  ImageBuilder& session(const SessionPlan& plan);
  // A session kept elsewhere (the library): its 256 bytes as the timer
  // stored them (Orvane: the slot's block, whose start and end of entries
  // are set anew; Celvo: the bytes at 0x3E00) and its entries.
  ImageBuilder& storedSession(int slot, std::string_view block, const std::vector<LapEntry>& entries);
  // Raw access for edge cases.
  ImageBuilder& poke(std::size_t offset, std::uint8_t value);
  ImageBuilder& pokeWordLE(std::size_t offset, std::uint16_t value);
  ImageBuilder& pokeWordBE(std::size_t offset, std::uint16_t value);
  ImageBuilder& noSignature();

  // The image, 16,384 (Celvo) or 32,768 (Orvane) bytes.
  const std::string& bytes() const { return bytes_; }
  DeviceModel model() const { return model_; }

 private:
  void celvoEntries(const std::vector<LapEntry>& entries);
  // Appends the entries to the lap area and names them in the block at `block`.
  void orvaneEntries(std::size_t block, const std::vector<LapEntry>& entries);

  DeviceModel model_;
  std::string bytes_;
  std::size_t lapAreaEnd_ = 0;  // where the next session's entries go
};

// A seeded generator of realistic sessions: 1-4 drivers, laps of 40-75 s,
// 0-8 splits adding up to each lap, best times taken from the laps, some
// temperatures without a reading.
struct GeneratorOptions {
  std::uint32_t seed = 1;
  int sessions = 20;           // Orvane: recorded slots 1..sessions
  int minLaps = 5;
  int maxLaps = 25;
  bool fillLapArea = false;    // as many laps as the lap area holds
  // Orvane: called with each session as generated, before it is written;
  // for a benchmark that needs a name in a known number of sessions.
  std::function<void(SessionPlan&)> adjust;
};
std::string GenerateOrvaneImage(const GeneratorOptions& options);
std::string GenerateCelvoImage(const GeneratorOptions& options);
// One generated session, for tests that want to compare with what went in.
SessionPlan GenerateSession(std::uint32_t seed, int slot, int minLaps, int maxLaps, bool orvane);

}  // namespace pitdesk
