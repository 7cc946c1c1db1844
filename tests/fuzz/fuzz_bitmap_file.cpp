// Feeds arbitrary bytes to the bitmap reader. A picture it accepts is stored
// as the logo of both timers, and must come back unchanged through the
// bitmap writer and the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "session/device_model.h"
#include "session/image.h"
#include "upload/bitmap_file.h"
#include "upload/logo.h"

namespace {

pitdesk::ImageBuffer& Image() {
  static pitdesk::ImageBuffer image{};  // too large for the stack
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pitdesk::upload;
  Picture picture;
  try {
    picture = ReadBitmap(std::span(data, size));
  } catch (const PictureError&) {
    return 0;
  }

  for (pitdesk::DeviceModel model : {pitdesk::DeviceModel::Orvane, pitdesk::DeviceModel::Celvo})
    StoreLogo(picture, model, Image());

  const std::string written = WriteBitmap(picture);
  const Picture readBack =
      ReadBitmap(std::span(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
  if (!(readBack == picture)) std::abort();
  return 0;
}
