// The split-times table and the summary of one session and driver taken
// from the input, whatever their values. Fields after the control byte:
//   session   int32, little-endian
//   driver    int32, little-endian
//   columns   uint8: the table's column count before
// The control byte's bits 4-5 pick the model the table is shown for, which
// the desktop program may change while the sessions of another stay shown:
// 0 the model decoded as, 1 Orvane, 2 Celvo, 3 none.
#include <algorithm>

#include "fuzz_input.h"
#include "session/split_times.h"
#include "session/summary.h"

namespace {

using namespace pitdesk;

constexpr int kMostColumns = 8 + 6;  // eight splits
constexpr std::size_t kMostRows = 1 + kMaxLaps * kMaxDrivers + kMaxDrivers;

DeviceModel ViewModel(std::uint8_t control, DeviceModel decodedAs) {
  switch (fuzz::TargetBits(control) & 0x03) {
    case 1: return DeviceModel::Orvane;
    case 2: return DeviceModel::Celvo;
    case 3: return DeviceModel::None;
    default: return decodedAs;
  }
}

void CheckView(const SplitTimesView& v, int previousColumns) {
  using fuzz::Require;
  Require(v.columns >= 0 && v.columns <= std::max(kMostColumns, previousColumns), "a column count out of bounds");
  Require(!v.rows.empty() && v.rows.size() <= kMostRows, "a row count out of bounds");
  for (const auto& row : v.rows) Require(row.size() == static_cast<std::size_t>(v.columns), "a row of the wrong width");
  Require(!v.tyreRows.empty() && v.tyreRows.size() <= 1 + kMaxDrivers, "a tyre row count out of bounds");
  for (const auto& row : v.tyreRows)
    Require(row.size() == static_cast<std::size_t>(v.tyreColumns), "a tyre row of the wrong width");
  if (v.driverSpinMaximum)
    Require(*v.driverSpinMaximum >= 0 && *v.driverSpinMaximum <= kMaxDrivers, "a driver selector beyond 4");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pitdesk::fuzz;
  const auto parts = SplitInput({data, size}, 9);
  if (!parts) return 0;
  const int session = ReadInt32(parts->fields, 0);
  const int driver = ReadInt32(parts->fields, 4);
  const int previousColumns = ReadUint8(parts->fields, 8);
  const DecodedInput in = DecodeInput(*parts);
  const auto view = ShowSplitTimes(in.decoded, ViewModel(parts->control, in.model), session, driver, previousColumns);
  if (view) CheckView(*view, previousColumns);
  (void)SessionSummary(in.decoded, session);
  return 0;
}
