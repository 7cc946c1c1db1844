#pragma once
// Slices of an image's bytes, for comparing what an edit wrote and what it
// left alone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "session/document.h"

namespace pitdesk::upload::image_bytes {

inline std::vector<std::uint8_t> Bytes(const ImageBuffer& image, std::size_t offset, std::size_t count) {
  return {image.begin() + static_cast<std::ptrdiff_t>(offset),
          image.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

inline std::vector<std::uint8_t> WholeImage(const TimerDocument& doc) {
  return Bytes(doc.image(), 0, doc.image().size());
}

}  // namespace pitdesk::upload::image_bytes
