// Writes generated Orvane images of 20 sessions, one per seed, as
// FOLDER/s<seed>.orv for seeds FIRST..LAST, leaving files already there:
// the session files the library's scale benchmark imports, made in one
// process instead of thousands.
//
// With PROBES, the first session of each seed up to PROBES is at "Probe
// Ring" and its first driver is "Probe Driver": a driver and a track in
// exactly PROBES sessions of any library that holds those seeds,
// so a filter on them answers the same rows whatever the library's size.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "session/atomic_file.h"
#include "session/builder/image_builder.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: generate_images FOLDER FIRST LAST [PROBES]\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const unsigned long first = std::strtoul(argv[2], nullptr, 10), last = std::strtoul(argv[3], nullptr, 10);
  const unsigned long probes = argc == 5 ? std::strtoul(argv[4], nullptr, 10) : 0;
  std::filesystem::create_directories(folder);
  for (unsigned long seed = first; seed <= last; ++seed) {
    const std::filesystem::path path = folder / ("s" + std::to_string(seed) + ".orv");
    if (std::filesystem::exists(path)) continue;
    pitdesk::GeneratorOptions options{.seed = static_cast<std::uint32_t>(seed)};
    if (seed <= probes)
      options.adjust = [](pitdesk::SessionPlan& plan) {
        if (plan.slot != 1) return;
        plan.trackName = "Probe Ring";
        plan.drivers.at(0).name = "Probe Driver";
      };
    pitdesk::WriteFileAtomically(path, pitdesk::GenerateOrvaneImage(options));
  }
  return 0;
}
