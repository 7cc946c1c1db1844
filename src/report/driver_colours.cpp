/*
 * Maps driver numbers and split kinds onto fixed palettes, wrapping any integer into range.
 */
#include "report/driver_colours.h"

#include <array>

namespace pitdesk::report {

QColor DriverColour(int driver) {
  static const std::array<QColor, 4> colours = {QColor(0x1f, 0x5f, 0xbf), QColor(0xd9, 0x48, 0x0f),
                                                QColor(0x2b, 0x8a, 0x3e), QColor(0x86, 0x2e, 0x9c)};
  // The modulo is made non-negative: driver 5 gets colour 0, like driver 1, and driver 0 gets
  // colour 3.
  const int i = ((driver - 1) % 4 + 4) % 4;
  return colours[i];
}

QColor SplitColour(int kind) {
  // Alternating light and dark, so neighbouring sections stand apart.
  static const std::array<QColor, 9> colours = {
      QColor(0x49, 0x50, 0x57),  // last split
      QColor(0x4d, 0xab, 0xf7), QColor(0x1c, 0x5d, 0xa8), QColor(0xff, 0xa9, 0x4d), QColor(0xc2, 0x4e, 0x00),
      QColor(0x69, 0xdb, 0x7c), QColor(0x2b, 0x8a, 0x3e), QColor(0xda, 0x77, 0xf2), QColor(0x86, 0x2e, 0x9c)};
  // Kind -1 wraps to 8, kind 9 to 0.
  return colours[(kind % 9 + 9) % 9];
}

}  // namespace pitdesk::report
