#pragma once
// The image every benchmark measures against: a full Orvane image, twenty
// recorded sessions and the lap area filled to the end.
#include <string>

#include "session/builder/image_builder.h"
#include "session/document.h"

namespace pitdesk::bench {

inline std::string FullOrvaneImage() {
  GeneratorOptions options;
  options.fillLapArea = true;
  return GenerateOrvaneImage(options);
}

// Loaded once per program.
inline TimerDocument& FullOrvaneDocument() {
  static TimerDocument doc = [] {
    TimerDocument d;
    d.loadBytes(FullOrvaneImage());
    return d;
  }();
  return doc;
}

}  // namespace pitdesk::bench
