#pragma once
#include <cstddef>

#include "session/decoded_image.h"
#include "session/device_model.h"
#include "session/image.h"

namespace pitdesk {

// Decodes the image for the given model into `out`. Reads only the first
// imageSize bytes of the buffer and stores only inside the tables; allocates
// nothing. With DeviceModel::None nothing at all is changed.
void DecodeImage(const ImageBuffer& image, std::size_t imageSize, DeviceModel model,
                 DecodedImage& out);

// The range the session selector offers after a decoding: 0..0 when nothing
// is recorded, otherwise 1 up to the highest recorded slot (1..1 for a Celvo).
struct SelectorRange {
  int minimum = 0;
  int maximum = 0;
};
SelectorRange SessionRange(const DecodedImage& decoded, DeviceModel model);

// A spin box's value kept within its range, as the window's session selector
// behaves. Changing the range pulls the value into it.
class SessionSelector {
 public:
  int value() const { return value_; }
  SelectorRange range() const { return range_; }
  // Both return true when the value changed.
  bool setRange(SelectorRange range);
  bool setValue(int value);

 private:
  SelectorRange range_{0, 99};
  int value_ = 1;
};

}  // namespace pitdesk
