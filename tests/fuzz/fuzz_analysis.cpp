// The analysis of a decoded image, whatever its values: the lap series and
// statistics (with and without the out and in laps) of every slot and of
// one slot read from the input, the records and the laps CSV. Fields after
// the control byte:
//   slot      int32, little-endian
#include <algorithm>
#include <string_view>
#include <tuple>

#include "analysis/driver_stats.h"
#include "analysis/laps_csv.h"
#include "analysis/records.h"
#include "fuzz_input.h"

namespace {

using namespace pitdesk;
using namespace pitdesk::analysis;
using fuzz::Require;

// Every CSV row, the header included, must split into this many fields.
constexpr std::size_t kCsvFields = 17;

void CheckSeries(const SessionSeries& s) {
  Require(s.drivers.size() <= kMaxDrivers, "more than four drivers in a session");
  for (const DriverSeries& d : s.drivers) {
    Require(d.driver >= 1 && d.driver <= kMaxDrivers, "a driver number outside 1..4");
    // The comparator is <=, so is_sorted fails on a repeated lap number as well as on a descending
    // one.
    Require(std::is_sorted(d.laps.begin(), d.laps.end(), [](auto& a, auto& b) { return a.lap <= b.lap; }),
            "laps out of order or repeated");
    const auto outOrIn = std::count_if(d.laps.begin(), d.laps.end(), [](auto& p) { return p.outOrIn; });
    // Out and in laps are flagged only for drivers with at least four timed laps, and then there
    // are exactly two.
    Require(outOrIn == (d.timedLaps() >= 4 ? 2 : 0), "not exactly an out and an in lap");
  }
}

void CheckStats(const SessionSeries& s, const std::vector<DriverStats>& all) {
  for (const DriverStats& st : all) {
    const auto d = std::find_if(s.drivers.begin(), s.drivers.end(), [&](auto& x) { return x.driver == st.driver; });
    // Each statistics entry must belong to a driver in the series, count the same timed laps, and
    // have at least one.
    Require(d != s.drivers.end() && st.laps == d->timedLaps() && st.laps >= 1, "statistics of laps not in the series");
    Require(IsTime(st.best) && d->fastest()->time == st.best, "a best lap that is not the fastest");
    Require(std::is_sorted(st.cleanLaps.begin(), st.cleanLaps.end()) && st.cleanLaps.size() <= std::size_t(st.laps),
            "clean laps out of order or too many");
    Require(st.mean.has_value() == !st.cleanLaps.empty() && st.median.has_value() == !st.cleanLaps.empty(),
            "mean or median without clean laps");
    // Consistency needs two clean laps, while mean and median need one.
    Require(st.consistency.has_value() == (st.cleanLaps.size() >= 2), "consistency without two clean laps");
    if (st.median) Require(*st.median >= st.best && *st.mean >= st.best, "a mean or median below the best");
    if (st.consistency) Require(*st.consistency >= 0, "a negative consistency");
  }
}

// The records of a CSV text as RFC 4180 reads them; each must have all fields.
std::size_t CheckCsv(std::string_view text) {
  // Rows end at a CRLF outside quotes. Commas, CR and LF inside quotes belong to the field, and a
  // doubled quote is one literal quote. For example, a,"b""c",d followed by CRLF is one record of
  // 3 fields.
  std::size_t records = 0;
  std::size_t fields = 1;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
        ++i;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      ++fields;
    } else if (c == '\r') {
      Require(i + 1 < text.size() && text[i + 1] == '\n', "a CR outside quotes without LF");
      Require(fields == kCsvFields, "a CSV row of the wrong width");
      ++records;
      fields = 1;
      // This skips the LF that was just checked to follow the CR.
      ++i;
    } else {
      Require(c != '\n', "a line feed outside quotes");
    }
  }
  // An open quote, or commas after the last CRLF, mean the text stops inside a row.
  Require(!quoted && fields == 1, "the CSV does not end with a whole row");
  return records;
}

template <typename Record>
void CheckSorted(const std::vector<Record>& records, std::string Record::*key) {
  for (std::size_t i = 1; i < records.size(); ++i)
    Require(records[i - 1].*key < records[i].*key, "records not sorted by name or repeated");
  // The key comparison is strict, so two records with the same name fail as unsorted.
  for (const Record& r : records) Require(!(r.*key).empty() && IsTime(r.best), "a record without a name or time");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The 4 field bytes hold the int32 slot; an input SplitInput rejects is skipped.
  const auto parts = fuzz::SplitInput({data, size}, 4);
  if (!parts) return 0;
  const int slot = fuzz::ReadInt32(parts->fields, 0);
  const fuzz::DecodedInput in = fuzz::DecodeInput(*parts);

  int laps = 0;
  for (int s = 1; s <= kMaxSlots; ++s) {
    const SessionSeries series = LapSeries(in.decoded, s);
    CheckSeries(series);
    // The laps are totalled over all slots so the full CSV can be matched against them.
    for (const DriverSeries& d : series.drivers) laps += static_cast<int>(d.laps.size());
    CheckStats(series, SessionStats(series));
    // Statistics are checked both with and without the out and in laps.
    CheckStats(series, SessionStats(series, {.allLaps = true}));
  }
  const SessionSeries chosen = LapSeries(in.decoded, slot);
  Require(chosen.drivers.empty() || IsRecordedSlot(in.decoded, slot), "laps of a slot that is not recorded");

  const LapsCsvText csv = LapsCsv(in.decoded);
  // The CSV holds the header plus one row per lap in the series, and csv.laps must agree with the
  // total.
  Require(CheckCsv(csv.text) == static_cast<std::size_t>(csv.laps) + 1 && csv.laps == laps,
          "the CSV's rows are not the laps");
  const LapsCsvText one = LapsCsv(in.decoded, slot);
  // The one-slot CSV is only checked for its header plus csv.laps rows, whatever the slot's value.
  Require(CheckCsv(one.text) == static_cast<std::size_t>(one.laps) + 1, "the one session's CSV rows");

  const Records records = FindRecords(in.decoded);
  CheckSorted(records.drivers, &LapRecord::name);
  CheckSorted(records.tracks, &LapRecord::name);
  for (std::size_t i = 1; i < records.theoretical.size(); ++i) {
    const auto& a = records.theoretical[i - 1];
    const auto& b = records.theoretical[i];
    // Theoretical bests are ordered by driver name and then by track, with no pair repeated.
    Require(std::tie(a.driverName, a.track) < std::tie(b.driverName, b.track), "theoretical bests not sorted");
  }
  return 0;
}
