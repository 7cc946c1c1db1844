#pragma once
// The laps of one session, driver by driver, as the split-times table shows
// them. The statistics, the records, the CSV, the lap chart and the report
// all start from this one reading of the decoded tables.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/decoded_image.h"
#include "session/device_model.h"
#include "session/split_times.h"

namespace pitdesk::analysis {

// One lap row of a driver. Times are hundredths of a second as stored.
struct LapPoint {
  int lap = 0;  // 1..255
  std::uint16_t time = 0;  // may be a value that means no time: see timed()
  std::array<std::uint16_t, kKinds> splits{};  // [0] last split, [k] split k, as stored
  std::optional<std::uint16_t> speed;  // average speed × 100; none on a Celvo or when stored as 0xFFFF
  // The first or last timed lap of a driver with four or more timed laps:
  // the out and in laps, which the statistics leave out unless told not to.
  bool outOrIn = false;

  bool timed() const { return IsTime(time); }
  // Split `kind` (0 last, 1..8), nullopt when it holds no time.
  std::optional<std::uint16_t> split(int kind) const;
};

struct DriverSeries {
  int driver = 0;  // 1..4
  std::string name;  // UTF-8
  int splitCount = 0;  // highest split number of the driver's entries
  std::optional<std::uint16_t> theoreticalBest;  // the table's "Theo. best", when the driver has splits
  // The stored best of each split the "Theo. best" adds up: [0] last split,
  // [k] split k; none where the timer stored no time.
  std::array<std::optional<std::uint16_t>, kKinds> bestSplits{};
  std::vector<LapPoint> laps;  // lap order; laps without a time included

  int timedLaps() const;
  // The fastest timed lap; the earliest of equal ones. nullopt without one.
  std::optional<LapPoint> fastest() const;
};

struct SessionSeries {
  int slot = 0;
  DeviceModel model = DeviceModel::None;  // of the image the session came from
  // The track's name; empty on a Celvo, which stores none (what the slot
  // still holds from an earlier image is not this session's).
  std::string track;
  // Orvane: drivers 1..DriverCount (at most 4); Celvo: the drivers with laps.
  std::vector<DriverSeries> drivers;
};

// Whether `slot` (any number) holds a recorded session of the decoded image.
bool IsRecordedSlot(const DecodedImage& decoded, int slot);

// The session in `slot`; no drivers when the slot holds no recorded session.
SessionSeries LapSeries(const DecodedImage& decoded, int slot);

}  // namespace pitdesk::analysis
