#pragma once
// The records of the season, as the library keeps them: a driver's best
// lap, a track's best lap and a driver's best theoretical lap at a track,
// each with its first holder by the tie rule.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace pitdesk::library {

enum class RecordKind : int { DriverBestLap = 0, TrackBestLap = 1, DriverTheoreticalAtTrack = 2 };

// Who holds a record. Holders compare by the tie rule: the better time,
// then the earlier session (played, then the order of import), then the
// earlier lap, then the lower driver number.
struct RecordHolder {
  std::int64_t best = 0;
  std::string played;  // "date time", as the drivers rows keep it
  std::int64_t session = 0;
  std::int64_t lap = 0;  // 0 for a theoretical lap
  std::int64_t driver = 0;
  auto operator<=>(const RecordHolder&) const = default;
};

// The best holder of each record among the driver rows of one import, in
// key order: stored in that order, programs importing into one server at
// once wait for each other's records in the same order, never in a circle.
class RecordHolders {
 public:
  using Key = std::tuple<RecordKind, std::string, std::string>;  // kind, name (or track), track

  // No record for an empty name or track.
  void offer(RecordKind kind, const std::string& name, const std::string& track, const RecordHolder& holder) {
    if (name.empty() || (kind == RecordKind::DriverTheoreticalAtTrack && track.empty())) return;
    const auto [it, added] = best_.try_emplace(Key{kind, name, track}, holder);
    if (!added && holder < it->second) it->second = holder;
  }
  const std::map<Key, RecordHolder>& best() const { return best_; }

 private:
  std::map<Key, RecordHolder> best_;
};

}  // namespace pitdesk::library
