#pragma once
// Session files (*.orv): the bare memory image, no header. The size decides
// how it is read; the signature words decide the model.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "session/atomic_file.h"
#include "session/device_model.h"
#include "session/image.h"

namespace pitdesk {

// True for 16,384, 32,768 and 65,536: sizes that hold an image.
bool IsAcceptedImageSize(std::uint64_t size);

// The model named by the image's signature words. When both signatures are
// present the image counts as a Celvo image.
DeviceModel DetectModel(const ImageBuffer& image);

enum class LoadStatus {
  Loaded,       // an accepted size was read whole and carries a signature
  WrongSize,    // "Wrong file!": a size that holds no image
  NoSignature,  // "Wrong file!": an accepted size, but no timer's signature
  FileError,    // the file could not be opened or read whole
};

// True for the two endings the user is told as "Wrong file!".
inline bool IsWrongFile(LoadStatus s) { return s == LoadStatus::WrongSize || s == LoadStatus::NoSignature; }

struct LoadResult {
  LoadStatus status = LoadStatus::FileError;
  std::uint64_t fileSize = 0;
  std::string error;  // the system's reason for a FileError
};

// Called after each block read with the bytes read so far and the total.
using LoadProgress = std::function<void(std::size_t done, std::size_t total)>;

// A session file could not be saved; what() gives the reason.
using SaveError = FileWriteError;

// Writes the first 65,536 bytes of the buffer to `path` through the atomic
// writer (atomic_file.h). Throws SaveError with the system's reason.
void WriteImageFile(const std::filesystem::path& path, const ImageBuffer& image);

}  // namespace pitdesk
