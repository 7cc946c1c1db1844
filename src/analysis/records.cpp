/*
 * Scans every recorded session of an image once and keeps the best lap per driver name, per track
 * name, and the best theoretical lap per driver and track pair. Each candidate goes through Keep
 * into a std::map keyed by name, so Values returns the records in key order.
 */
#include "analysis/records.h"

#include <map>
#include <tuple>
#include <utility>

#include "analysis/lap_series.h"

namespace pitdesk::analysis {
namespace {

// Sessions are visited in slot order and drivers by number, so an equal
// time found later never replaces a record.
bool Faster(const LapRecord& candidate, const LapRecord& record) {
  // Time decides first, then session, lap and driver number: 6000 in session 2 beats 6000 in
  // session 5.
  return std::tie(candidate.best, candidate.session, candidate.lap, candidate.driver) <
         std::tie(record.best, record.session, record.lap, record.driver);
}

template <typename Key, typename Record, typename Better>
void Keep(std::map<Key, Record>& best, const Key& key, const Record& candidate, Better better) {
  // The first candidate for a key is stored as it is; a later one replaces it only when `better`
  // holds.
  const auto [it, added] = best.try_emplace(key, candidate);
  if (!added && better(candidate, it->second)) it->second = candidate;
}

template <typename Key, typename Record>
std::vector<Record> Values(const std::map<Key, Record>& records) {
  std::vector<Record> out;
  out.reserve(records.size());
  for (const auto& [key, record] : records) out.push_back(record);
  return out;
}

}  // namespace

Records FindRecords(const DecodedImage& decoded) {
  std::map<std::string, LapRecord> drivers;
  std::map<std::string, LapRecord> tracks;
  std::map<std::pair<std::string, std::string>, TheoreticalRecord> theoretical;
  // Only the time counts here, so an equal theoretical best from a later session leaves the stored
  // one in place.
  const auto lower = [](const TheoreticalRecord& a, const TheoreticalRecord& b) { return a.best < b.best; };

  for (int slot : RecordedSlots(decoded)) {
    const SessionSeries session = LapSeries(decoded, slot);
    const std::string& track = session.track;
    for (const DriverSeries& d : session.drivers) {
      if (const std::optional<LapPoint> fastest = d.fastest()) {
        LapRecord lap{.best = fastest->time, .session = slot, .lap = fastest->lap, .driver = d.driver,
                      .driverName = d.name};
        if (!d.name.empty()) {
          // The same LapRecord is reused, and its name is set to the driver's and then the track's
          // before each Keep, which stores a copy.
          lap.name = d.name;
          Keep(drivers, d.name, lap, Faster);
        }
        if (!track.empty()) {
          lap.name = track;
          Keep(tracks, track, lap, Faster);
        }
      }
      // A theoretical best of 0 sums no split, so it makes no record; nameless drivers and tracks
      // make none either.
      if (!d.name.empty() && !track.empty() && d.theoreticalBest && *d.theoreticalBest > 0)
        Keep(theoretical, std::pair(d.name, track),
             TheoreticalRecord{.driverName = d.name, .track = track, .best = *d.theoreticalBest, .session = slot,
                               .driver = d.driver},
             lower);
    }
  }
  return {.drivers = Values(drivers), .tracks = Values(tracks), .theoretical = Values(theoretical)};
}

}  // namespace pitdesk::analysis
