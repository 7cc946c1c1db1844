#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "session/image.h"
#include "session/layout.h"

namespace pitdesk {

// Which timer an image or an attached device belongs to.
enum class DeviceModel : std::uint8_t { None = 0, Orvane = 1, Celvo = 2 };

// What sets the two timers apart, as data: code looks a model up here
// rather than asking which model it is.
struct ModelFacts {
  DeviceModel model;
  std::string_view name;
  // The timer's memory, which is also the size of its image: nothing may be
  // written at or past it.
  std::size_t memorySize;
  std::size_t ownerOffset;  // the owner's name, the start of its block
  std::size_t logoOffset;   // the startup logo's area
  int logoWidth;            // pixels; the logo is 64 high
  bool keepsNameLists;      // driver and track tables
  bool bigEndian;           // byte order of the words the timer keeps
  std::size_t serialOffset; // the timer's serial number, one word
  // What the timer records of a session besides its drivers' laps.
  bool recordsDateAndTime;
  bool recordsTrack;  // track name and length
  bool recordsTemperatures;
};

inline constexpr ModelFacts kModelFacts[] = {
    {.model = DeviceModel::Orvane,
     .name = "Orvane",
     .memorySize = kOrvaneImageSize,
     .ownerOffset = layout::orvane::kOwner,
     .logoOffset = layout::orvane::kLogo,
     .logoWidth = 56,
     .keepsNameLists = true,
     .bigEndian = false,
     .serialOffset = layout::orvane::kSerial,
     .recordsDateAndTime = true,
     .recordsTrack = true,
     .recordsTemperatures = true},
    {.model = DeviceModel::Celvo,
     .name = "Celvo",
     .memorySize = kCelvoImageSize,
     .ownerOffset = layout::celvo::kOwner,
     .logoOffset = layout::celvo::kLogo,
     .logoWidth = 64,
     .keepsNameLists = false,
     .bigEndian = true,
     .serialOffset = layout::celvo::kSerial,
     .recordsDateAndTime = false,
     .recordsTrack = false,
     .recordsTemperatures = false},
};

// The facts of a model; nullptr for DeviceModel::None.
constexpr const ModelFacts* FactsOf(DeviceModel m) {
  for (const ModelFacts& facts : kModelFacts)
    if (facts.model == m) return &facts;
  return nullptr;
}

// The facts of a model, and for DeviceModel::None facts that hold nothing:
// no memory, no name, nothing recorded.
inline constexpr ModelFacts kNoModelFacts{.model = DeviceModel::None};
constexpr const ModelFacts& Facts(DeviceModel m) {
  const ModelFacts* facts = FactsOf(m);
  return facts ? *facts : kNoModelFacts;
}

constexpr std::string_view ModelName(DeviceModel m) {
  const ModelFacts* facts = FactsOf(m);
  return facts ? facts->name : std::string_view();
}

// The model's memory size; 0 for no model, so that nothing fits into it.
constexpr std::size_t MemorySize(DeviceModel m) {
  const ModelFacts* facts = FactsOf(m);
  return facts ? facts->memorySize : 0;
}

// The serial number of the timer an image of model `m` came from; 0 for no
// model.
inline int TimerSerial(const ImageBuffer& image, DeviceModel m) {
  const ModelFacts* facts = FactsOf(m);
  if (!facts) return 0;
  return facts->bigEndian ? ReadWordBE(image, facts->serialOffset) : ReadWordLE(image, facts->serialOffset);
}

}  // namespace pitdesk
