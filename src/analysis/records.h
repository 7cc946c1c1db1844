#pragma once
// The best laps across all recorded sessions of an image: per driver name,
// per track name, and each driver's best theoretical lap per track.
#include <cstdint>
#include <string>
#include <vector>

#include "session/decoded_image.h"

namespace pitdesk::analysis {

// A best lap. Names are UTF-8; times in hundredths.
struct LapRecord {
  std::string name;  // the driver's or the track's, as the list says
  std::uint16_t best = 0;
  int session = 0;  // slot
  int lap = 0;
  int driver = 0;  // the driver's number in that session
  std::string driverName;
};

struct TheoreticalRecord {
  std::string driverName;
  std::string track;
  std::uint16_t best = 0;  // the session's "Theo. best" of the driver
  int session = 0;  // slot
  int driver = 0;  // the driver's number in that session
};

struct Records {
  std::vector<LapRecord> drivers;  // sorted by driver name
  std::vector<LapRecord> tracks;  // sorted by track name
  std::vector<TheoreticalRecord> theoretical;  // sorted by driver name, then track
};

// Laps as the statistics count them (every lap with a time); a tie goes to
// the earliest session, then the earliest lap, then the lower driver number.
// Empty driver or track names have no record; names match exactly.
Records FindRecords(const DecodedImage& decoded);

}  // namespace pitdesk::analysis
