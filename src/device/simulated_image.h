#pragma once
// The memory image a simulated timer starts with.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pitdesk::device {

// The file for a simulated timer could not be read (as opposed to being read
// and holding no image, which is std::invalid_argument).
class ImageReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A realistic generated Orvane image with 20 recorded sessions.
std::string DefaultSimulatedImage();

// The timer memory held by a session file: a leading extra byte is dropped
// and a 65,536-byte saved file is cut to its model's image size. Throws
// ImageReadError naming the file when it cannot be read, and
// std::invalid_argument when it holds no image.
std::string SimulatedImageFromFile(const std::filesystem::path& path);

// The image of `--simulate[=IMAGE]`: the file's when `path` is not empty,
// otherwise the default one. Throws as SimulatedImageFromFile.
std::string SimulatedImageFor(const std::filesystem::path& path);

}  // namespace pitdesk::device
