#pragma once
// The split-times table of one session: every lap of every driver with its
// split times, the best values marked, a "Theo. best" row per driver with
// splits, and the tyre-temperature table.
#include <optional>
#include <string>
#include <vector>

#include "session/decoded_image.h"
#include "session/device_model.h"
#include "session/translatable.h"

namespace pitdesk {

struct GridCell {
  std::string text;
  bool best = false;  // the driver's best value: shown light green
};

struct SplitTimesView {
  int columns = 5;
  std::vector<std::vector<GridCell>> rows;  // row 0 is the header row
  int tyreColumns = 6;
  std::vector<std::vector<std::string>> tyreRows;  // row 0 is the header row
  bool tyreGridVisible = true;  // hidden for a Celvo
  bool sizeTyreColumns = true;  // a Celvo leaves the tyre grid's widths alone
  std::optional<int> driverSpinMaximum;  // unchanged when nullopt
};

// "%1d:%2.2d:%2.2d": minutes, seconds, hundredths.
std::string FormatLapTime(unsigned hundredths);

// Builds the table for the selected session and driver, its headers in the
// translator's language. With DeviceModel::None the window shows what it
// showed before: nullopt. `previousColumns` is the table's column count
// before, kept when no session is selected.
std::optional<SplitTimesView> ShowSplitTimes(const DecodedImage& decoded, DeviceModel model,
                                             int selectedSession, int selectedDriver,
                                             int previousColumns = 5, const Translator& translator = {});

// The table before any image: five empty columns and the tyre headers.
SplitTimesView EmptySplitTimesView(const Translator& translator = {});

}  // namespace pitdesk
