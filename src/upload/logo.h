#pragma once
// The startup logo: a 1-bit picture, 64 pixels high, stored column by
// column. Column x takes the 8 bytes at the area's start + 8·x; byte k of a
// column holds rows 63 − 8·k (bit 7) down to 56 − 8·k (bit 0); a set bit is
// black. Only pure black (0, 0, 0) becomes a set bit.
#include <optional>

#include "session/device_model.h"
#include "session/image.h"
#include "upload/picture.h"
#include "upload/segment.h"

namespace pitdesk {
class TimerDocument;
}

namespace pitdesk::upload {

constexpr int kLogoHeight = 64;

struct LogoGeometry {
  std::uint16_t start;  // image offset of the logo area
  int width;            // pixels: Orvane 56, Celvo 64
  Segment segment() const { return {start, static_cast<std::uint16_t>(width * 8 / kBlockSize)}; }
};

// Orvane (0x7600, 56 wide, 7 blocks), Celvo (0x3C00, 64 wide, 8 blocks);
// nothing for no model.
std::optional<LogoGeometry> LogoGeometryOf(DeviceModel model);

// Paints the stored logo over the top-left logo area of `picture`, one
// picture pixel per logo pixel: set bits pure black, clear bits pure white.
// Positions outside a smaller picture are not drawn. Nothing for no model.
void DrawLogo(const ImageBuffer& image, DeviceModel model, Picture& picture);

// Converts the top-left logo area of `picture` into the logo bytes; a
// position outside the picture counts as white. Nothing for no model.
void StoreLogo(const Picture& picture, DeviceModel model, ImageBuffer& image);

// The stored logo as a picture of logo width × 64.
Picture LogoPicture(const ImageBuffer& image, DeviceModel model);

// Paints the logo area (logo width × 64 from the top left) white.
void ClearLogoArea(Picture& picture, DeviceModel model);

// Stores the picture into the document's image and decodes again. Throws
// EditError (name_lists.h) for a document without a timer image, and for an
// image too small to hold the logo of the document's model (a Celvo image
// while an Orvane is attached).
void ApplyLogo(TimerDocument& document, const Picture& picture);

}  // namespace pitdesk::upload
