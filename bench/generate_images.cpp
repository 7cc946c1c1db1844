// Writes generated Orvane images of 20 sessions, one per seed, as
// FOLDER/s<seed>.orv for seeds FIRST..LAST, leaving files already there:
// the session files the library's scale benchmark imports, made in one
// process instead of thousands.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "session/atomic_file.h"
#include "session/builder/image_builder.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: generate_images FOLDER FIRST LAST\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const unsigned long first = std::strtoul(argv[2], nullptr, 10), last = std::strtoul(argv[3], nullptr, 10);
  std::filesystem::create_directories(folder);
  for (unsigned long seed = first; seed <= last; ++seed) {
    const std::filesystem::path path = folder / ("s" + std::to_string(seed) + ".orv");
    if (std::filesystem::exists(path)) continue;
    pitdesk::WriteFileAtomically(path, pitdesk::GenerateOrvaneImage({.seed = static_cast<std::uint32_t>(seed)}));
  }
  return 0;
}
