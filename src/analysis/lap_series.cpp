/*
 * Reads one recorded session of a decoded image into per-driver series of lap points. LapSeries
 * checks the slot, takes the track name where the model records one, and calls ReadDriver for each
 * driver the session lists. ReadDriver copies the driver's best splits, the lap rows the table
 * shows with their splits and speed, and then marks the out and in laps. fastest and timedLaps are
 * read from these series by the statistics and records.
 */
#include "analysis/lap_series.h"

#include <algorithm>

namespace pitdesk::analysis {
namespace {

constexpr std::uint16_t kNoSpeed = 0xFFFF;
constexpr int kLapsForOutAndIn = 4;  // fewer laps than this have no out and in lap

// An Orvane with DriverCount 2 lists drivers 1 and 2; a Celvo where only drivers 1 and 3 have laps
// lists those two.
bool ListsDriver(const SESSIONREC& r, DeviceModel model, int d) {
  // A Celvo's DriverCount counts the drivers who drove, not their numbers.
  return model == DeviceModel::Celvo ? r.LapCount[d] != 0 : d <= r.DriverCount;
}

DriverSeries ReadDriver(const DecodedImage& decoded, DeviceModel model, int slot, int d) {
  const SESSIONREC& r = decoded.Sessions[slot];
  const bool celvo = model == DeviceModel::Celvo;
  DriverSeries series{.driver = d, .name = r.DriverName[d].str(), .splitCount = r.SplitCount[d],
                      .theoreticalBest = TheoreticalBest(r, d)};
  // Indices run from 0 to SplitCount, capped at kKinds - 1 so they stay inside bestSplits.
  for (int k = 0; k <= std::min(r.SplitCount[d], std::uint8_t(kKinds - 1)); ++k)
    if (IsTime(r.BestTime[d][k])) series.bestSplits[k] = r.BestTime[d][k];
  for (int lap = 1; lap <= kMaxLaps; ++lap) {
    // ShowsLapRow chooses the same rows as the table, which can include laps without a time.
    if (!ShowsLapRow(decoded, celvo, slot, d, lap)) continue;
    const TimeRec& rec = decoded.laps.at(d, slot, lap);
    LapPoint p{.lap = lap, .time = rec.Time};
    for (int k = 0; k < kKinds; ++k) p.splits[k] = decoded.splits.at(d, slot, lap, k).Time;
    if (!celvo && rec.Speed != kNoSpeed) p.speed = rec.Speed;
    series.laps.push_back(p);
  }
  // With timed laps 1..6, laps 1 and 6 are marked; fewer than four timed laps marks none. At least
  // four timed laps means both searches find a lap.
  if (series.timedLaps() >= kLapsForOutAndIn) {
    std::find_if(series.laps.begin(), series.laps.end(), [](const LapPoint& p) { return p.timed(); })->outOrIn = true;
    std::find_if(series.laps.rbegin(), series.laps.rend(), [](const LapPoint& p) { return p.timed(); })->outOrIn = true;
  }
  return series;
}

}  // namespace

std::optional<std::uint16_t> LapPoint::split(int kind) const {
  if (kind < 0 || kind >= kKinds || !IsTime(splits[kind])) return std::nullopt;
  return splits[kind];
}

int DriverSeries::timedLaps() const {
  return static_cast<int>(std::count_if(laps.begin(), laps.end(), [](const LapPoint& p) { return p.timed(); }));
}

std::optional<LapPoint> DriverSeries::fastest() const {
  std::optional<LapPoint> best;
  for (const LapPoint& p : laps)
    if (p.timed() && (!best || p.time < best->time)) best = p;
  return best;
}

bool IsRecordedSlot(const DecodedImage& decoded, int slot) {
  return slot >= 1 && slot <= kMaxSlots && decoded.slotRecorded[slot];
}

SessionSeries LapSeries(const DecodedImage& decoded, int slot) {
  SessionSeries series{.slot = slot, .model = decoded.sessionsModel};
  // An unrecorded slot still gives the slot number and model, but no track and no drivers.
  if (!IsRecordedSlot(decoded, slot)) return series;
  if (Facts(series.model).recordsTrack) series.track = decoded.Sessions[slot].TrackName.str();
  for (int d = 1; d <= kMaxDrivers; ++d)
    if (ListsDriver(decoded.Sessions[slot], series.model, d))
      series.drivers.push_back(ReadDriver(decoded, series.model, slot, d));
  return series;
}

}  // namespace pitdesk::analysis
