/*
 * Produces the memory image a simulated timer starts with. It is either a generated Orvane image
 * with 20 sessions, or the image held by a session file. For a file, a TimerDocument load checks
 * the file and works out its model, and the model's image size is then cut from the front of the
 * document's image.
 */
#include "device/simulated_image.h"

#include <stdexcept>

#include "session/builder/image_builder.h"
#include "session/document.h"

namespace pitdesk::device {

std::string DefaultSimulatedImage() {
  GeneratorOptions options;
  options.sessions = 20;
  return GenerateOrvaneImage(options);
}

std::string SimulatedImageFromFile(const std::filesystem::path& path) {
  // The session-file load already knows every accepted size and the model.
  auto document = std::make_unique<TimerDocument>();
  const LoadResult result = document->load(path);
  if (result.status == LoadStatus::FileError) throw ImageReadError(result.error);
  if (result.status != LoadStatus::Loaded) throw std::invalid_argument(path.string() + ": not a timer image");
  // The document's model decides how many leading bytes are kept. Only Celvo takes the Celvo size;
  // every other model, None included, takes the Orvane size.
  const std::size_t size = document->deviceModel() == DeviceModel::Celvo ? kCelvoImageSize : kOrvaneImageSize;
  const auto& image = document->image();
  return std::string(image.begin(), image.begin() + static_cast<long>(size));
}

std::string SimulatedImageFor(const std::filesystem::path& path) {
  return path.empty() ? DefaultSimulatedImage() : SimulatedImageFromFile(path);
}

}  // namespace pitdesk::device
