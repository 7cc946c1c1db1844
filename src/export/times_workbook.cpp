/*
 * Writes the times workbook. FillTimesWorkbook makes one sheet per recorded slot and hands it to
 * SessionSheetWriter, which writes four blocks (facts, drivers, best times, laps) and then
 * finishes the sheet. Each block's top row is derived from the number of listed drivers, and all
 * blocks walk the same drivers_ list from ExportedDrivers. writeFacts also fills names_, which the
 * later blocks read, so it must run first.
 */
#include "export/times_workbook.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "export/sheet_finish.h"
#include "session/image.h"

namespace pitdesk::exporting {

namespace {

// Hundredths from 65534 up mark a missing time and leave the cell empty.
constexpr std::uint16_t kFirstNoTime = 65534;  // 65534 and 65535 mean "no time"
constexpr std::uint16_t kNoSpeed = 65535;
constexpr int kMaxSplits = 8;
constexpr int kLastFactsColumn = 7;      // H
constexpr int kSplitLastBestColumn = 11;  // L
// A stored count of 260 reads as 4 laps (260 & 0xFF).
constexpr int kLapNumberMask = 0xFF;     // lap counts above 255 wrap, as the timers count

std::string DateText(std::uint32_t dayNumber) {
  const CalendarDate date = DateFromDayNumber(dayNumber);
  char buf[40];
  // Day and month are unpadded; the year is padded to at least two digits.
  std::snprintf(buf, sizeof buf, "%d-%d-%2.2d", date.day, date.month, date.year);
  return buf;
}

std::string ClockText(std::uint32_t timeOfDay) {
  // Each part is padded to two digits, e.g. 09:05:03.
  const ClockTime t = SplitSeconds(timeOfDay);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2.2d:%2.2d:%2.2d", t.hours, t.minutes, t.seconds);
  return buf;
}

// Fills one session's sheet, top to bottom.
class SessionSheetWriter {
 public:
  // drivers_ reads session_, which is declared, and so initialised, before it.
  SessionSheetWriter(xls::Sheet& sheet, const DecodedImage& decoded, DeviceModel model, int slot,
                     const TimesTexts& texts)
      : sheet_(sheet),
        decoded_(decoded),
        session_(decoded.Sessions[slot]),
        model_(model),
        slot_(slot),
        texts_(texts),
        drivers_(ExportedDrivers(session_, model)) {}

  void write() {
    writeFacts();
    writeDrivers();
    writeBestTimes();
    writeLaps();
    // The used range sets the finished area, so it spans all four blocks.
    FinishSheet(sheet_, sheet_.lastColumn(), sheet_.lastRow());
  }

 private:
  int driverCount() const { return static_cast<int>(drivers_.size()); }
  const std::string& name(int d) const { return names_[d]; }

  void text(int column, int row, const std::string& s) { sheet_.writeText(column, row, s); }

  void number(int column, int row, double value, const char* format) {
    sheet_.writeNumber(column, row, value, format);
  }

  // Time cells only for real times; the column is taken either way.
  void time(int column, int row, std::uint16_t hundredths) {
    // Zero and the no-time markers leave a gap; 1234 hundredths shows as 12.34.
    if (hundredths > 0 && hundredths < kFirstNoTime) number(column, row, hundredths / 100.0, kTwoDecimals);
  }

  void header(int row, const std::vector<std::string>& titles) {
    for (std::size_t c = 0; c < titles.size(); ++c) text(static_cast<int>(c), row, titles[c]);
    // Bolds from column A to the last title, e.g. columns 0..7 for the eight fact titles.
    MarkHeaderRow(sheet_, row, 0, static_cast<int>(titles.size()) - 1);
  }

  void writeFacts() {
    header(0, {texts_.facts.begin(), texts_.facts.end()});
    sheet_.writeInteger(0, 1, slot_);
    text(1, 1, session_.TrackName.str());
    sheet_.writeInteger(2, 1, session_.TrackLength);
    text(3, 1, DateText(session_.DayNumber));
    text(4, 1, ClockText(session_.TimeOfDay));
    sheet_.writeInteger(5, 1, driverCount());
    number(6, 1, session_.EnvTemp, kOneDecimal);
    number(kLastFactsColumn, 1, session_.TrackTemp, kOneDecimal);
    // names_ is indexed by driver number, so index 0 stays unused; the later blocks read names
    // from here.
    for (int d : drivers_) names_[d] = session_.DriverName[d].str();
  }

  void writeDrivers() {
    // Row 0 holds the fact titles and row 1 their values; row 2 stays empty.
    const int top = 3;
    std::vector<std::string> titles = {texts_.driver, texts_.odometer};
    titles.insert(titles.end(), texts_.tyres.begin(), texts_.tyres.end());
    header(top, titles);
    int row = top + 1;
    for (int d : drivers_) {
      text(0, row, name(d));
      // Odometers are stored in tenths: 1234 shows as 123.4.
      number(1, row, session_.Odometer[d] / 10.0, kOneDecimal);
      // Tyre temperatures 1..4 go to columns C..F, in the order of texts_.tyres.
      for (int t = 1; t <= 4; ++t) number(1 + t, row, session_.TyreTemp[d][t], kOneDecimal);
      ++row;
    }
  }

