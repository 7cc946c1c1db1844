/*
 * Keeps the pixels in one vector, row after row, with pixel (x, y) at index y × width + x. Every
 * read and write first asks contains(), so reads outside the picture give white and writes outside
 * are dropped.
 */
#include "upload/picture.h"

#include <cstddef>
#include <stdexcept>

namespace pitdesk::upload {

namespace {
// Only the colour is kept: bits above 0xRRGGBB would make equal colours
// compare unequal.
constexpr std::uint32_t kColourBits = 0xFFFFFF;
}  // namespace

Picture::Picture(int width, int height) : width_(width), height_(height) {
  if (width < 0 || height < 0) throw std::invalid_argument("A picture cannot have a negative size");
  // The size is multiplied as size_t, not int; a width or height of 0 leaves the vector empty.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kWhite);
}

std::uint32_t Picture::pixel(int x, int y) const {
  if (!contains(x, y)) return kWhite;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Picture::setPixel(int x, int y, std::uint32_t rgb) {
  if (!contains(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
      rgb & kColourBits;
}

}  // namespace pitdesk::upload
