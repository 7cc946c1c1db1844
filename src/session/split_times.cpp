#include "session/split_times.h"

#include <algorithm>
#include <cstdio>

#include "session/texts.h"

namespace pitdesk {

std::string FormatLapTime(unsigned hundredths) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%1u:%2.2u:%2.2u", hundredths / 6000, (hundredths % 6000) / 100,
                hundredths % 100);
  return buf;
}

namespace {

std::string FormatTemperature(double celsius) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%1.1f\u00b0C", celsius);
  return buf;
}

// The split-times table as it is being filled. Rows grow as they are
// written; a cell beyond the column count is not shown, as in the window.
class TableBuilder {
 public:
  explicit TableBuilder(int columns) : columns_(columns) { rows_.emplace_back(columns_); }

  void set(std::size_t row, int column, std::string text, bool best = false) {
    if (column < 0 || column >= columns_) return;
    while (rows_.size() <= row) rows_.emplace_back(columns_);
    rows_[row][column] = GridCell{std::move(text), best};
  }
  // The table ends at `rowCount` rows (at least one).
  std::vector<std::vector<GridCell>> finish(std::size_t rowCount) {
    rows_.resize(std::max<std::size_t>(rowCount, 1), std::vector<GridCell>(columns_));
    return std::move(rows_);
  }

 private:
  int columns_;
  std::vector<std::vector<GridCell>> rows_;
};

// The session's driver count as far as the per-driver arrays reach: a
// session block may claim up to 255 drivers, the timers record four.
int DriversInTables(const SESSIONREC& r) { return std::min<int>(r.DriverCount, kMaxDrivers); }

// The column of a split: split k (1..8) at k + 3, the last split after the
// driver's highest split.
int SplitColumn(int kind, int splitCount) { return kind == 0 ? splitCount + 4 : kind + 3; }

std::string Header(const Translator& translator, std::string_view english) {
  return Translate(translator, texts::kSplitTimesContext, english);
}

void SetTyreHeaders(SplitTimesView& view, const Translator& translator) {
  for (int t = 0; t < 4; ++t) view.tyreRows[0][t + 1] = Header(translator, texts::kTyreHeaders[t]);
}

}  // namespace

bool ShowsLapRow(const DecodedImage& decoded, bool celvo, int slot, int driver, int lap) {
  const SESSIONREC& r = decoded.Sessions[slot];
  if (!celvo && driver > DriversInTables(r)) return false;
  return decoded.laps.at(driver, slot, lap).LapNo == lap && r.LapCount[driver] >= lap;
}

std::optional<std::uint16_t> TheoreticalBest(const SESSIONREC& session, int driver) {
  const int splits = session.SplitCount[driver];
  if (splits == 0) return std::nullopt;
  std::uint16_t sum = 0;
  for (int k = 0; k <= splits; ++k)
    if (IsTime(session.BestTime[driver][k])) sum = static_cast<std::uint16_t>(sum + session.BestTime[driver][k]);
  return sum;
}