  void writeBestTimes() {
    // Drivers end at row 3 + N, so two rows stay empty: with two drivers the best times start at
    // row 8.
    const int top = 6 + driverCount();
    std::vector<std::string> titles = {texts_.driver, texts_.lapNo, texts_.lapTime};
    for (int j = 1; j <= kMaxSplits; ++j) titles.push_back(texts_.splitPrefix + std::to_string(j));
    titles.push_back(texts_.splitLast);
    header(top, titles);
    int row = top + 1;
    for (int d : drivers_) {
      const auto& best = session_.BestTime[d];
      text(0, row, name(d));
      sheet_.writeInteger(1, row, session_.BestLapNo[d]);
      // The lap time sits at kBestLapIndex, splits 1..8 go to columns D..K, and index 0, the last
      // split, goes to column L.
      time(2, row, best[kBestLapIndex]);
      for (int j = 1; j <= kMaxSplits; ++j) time(2 + j, row, best[j]);
      time(kSplitLastBestColumn, row, best[0]);
      ++row;
    }
  }

  void writeLaps() {
    // Best times end at row 6 + 2N, so two rows stay empty: with two drivers the first lap block
    // starts at row 13.
    int row = 9 + 2 * driverCount();
    for (int d : drivers_) {
      // At most eight split columns, however many splits are recorded.
      const int k = std::min<int>(session_.SplitCount[d], kMaxSplits);
      const int laps = session_.LapCount[d] & kLapNumberMask;
      std::vector<std::string> titles = {texts_.lapNo, texts_.driver, texts_.lapTime};
      for (int j = 1; j <= k; ++j) titles.push_back(texts_.splitPrefix + std::to_string(j));
      // The last-split column appears only when the driver has splits; the average speed is always
      // the last column.
      if (k > 0) titles.push_back(texts_.splitLast);
      titles.push_back(texts_.avgSpeed);
      header(row, titles);
      const int speedColumn = static_cast<int>(titles.size()) - 1;
      for (int m = 1; m <= laps; ++m) {
        // Laps are looked up by driver, slot and lap number 1..laps; splits add the split number,
        // with 0 for the last split.
        const TimeRec& lap = decoded_.laps.at(d, slot_, m);
        const int r = row + m;
        sheet_.writeInteger(0, r, m);
        text(1, r, name(d));
        time(2, r, lap.Time);
        for (int j = 1; j <= k; ++j) time(2 + j, r, decoded_.splits.at(d, slot_, m, j).Time);
        // The last split follows split k: with k = 3 it lands in column 6 (G).
        if (k > 0) time(3 + k, r, decoded_.splits.at(d, slot_, m, 0).Time);
        // The Celvo records no speed: its speed cells stay empty.
        if (model_ != DeviceModel::Celvo && lap.Speed != kNoSpeed)
          number(speedColumn, r, lap.Speed / 100.0, kTwoDecimals);
      }
      // One header row and one row per lap, then one empty row before the next driver's block.
      row += laps + 2;
    }
  }

  xls::Sheet& sheet_;
  const DecodedImage& decoded_;
  const SESSIONREC& session_;
  DeviceModel model_;
  int slot_;
  const TimesTexts& texts_;
  std::vector<int> drivers_;
  std::array<std::string, kMaxDrivers + 1> names_;
};

}  // namespace

std::vector<int> ExportedDrivers(const SESSIONREC& session, DeviceModel model) {
  std::vector<int> drivers;
  for (int d = 1; d <= kMaxDrivers; ++d) {
    // A Celvo driver with no laps is skipped, whatever their number.
    const bool listed = model == DeviceModel::Celvo ? session.LapCount[d] != 0 : d <= session.DriverCount;
    if (listed) drivers.push_back(d);
  }
  return drivers;
}

int FillTimesWorkbook(xls::Workbook& book, const DecodedImage& decoded, const TimesTexts& texts) {
  book.removeAllSheets();
  // Each recorded slot gets a sheet named after it.
  for (int slot : RecordedSlots(decoded)) {
    xls::Sheet& sheet = book.addSheet(texts.sheetPrefix + std::to_string(slot));
    SessionSheetWriter(sheet, decoded, decoded.sessionsModel, slot, texts).write();
  }
  // One sheet per recorded slot; 0 when none is recorded.
  return book.sheetCount();
}

int ExportTimes(const DecodedImage& decoded, const std::filesystem::path& path, const TimesTexts& texts) {
  xls::Workbook book;
  const int sheets = FillTimesWorkbook(book, decoded, texts);
  // With no sheets no file is created, so an existing file at path stays as it was.
  if (sheets == 0) return 0;
  book.setFileName(path);
  book.write();
  return sheets;
}

}  // namespace pitdesk::exporting
