// One stored session made into a timer image again.
#include <algorithm>
#include <stdexcept>

#include "library/library.h"
#include "session/builder/image_builder.h"
#include "session/layout.h"

namespace pitdesk::library {
namespace {

constexpr std::uint16_t kNoSpeed = 0xFFFF;

// The entries that decode to the driver's laps and splits. Splits are
// stored as the timer stores them, so every one that holds a value is an
// entry; one that holds none decodes the same without an entry. The
// highest split number of the driver's entries counts the splits (its
// "Theo. best" adds them up), so a split number no lap has a value for is
// kept by an empty entry.
void AddEntries(const analysis::DriverSeries& d, std::vector<LapEntry>& entries) {
  int highestSplit = 0;
  for (const analysis::LapPoint& p : d.laps) {
    entries.push_back({.driver = d.driver, .kind = layout::kKindLap, .lap = p.lap, .time = p.time,
                       .speed = p.speed.value_or(kNoSpeed)});
    for (int k = 0; k < kKinds; ++k) {
      const std::uint16_t split = p.splits[static_cast<std::size_t>(k)];
      if (split == 0) continue;
      entries.push_back({.driver = d.driver, .kind = k, .lap = p.lap, .time = split});
      highestSplit = std::max(highestSplit, k);
    }
  }
  if (d.splitCount > highestSplit)
    entries.push_back({.driver = d.driver, .kind = d.splitCount, .lap = d.laps.empty() ? 1 : d.laps.front().lap});
}

}  // namespace

std::optional<std::string> Library::sessionImage(std::int64_t id) {
  return guard([&]() -> std::optional<std::string> {
    Statement q = db_->prepare("SELECT model, serial, slot, block FROM sessions WHERE id = ?");
    q.bind(1, id);
    if (!q.step()) return std::nullopt;
    const auto model = static_cast<DeviceModel>(q.integer(0));
    const auto serial = static_cast<std::uint16_t>(q.integer(1));
    const int slot = static_cast<int>(q.integer(2));
    const std::string block = q.blob(3);
    const bool orvane = model == DeviceModel::Orvane;
    if ((!orvane && model != DeviceModel::Celvo) || (orvane && (slot < 1 || slot > layout::kSlots)) ||
        block.size() != layout::orvane::kSessionBlockSize)
      throw LibraryError(Message{
          kLibraryContext,
          QT_TRANSLATE_NOOP("Library", "Session %1 of the library %2 is stored in a form this Pitdesk cannot show"),
          {std::to_string(id), path_.string()}});

    const analysis::SessionSeries stored = *series(id);
    std::vector<LapEntry> entries;
    for (const analysis::DriverSeries& d : stored.drivers) AddEntries(d, entries);
    try {
      ImageBuilder image(model);
      image.device({.serial = serial});
      image.storedSession(slot, block, entries);
      return image.bytes();
    } catch (const std::exception& e) {
      throw LibraryError(Message{
          kLibraryContext,
          QT_TRANSLATE_NOOP("Library", "Session %1 of the library %2 cannot be made into a timer image: %3"),
          {std::to_string(id), path_.string(), e.what()}});
    }
  });
}

}  // namespace pitdesk::library