std::optional<SplitTimesView> ShowSplitTimes(const DecodedImage& decoded, DeviceModel model,
                                             int selectedSession, int selectedDriver,
                                             int previousColumns, const Translator& translator) {
  if (model != DeviceModel::Orvane && model != DeviceModel::Celvo) return std::nullopt;
  const bool celvo = model == DeviceModel::Celvo;
  const int s = celvo ? 1 : selectedSession;
  const bool validSession = s >= 1 && s <= kMaxSlots;

  SplitTimesView view;
  view.tyreGridVisible = !celvo;
  view.sizeTyreColumns = !celvo;
  view.tyreColumns = 6;
  view.columns = previousColumns;

  // The tyre table: a header row and one row per driver (Orvane only).
  const SESSIONREC* R = validSession ? &decoded.Sessions[s] : nullptr;
  const int drivers = R ? DriversInTables(*R) : 0;
  const std::size_t tyreRowCount = (!celvo && R) ? drivers + 1u : 1u;
  view.tyreRows.assign(tyreRowCount, std::vector<std::string>(view.tyreColumns));
  if (!celvo) SetTyreHeaders(view, translator);

  if (!R) {
    view.rows.assign(1, std::vector<GridCell>(view.columns));
    return view;
  }

  // The selected driver's split count sizes the table. The selection is
  // kept to the session's drivers, so a damaged DriverCount or an
  // out-of-range selection never reads past the per-driver arrays.
  const int d0 = std::clamp(selectedDriver, 1, std::max(drivers, 1));
  int sizingDriver = d0;
  if (celvo && R->DriverOrder[d0] >= 1 && R->DriverOrder[d0] <= kMaxDrivers) sizingDriver = R->DriverOrder[d0];
  view.driverSpinMaximum = celvo ? 1 : drivers;
  const int sizingSplits = R->SplitCount[sizingDriver];
  view.columns = sizingSplits > 0 ? sizingSplits + 6 : 5;

  TableBuilder table(view.columns);
  const std::string_view headers[4] = {texts::kLapNoHeader, texts::kSessionHeader, texts::kDriverHeader,
                                       texts::kLapTimesHeader};
  for (int c = 0; c < 4; ++c) table.set(0, c, Header(translator, headers[c]));
  std::size_t row = 1;

  // Lap rows: lap by lap, and within a lap driver by driver.
  for (int lap = 1; lap <= kMaxLaps; ++lap) {
    for (int d = 1; d <= kMaxDrivers; ++d) {
      if (!ShowsLapRow(decoded, celvo, s, d, lap)) continue;
      const TimeRec& rec = decoded.laps.at(d, s, lap);
      table.set(row, 0, std::to_string(lap));
      table.set(row, 1, std::to_string(s));
      table.set(row, 2, R->DriverName[d].str());
      table.set(row, 3, FormatLapTime(rec.Time), rec.Time == R->BestTime[d][kBestLapIndex]);
      for (int k = 0; k < kKinds; ++k) {
        const std::uint16_t v = decoded.splits.at(d, s, lap, k).Time;
        if (IsTime(v)) table.set(row, SplitColumn(k, R->SplitCount[d]), FormatLapTime(v), v == R->BestTime[d][k]);
      }
      ++row;
    }
  }

  // Tyre temperatures and theoretical bests.
  for (int d = 1; d <= kMaxDrivers; ++d) {
    if (!celvo && d > drivers) continue;
    if (!celvo) {
      view.tyreRows[d][0] = R->DriverName[d].str();
      for (int t = 1; t <= 4; ++t)
        if (R->TyreTemp[d][t] > 0) view.tyreRows[d][t] = FormatTemperature(R->TyreTemp[d][t]);
    }
    const std::optional<std::uint16_t> theoreticalBest = TheoreticalBest(*R, d);
    if (!theoreticalBest) continue;
    const int splits = R->SplitCount[d];
    // A later driver's headers replace an earlier one's where they overlap.
    for (int k = 1; k <= splits; ++k)
      table.set(0, k + 3, Header(translator, texts::kSplitHeaderPrefix) + std::to_string(k));
    table.set(0, splits + 4, Header(translator, texts::kSplitLastHeader));
    table.set(row, 0, Header(translator, texts::kTheoBest));
    // The bests the sum is made of (not derived from the lap rows).
    for (int k = 0; k <= splits; ++k)
      if (IsTime(R->BestTime[d][k])) table.set(row, SplitColumn(k, splits), FormatLapTime(R->BestTime[d][k]));
    table.set(row, 1, std::to_string(s));
    table.set(row, 2, R->DriverName[d].str());
    table.set(row, 3, FormatLapTime(*theoreticalBest));
    ++row;
  }

  view.rows = table.finish(row);
  return view;
}

SplitTimesView EmptySplitTimesView(const Translator& translator) {
  SplitTimesView view;
  view.rows = {std::vector<GridCell>(view.columns)};
  view.tyreRows = {std::vector<std::string>(view.tyreColumns)};
  SetTyreHeaders(view, translator);
  return view;
}

}  // namespace pitdesk
