#pragma once
// A stretch of the memory image sent to the timer as 64-byte blocks.
#include <cstddef>
#include <cstdint>

namespace pitdesk::upload {

constexpr std::size_t kBlockSize = 64;

struct Segment {
  std::uint16_t start = 0;   // image offset of the first block
  std::uint16_t blocks = 0;  // how many 64-byte blocks follow from there

  std::size_t bytes() const { return std::size_t(blocks) * kBlockSize; }
  bool operator==(const Segment&) const = default;
};

}  // namespace pitdesk::upload
