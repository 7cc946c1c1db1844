#pragma once
#include <cstdint>
#include <string_view>

namespace pitdesk {

// Which timer an image or an attached device belongs to.
enum class DeviceModel : std::uint8_t { None = 0, Orvane = 1, Celvo = 2 };

constexpr std::string_view ModelName(DeviceModel m) {
  switch (m) {
    case DeviceModel::Orvane: return "Orvane";
    case DeviceModel::Celvo: return "Celvo";
    default: return "";
  }
}

}  // namespace pitdesk
