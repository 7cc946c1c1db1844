#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "session/image.h"
#include "session/layout.h"

namespace pitdesk {

// Which timer an image or an attached device belongs to.
enum class DeviceModel : std::uint8_t { None = 0, Orvane = 1, Celvo = 2 };

// What sets the timers apart, as data looked up by model rather than
// branched on where it is used.
struct ModelTraits {
  std::string_view name;
  bool bigEndian = false;        // byte order of the words the timer keeps
  std::size_t serialOffset = 0;  // the timer's serial number, one word
  // What the timer records of a session besides its drivers' laps.
  bool recordsDateAndTime = false;
  bool recordsTrack = false;  // track name and length
  bool recordsTemperatures = false;
};

constexpr ModelTraits Traits(DeviceModel m) {
  switch (m) {
    case DeviceModel::Orvane:
      return {.name = "Orvane",
              .bigEndian = false,
              .serialOffset = layout::orvane::kSerial,
              .recordsDateAndTime = true,
              .recordsTrack = true,
              .recordsTemperatures = true};
    case DeviceModel::Celvo:
      return {.name = "Celvo", .bigEndian = true, .serialOffset = layout::celvo::kSerial};
    default: return {};
  }
}

constexpr std::string_view ModelName(DeviceModel m) { return Traits(m).name; }

// The serial number of the timer an image of model `m` came from.
inline int TimerSerial(const ImageBuffer& image, DeviceModel m) {
  const ModelTraits t = Traits(m);
  if (t.name.empty()) return 0;
  return t.bigEndian ? ReadWordBE(image, t.serialOffset) : ReadWordLE(image, t.serialOffset);
}

}  // namespace pitdesk
