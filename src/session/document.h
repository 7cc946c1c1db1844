#pragma once
// The one owner of the loaded state: the image buffer, its size, the model,
// and what decoding made of it. Windows and the command-line tool read it;
// only these operations change it.
#include <filesystem>
#include <memory>
#include <string>

#include "session/decode.h"
#include "session/decoded_image.h"
#include "session/device_model.h"
#include "session/image.h"
#include "session/session_file.h"

namespace pitdesk {

class TimerDocument {
 public:
  TimerDocument();

  const ImageBuffer& image() const { return *image_; }
  // For the uploads, which patch regions of the image before sending them.
  ImageBuffer& mutableImage() { return *image_; }
  std::size_t imageSize() const { return imageSize_; }
  // True once an accepted size with a timer's signature was read whole;
  // false before any load and after a failed or rejected one. Saving needs it.
  bool holdsImage() const { return holdsImage_; }

  DeviceModel deviceModel() const { return model_; }
  // The model the loaded image's signature names; None without an image.
  // Unlike deviceModel() an attached timer does not change it, so edits of
  // the image go by it.
  DeviceModel imageModel() const { return holdsImage_ ? imageModel_ : DeviceModel::None; }
  // The device poll sets the model of a newly attached timer.
  void setDeviceModel(DeviceModel m) { model_ = m; }

  const DecodedImage& decoded() const { return *decoded_; }
  // The uploads refresh the driver and track tables from their grids.
  DecodedImage& mutableDecoded() { return *decoded_; }

  // Loads a session file: checks the size, drops a leading extra byte, reads
  // the image, detects the model and decodes. See LoadStatus for outcomes.
  // Every load that gets past the open starts from an empty image and empty
  // views, so a rejected file leaves nothing of the previous one behind.
  LoadResult load(const std::filesystem::path& path, const LoadProgress& progress = {});

  // Loads an image that is already in memory (a fixture or a simulated
  // timer's memory), with the same size rules as a file.
  LoadResult loadBytes(const std::string& bytes);

  // Writes the image as a 65,536-byte session file. Throws SaveError, also
  // when no image was loaded, so that nothing is ever written empty.
  void save(const std::filesystem::path& path) const;

  // Takes over everything `loaded` holds, in this document's own buffers (so
  // that views holding them stay valid). A window reads a file into a
  // document of its own first, so that a rejected file leaves the open one.
  void replaceWith(TimerDocument&& loaded);

  // Zeroes the whole buffer.
  void clearImage();

  // Decodes the image again after an edit of it, by its own model.
  void redecode();

 private:
  void startLoad(const std::filesystem::path& path);
  LoadResult rejectSize(std::uint64_t fileSize);
  LoadResult finishLoad(std::uint64_t fileSize);

  std::unique_ptr<ImageBuffer> image_;
  std::unique_ptr<DecodedImage> decoded_;
  std::size_t imageSize_ = 0;
  bool holdsImage_ = false;
  std::string noSessionReason_ = "nothing was opened or received yet";
  DeviceModel model_ = DeviceModel::None;
  DeviceModel imageModel_ = DeviceModel::None;
};

}  // namespace pitdesk
