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
};

inline constexpr ModelFacts kModelFacts[] = {
    {DeviceModel::Orvane, "Orvane", kOrvaneImageSize, layout::orvane::kOwner, layout::orvane::kLogo, 56, true},
    {DeviceModel::Celvo, "Celvo", kCelvoImageSize, layout::celvo::kOwner, layout::celvo::kLogo, 64, false},
};

// The facts of a model; nullptr for DeviceModel::None.
constexpr const ModelFacts* FactsOf(DeviceModel m) {
  for (const ModelFacts& facts : kModelFacts)
    if (facts.model == m) return &facts;
  return nullptr;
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

}  // namespace pitdesk
