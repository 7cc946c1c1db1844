#include "upload/logo.h"

#include <cstddef>
#include <string>

#include "session/document.h"
#include "upload/name_lists.h"

namespace pitdesk::upload {

namespace {

// Where pixel (x, y) lives: each column is 8 bytes, filled from the bottom
// row up, the lower row of a byte in its high bit.
struct BitPlace {
  std::size_t offset;
  std::uint8_t mask;
};

BitPlace PlaceOf(const LogoGeometry& logo, int x, int y) {
  const int fromBottom = kLogoHeight - 1 - y;
  return {logo.start + std::size_t(8 * x + fromBottom / 8),
          static_cast<std::uint8_t>(0x80u >> (fromBottom % 8))};
}

}  // namespace

std::optional<LogoGeometry> LogoGeometryOf(DeviceModel model) {
  const ModelFacts* facts = FactsOf(model);
  if (!facts) return std::nullopt;
  return LogoGeometry{static_cast<std::uint16_t>(facts->logoOffset), facts->logoWidth};
}

void DrawLogo(const ImageBuffer& image, DeviceModel model, Picture& picture) {
  const std::optional<LogoGeometry> logo = LogoGeometryOf(model);
  if (!logo) return;
  for (int x = 0; x < logo->width; ++x)
    for (int y = 0; y < kLogoHeight; ++y) {
      const BitPlace place = PlaceOf(*logo, x, y);
      const bool black = (ReadByte(image, place.offset) & place.mask) != 0;
      picture.setPixel(x, y, black ? Picture::kBlack : Picture::kWhite);
    }
}

void StoreLogo(const Picture& picture, DeviceModel model, ImageBuffer& image) {
  const std::optional<LogoGeometry> logo = LogoGeometryOf(model);
  if (!logo) return;
  // Every byte of the area is rebuilt from the picture, so nothing of the
  // old logo stays behind.
  for (std::size_t i = 0; i < logo->segment().bytes(); ++i) image[logo->start + i] = 0;
  for (int x = 0; x < logo->width; ++x)
    for (int y = 0; y < kLogoHeight; ++y)
      if (picture.pixel(x, y) == Picture::kBlack) {
        const BitPlace place = PlaceOf(*logo, x, y);
        image[place.offset] |= place.mask;
      }
}

Picture LogoPicture(const ImageBuffer& image, DeviceModel model) {
  const std::optional<LogoGeometry> logo = LogoGeometryOf(model);
  if (!logo) return {};
  Picture picture(logo->width, kLogoHeight);
  DrawLogo(image, model, picture);
  return picture;
}

void ClearLogoArea(Picture& picture, DeviceModel model) {
  const std::optional<LogoGeometry> logo = LogoGeometryOf(model);
  if (!logo) return;
  for (int x = 0; x < logo->width; ++x)
    for (int y = 0; y < kLogoHeight; ++y) picture.setPixel(x, y, Picture::kWhite);
}

void ApplyLogo(TimerDocument& document, const Picture& picture) {
  const std::optional<LogoGeometry> logo = LogoGeometryOf(document.imageModel());
  // The image's own model decides, not an attached timer of the other one.
  if (!logo) throw EditError(QT_TRANSLATE_NOOP("Upload", "There is no timer image to edit"));
  StoreLogo(picture, document.imageModel(), document.mutableImage());
  document.redecode();
}

}  // namespace pitdesk::upload
