#pragma once
// Windows bitmap files (*.bmp) for the logo: read in the kinds paint
// programs write (1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, with
// bit fields, or run-length encoded at 4 and 8 bits; top-down or bottom-up),
// written as 24-bit uncompressed, which keeps pure black pure black.
#include <cstdint>
#include <span>
#include <string>

#include "upload/picture.h"
#include "upload/upload_error.h"

namespace pitdesk::upload {

// What() is the message for the user, e.g. "Bitmap image is not valid".
class PictureError : public UploadError {
 public:
  using UploadError::UploadError;
};

// Throws PictureError "Bitmap image is not valid" for damaged data, and
// "Can only modify an image if it contains a bitmap" for data that is not a
// Windows bitmap at all (a PNG, a JPEG, ...). Pictures larger than 8192
// pixels on a side are refused as not valid, and so are JPEG and PNG
// compressed bitmaps, damaged run-length data, run-length data that would
// grow past 256 pixels a byte (beyond a million pixels), and palette
// indices past the end of the palette.
Picture ReadBitmap(std::span<const std::uint8_t> bytes);

// Throws PictureError for an empty picture or one larger than 8192 pixels on
// a side: ReadBitmap would not take the file back.
std::string WriteBitmap(const Picture& picture);

}  // namespace pitdesk::upload
