/*
 * Checks ShowSplitTimes, which turns one decoded session into a table of lap and split rows plus a
 * tyre-temperature grid. Sessions are described as SessionPlan values, built into images by
 * ImageBuilder and loaded with TimerDocument::loadBytes, and the resulting SplitTimesView is
 * compared cell by cell. The tests fix the time format, which driver's splits size the table, how
 * best cells are starred, the theoretical-best row, how session and driver choices are held within
 * range, and the Celvo's single session without tyres.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "session/builder/image_builder.h"
#include "session/document.h"
#include "session/split_times.h"

namespace pitdesk {
namespace {

TEST(SplitTimes, TimeFormat) {
  struct Case {
    unsigned hundredths;
    const char* text;
  };
  // The value is hundredths shown as minutes:seconds:hundredths. For example, 6543 is 1 minute
  // (6000), 5 seconds and 43 hundredths, and 65535 is 10:55:35.
  for (const auto& c : {Case{6543, "1:05:43"}, Case{0, "0:00:00"}, Case{65535, "10:55:35"}, Case{2700, "0:27:00"}})
    EXPECT_EQ(FormatLapTime(c.hundredths), c.text);
}

// The texts of a table, row by row, with "*" after best cells.
std::vector<std::string> Rows(const SplitTimesView& v) {
  std::vector<std::string> out;
  for (const auto& row : v.rows) {
    std::string line;
    // Cells are joined with "|", so trailing empty cells still show as trailing bars.
    for (std::size_t c = 0; c < row.size(); ++c) line += (c ? "|" : "") + row[c].text + (row[c].best ? "*" : "");
    out.push_back(line);
  }
  return out;
}

SplitTimesView Show(const TimerDocument& doc, int session, int driver = 1) {
  auto v = ShowSplitTimes(doc.decoded(), doc.deviceModel(), session, driver);
  // On a missing view, the failure is recorded and an empty view is returned, so the caller's
  // expectations still run.
  EXPECT_TRUE(v.has_value());
  return v.value_or(SplitTimesView{});
}

// Two drivers, three laps each; driver 1 has two splits, driver 2 none.
TimerDocument TwoDrivers() {
  SessionPlan s;
  s.slot = 1;
  s.trackName = "T";
  // best holds the last split at index 0, split k at index k, and the lap at index 9. Its 0xFFFF
  // Split 2 leaves that theoretical-best cell empty. The tyre values 0 and 10000 show as empty,
  // and 235 and 301 show as 23.5 and 30.1.
  DriverInSession a{.name = "Anna", .lapCount = 3, .bestLapNo = 2,
                    .best = {1200, 1500, 0xFFFF, 0, 0, 0, 0, 0, 0, 5900}, .tyreTemp = {235, 0, 10000, 301}};
  DriverInSession b{.name = "Bo", .lapCount = 2, .best = {0, 0, 0, 0, 0, 0, 0, 0, 0, 6100}};
  s.drivers = {a, b};
  for (int lap = 1; lap <= 3; ++lap) {
    // Entries are {driver, kind, lap, time}, with kind 9 a lap and 0 the last split.
    s.entries.push_back({1, 1, lap, static_cast<std::uint16_t>(lap == 2 ? 1500 : 1600)});
    // The expected rows show lap 3's 0xFFFE time as an empty Split 2 cell.
    s.entries.push_back({1, 2, lap, static_cast<std::uint16_t>(lap == 3 ? 0xFFFE : 3000)});
    s.entries.push_back({1, 0, lap, 1200});
    s.entries.push_back({1, 9, lap, static_cast<std::uint16_t>(lap == 2 ? 5900 : 6000)});
    s.entries.push_back({2, 9, lap, static_cast<std::uint16_t>(6100 + lap)});  // lap 3 is past Bo's count
  }
  s.entries.push_back({2, 0, 1, 999});  // a last split without numbered splits
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(s).bytes());
  return doc;
}

TEST(SplitTimes, RowsLapByLapThenTheoreticalBests) {
  const TimerDocument doc = TwoDrivers();
  const SplitTimesView v = Show(doc, 1);
  EXPECT_EQ(v.columns, 8);  // driver 1's two splits size the table
  // The theoretical best is 1200 + 1500 = 2700, giving 0:27:00. The empty best Split 2 adds
  // nothing.
  EXPECT_EQ(Rows(v), (std::vector<std::string>{
                         "Lap No.|Session|Driver|Lap Times|Split 1|Split 2|Split Last|",
                         "1|1|Anna|1:00:00|0:16:00|0:30:00|0:12:00*|",
                         "1|1|Bo|1:01:01|0:09:99|||",  // Bo's last split: column 4
                         "2|1|Anna|0:59:00*|0:15:00*|0:30:00|0:12:00*|",
                         "2|1|Bo|1:01:02||||",
                         "3|1|Anna|1:00:00|0:16:00||0:12:00*|",
                         "Theo. best|1|Anna|0:27:00|0:15:00||0:12:00|",
                     }));
  // This equals the session's two drivers.
  EXPECT_EQ(v.driverSpinMaximum, 2);
}

TEST(SplitTimes, DriverWithoutNumberedSplitsShowsLastSplitInColumnFour) {
  const TimerDocument doc = TwoDrivers();
  const SplitTimesView v = Show(doc, 1, 2);
  // The header row keeps Anna's headers even though Bo's choice sizes the table to five columns.
  EXPECT_EQ(v.columns, 5);  // Bo has no numbered splits
  EXPECT_EQ(v.rows[2][4].text, "0:09:99");
  // Anna's split headers are still written; those beyond five columns are not shown.
  EXPECT_EQ(v.rows[0][4].text, "Split 1");
}

TEST(SplitTimes, LaterDriversHeadersReplaceEarlierOnes) {
  SessionPlan s;
  s.slot = 1;
  DriverInSession a{.name = "A", .lapCount = 1};
  DriverInSession b{.name = "B", .lapCount = 1};
  s.drivers = {a, b};
  // Driver 1 has split 3, giving 9 columns. Driver 2 writes its headers afterwards and puts "Split
  // Last" at column 6, where driver 1 had "Split 3".
  s.entries = {{1, 3, 1, 100}, {1, 9, 1, 500}, {2, 2, 1, 100}, {2, 9, 1, 500}};
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(s).bytes());
  const SplitTimesView v = Show(doc, 1);
  EXPECT_EQ(v.columns, 9);
  EXPECT_EQ(v.rows[0][6].text, "Split Last");
  EXPECT_EQ(v.rows[0][7].text, "Split Last");
}

TEST(SplitTimes, TyreTemperatures) {
  const TimerDocument doc = TwoDrivers();
  const SplitTimesView v = Show(doc, 1);
  ASSERT_EQ(v.tyreRows.size(), 3u);
  // The grid has a driver column, four tyre columns and a trailing empty column. Anna's 0 and
  // 10000 readings show as empty cells.
  EXPECT_EQ(v.tyreRows[0], (std::vector<std::string>{"", "Front Left", "Front Right", "Rear Left", "Rear Right", ""}));
  EXPECT_EQ(v.tyreRows[1], (std::vector<std::string>{"Anna", "23.5°C", "", "", "30.1°C", ""}));
  EXPECT_TRUE(v.tyreGridVisible);
}

TEST(SplitTimes, NoRecordedSessionShowsOneEmptyRow) {
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).bytes());
  SessionSelector selector;
  // In an image with no recorded session the range holds the selector at 0. That session gives one
  // all-empty row and a tyre grid with only its header.
  selector.setRange(SessionRange(doc.decoded(), doc.deviceModel()));
  EXPECT_EQ(selector.value(), 0);
  const SplitTimesView v = Show(doc, selector.value());
  ASSERT_EQ(v.rows.size(), 1u);
  for (const auto& cell : v.rows[0]) EXPECT_EQ(cell.text, "");
  EXPECT_EQ(v.tyreRows.size(), 1u);
  EXPECT_EQ(v.tyreRows[0][1], "Front Left");
}

TEST(SplitTimes, UnrecordedSlotInsideTheRangeHasNoLaps) {
  SessionPlan one{.slot = 1, .drivers = {{.name = "A", .lapCount = 1}}, .entries = {{1, 9, 1, 500}}};
  SessionPlan three = one;
  three.slot = 3;
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(one).session(three).bytes());
  SessionSelector selector;
  selector.setRange(SessionRange(doc.decoded(), doc.deviceModel()));
  // Slot 2 lies between the recorded slots 1 and 3 but was never recorded, so only the header row
  // appears.
  selector.setValue(2);
  EXPECT_EQ(Show(doc, selector.value()).rows.size(), 1u);
  // Values above the range are held at its top, here slot 3. That session shows the header and A's
  // lap.
  selector.setValue(7);  // kept within range
  EXPECT_EQ(selector.value(), 3);
  EXPECT_EQ(Show(doc, 3).rows.size(), 2u);
}

TEST(SplitTimes, CelvoShowsItsSingleSessionWithoutTyres) {
  SessionPlan s;
  s.drivers = {{.lapCount = 2, .best = {0, 300, 0, 0, 0, 0, 0, 0, 0, 900}}, {.lapCount = 1}};
  s.entries = {{1, 1, 1, 300}, {1, 9, 1, 900}, {1, 9, 2, 950}, {2, 9, 1, 1000}};
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Celvo).session(s).bytes());
  // No tyre headers are written and the driver choice stops at 1. The theoretical-best Split 1 is
  // driver 1's stored 300.
  const SplitTimesView v = Show(doc, 5, 1);  // the Celvo always shows session 1
  EXPECT_FALSE(v.tyreGridVisible);
  EXPECT_EQ(v.tyreRows.size(), 1u);
  EXPECT_EQ(v.tyreRows[0][1], "");
  EXPECT_EQ(v.driverSpinMaximum, 1);
  EXPECT_EQ(Rows(v), (std::vector<std::string>{
                         "Lap No.|Session|Driver|Lap Times|Split 1|Split Last|",
                         "1|1|1|0:09:00*|0:03:00*||",
                         "1|1|2|0:10:00|||",
                         "2|1|1|0:09:50|||",
                         "Theo. best|1|1|0:03:00|0:03:00||",
                     }));
}

// A block that claims 255 drivers over the four the timer records; the
// drivers have 1, 3, 5 and 7 splits, so each sizes the table differently.
TimerDocument FourDriversClaiming255() {
  // The block claims 255 drivers, but only four drivers are described.
  SessionPlan s{.slot = 1, .driverCount = 255};
  for (int d = 1; d <= 4; ++d) {
    s.drivers.push_back({.name = "D" + std::to_string(d), .lapCount = 1});
    for (int k = 1; k <= 2 * d - 1; ++k) s.entries.push_back({d, k, 1, 1000});
    s.entries.push_back({d, 9, 1, 6000});
  }
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(s).bytes());
  return doc;
}

TEST(SplitTimes, DriverSelectionStaysWithinTheFourDrivers) {
  const TimerDocument doc = FourDriversClaiming255();
  ASSERT_EQ(doc.decoded().Sessions[1].DriverCount, 255);
  struct Case {
    int driver;
    int columns;  // the split count of the driver that sizes the table, + 6
  };
  // Driver numbers are held within 1 to 4. Zero, negative values and INT_MIN select driver 1,
  // whose 1 split gives 7 columns. Five and above select driver 4, whose 7 splits give 13 columns.
  for (const auto& c : {Case{0, 7}, Case{-1, 7}, Case{1, 7}, Case{4, 13}, Case{5, 13}, Case{100, 13},
                        Case{255, 13}, Case{std::numeric_limits<int>::max(), 13},
                        Case{std::numeric_limits<int>::min(), 7}}) {
    SCOPED_TRACE(c.driver);
    const SplitTimesView v = Show(doc, 1, c.driver);
    EXPECT_EQ(v.columns, c.columns);
    EXPECT_EQ(v.driverSpinMaximum, 4);
    // There are 1 + 4 + 4 = 9 rows: the header, one lap row per driver and one theoretical-best
    // row per driver.
    EXPECT_EQ(v.rows.size(), 9u);  // header, a lap and a "Theo. best" row per driver
    for (const auto& row : v.rows) EXPECT_EQ(row.size(), static_cast<std::size_t>(v.columns));
    EXPECT_EQ(v.tyreRows.size(), 5u);  // header and four drivers
    EXPECT_EQ(v.tyreRows.at(4)[0], "D4");
  }
}

// Without a model there is no table to build, so no view is returned.
TEST(SplitTimes, NothingForAnImageWithoutModel) {
  TimerDocument doc;
  EXPECT_FALSE(ShowSplitTimes(doc.decoded(), DeviceModel::None, 1, 1).has_value());
}

}  // namespace
}  // namespace pitdesk
