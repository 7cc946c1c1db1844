#pragma once
// Shared by the device tests: a receive observer that records every call,
// and hex text for readable byte comparisons.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "device/receive.h"

namespace pitdesk::device::testing {

inline std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string out;
  for (std::uint8_t b : bytes) {
    char h[4];
    std::snprintf(h, sizeof h, out.empty() ? "%02X" : " %02X", b);
    out += h;
  }
  return out;
}

struct RecordingObserver : ReceiveObserver {
  std::vector<DeviceMessage> messages;
  std::vector<std::string> texts;
  std::vector<int> progressValues;
  std::vector<std::uint32_t> counts;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> received;  // total, expected
  int opened = 0;
  int hidden = 0;
  int cleared = 0;
  int pumps = 0;
  int cancelAfterPumps = -1;  // keepGoing() turns false after this many calls

  void status(const StatusMessage& m) override {
    messages.push_back(m.id);
    texts.push_back(m.englishText());
  }
  void progress(int p) override { progressValues.push_back(p); }
  void progressHidden() override { ++hidden; }
  void byteCount(std::uint32_t total) override { counts.push_back(total); }
  void bytesReceived(std::uint32_t total, std::uint32_t expected) override { received.emplace_back(total, expected); }
  void linkOpened() override { ++opened; }
  void byteCountCleared() override { ++cleared; }
  bool keepGoing() override { return cancelAfterPumps < 0 || ++pumps <= cancelAfterPumps; }
};

}  // namespace pitdesk::device::testing
