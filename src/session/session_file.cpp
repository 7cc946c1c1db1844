/*
 * Checks whether a size is accepted, detects the model from the signature words, and saves the
 * image buffer's first 65,536 bytes.
 */
#include "session/session_file.h"

#include "session/layout.h"

namespace pitdesk {

bool IsAcceptedImageSize(std::uint64_t size) {
  return size == kCelvoImageSize || size == kOrvaneImageSize || size == kSavedImageSize;
}

DeviceModel DetectModel(const ImageBuffer& image) {
  DeviceModel model = DeviceModel::None;
  if (ReadWordLE(image, layout::orvane::kSignatureOffset) == layout::kSignature) model = DeviceModel::Orvane;
  if (ReadWordBE(image, layout::celvo::kSignatureOffset) == layout::kSignature) model = DeviceModel::Celvo;
  return model;
}

void WriteImageFile(const std::filesystem::path& path, const ImageBuffer& image) {
  // Writes only the saved-file length, never the whole larger buffer, whatever size was loaded.
  WriteFileAtomically(path, std::span(image.data(), kSavedImageSize));
}

}  // namespace pitdesk
