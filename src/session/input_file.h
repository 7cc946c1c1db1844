#pragma once
// Reading a small input file the user names (a CSV list, a bitmap) whole:
// only a regular file is read (a FIFO or a device would block or never
// end), and only up to a size that such a file never reaches.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pitdesk {

class FileReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws FileReadError "PATH: reason" when the file cannot be opened or read,
// is not a regular file, changes while it is read, or is larger than maxBytes.
std::string ReadInputFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace pitdesk
