#pragma once
// The split-times table of one session: every lap of every driver with its
// split times, the best values marked, a "Theo. best" row per driver with
// splits, and the tyre-temperature table.
#include <cstdint>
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

// 0, 0xFFFE and 0xFFFF mean the timer has no time for a lap, split or best
// value; the workbooks leave such cells empty.
constexpr bool IsTime(std::uint16_t v) { return v > 0 && v < 0xFFFE; }

// Whether the table has a row for `lap` of `driver` in `slot` (1..20): the
// lap table holds that lap, it lies within the driver's lap count and, on an
// Orvane, the driver within the session's driver count. The same rule
// decides which laps belong to a driver anywhere else in the program.
bool ShowsLapRow(const DecodedImage& decoded, bool celvo, int slot, int driver, int lap);

// The driver's "Theo. best": the sum of the best last split and best splits
// 1..SplitCount the timer stored, skipping those without a time, wrapping
// in 16 bits. nullopt for a driver without numbered splits, who has no such
// row.
std::optional<std::uint16_t> TheoreticalBest(const SESSIONREC& session, int driver);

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
