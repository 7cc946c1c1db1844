#pragma once
// A picture as the logo code sees it: width × height pixels of 24-bit
// colour, (0, 0) the top-left corner. The desktop program shows it; the
// bitmap reader and writer fill and save it.
#include <cstdint>
#include <vector>

namespace pitdesk::upload {

class Picture {
 public:
  static constexpr std::uint32_t kBlack = 0x000000;
  static constexpr std::uint32_t kWhite = 0xFFFFFF;

  Picture() = default;
  // All white. Throws std::invalid_argument for a negative size.
  Picture(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // 0xRRGGBB; white outside the picture.
  std::uint32_t pixel(int x, int y) const;
  // Keeps only the low 24 bits of rgb. Does nothing outside the picture.
  void setPixel(int x, int y, std::uint32_t rgb);

  bool operator==(const Picture&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace pitdesk::upload
