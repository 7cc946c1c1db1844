// Rules of the exports that do not need a reader: file names, grid
// numbers, which drivers a sheet lists, and that every export replaces the
// workbook's sheets.
#include <gtest/gtest.h>

#include "export/export_file_name.h"
#include "export/grid_numbers.h"
#include "export/name_list_workbook.h"
#include "export/times_workbook.h"
#include "session/builder/image_builder.h"
#include "session/document.h"

namespace pitdesk::exporting {
namespace {

TEST(ExportRules, FileNameDropsTheExtensionOfTheLastComponent) {
  struct Case {
    const char* session;
    const char* proposed;
  } cases[] = {
      {"/races/monza.orv", "/races/monza_Times.xls"},
      {"default.orv", "default_Times.xls"},
      {"/races/received", "/races/received_Times.xls"},
      {"/races.2024/received", "/races.2024/received_Times.xls"},
      {"/races/monza.final.orv", "/races/monza.final_Times.xls"},
  };
  // Only the extension of the last component goes. A dot in a folder name stays, a name without an
  // extension gets the suffix appended, and of monza.final.orv only .orv is dropped.
  for (const Case& c : cases) EXPECT_EQ(ExportFileName(c.session, kTimesSuffix), c.proposed);
  EXPECT_EQ(ExportFileName("/r/monza.orv", kDriversSuffix), "/r/monza_Drivers.xls");
  EXPECT_EQ(ExportFileName("/r/monza.orv", kTracksSuffix), "/r/monza_Tracks.xls");
}

TEST(ExportRules, GridNumbersGiveZeroWhenTheyDoNotConvert) {
  struct DecimalCase {
    const char* text;
    double value;
  } decimals[] = {{"123.4", 123.4}, {"1500", 1500}, {"", 0}, {"12,5", 12.5}, {" 7.25 ", 7.25},
                  {"abc", 0},       {"1.2.3", 0},   {"5 km", 0}, {"-0.5", -0.5}, {"+2", 2}, {"inf", 0}};
  // A comma counts as a decimal point, and surrounding spaces and a sign are accepted. Trailing
  // text, a second point or "inf" give 0.
  for (const auto& c : decimals) EXPECT_DOUBLE_EQ(DecimalOrZero(c.text), c.value) << c.text;
  struct IntegerCase {
    const char* text;
    std::int32_t value;
  } integers[] = {{"1250", 1250}, {"12.5", 0}, {"", 0}, {" 42", 42}, {"-3", -3},
                  {"99999999999", 0}, {"0x10", 0}, {"+7", 7}};
  // A fraction, a hex prefix or a value beyond int32 (99999999999) gives 0. A leading space and a
  // plus sign are accepted.
  for (const auto& c : integers) EXPECT_EQ(IntegerOrZero(c.text), c.value) << c.text;
}

TEST(ExportRules, CelvoSheetsListTheDriversWhoDrove) {
  SESSIONREC r;
  // LapCount is indexed by driver number, so drivers 2 and 4 have laps here.
  r.LapCount = {0, 0, 3, 0, 5};
  r.DriverCount = 2;
  // For a Celvo the drivers with laps are listed, and DriverCount 2 plays no part.
  EXPECT_EQ(ExportedDrivers(r, DeviceModel::Celvo), (std::vector<int>{2, 4}));
  r.DriverCount = 6;
  // For an Orvane the first DriverCount drivers are listed, capped at four: 6 gives 1 to 4, and 0
  // gives none.
  EXPECT_EQ(ExportedDrivers(r, DeviceModel::Orvane), (std::vector<int>{1, 2, 3, 4}));
  r.DriverCount = 0;
  EXPECT_TRUE(ExportedDrivers(r, DeviceModel::Orvane).empty());
}

// A Celvo plugged in while an Orvane file is shown changes the document's
// model, not the sessions': the Orvane driver without laps stays listed.
TEST(ExportRules, SheetsFollowTheModelOfTheImageTheSessionsCameFrom) {
  SessionPlan s;
  s.drivers.resize(2);
  s.drivers[0].name = "Idle";
  s.drivers[1].name = "Busy";
  s.drivers[1].lapCount = 1;
  // The fields are driver, kind, lap, time and speed, as in the fixtures' Lap helper: driver 2,
  // kind 9, lap 1, time 5000.
  s.entries = {{2, 9, 1, 5000, 0}};
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(s).bytes());
  doc.setDeviceModel(DeviceModel::Celvo);
  xls::Workbook book;
  // The return value counts the sheets written, one per recorded session.
  ASSERT_EQ(FillTimesWorkbook(book, doc.decoded()), 1);
  const xls::Cell* firstDriver = book.sheet(0).cell(0, 4);  // A5
  ASSERT_NE(firstDriver, nullptr);
  EXPECT_EQ(firstDriver->text, "Idle");
  EXPECT_NE(book.sheet(0).cell(3, 16), nullptr) << "the Orvane's speed 0.00 in D17";
}

TEST(ExportRules, EveryExportReplacesTheWorkbooksSheets) {
  GeneratorOptions options;
  options.sessions = 5;
  TimerDocument doc;
  doc.loadBytes(GenerateOrvaneImage(options));
  xls::Workbook book;
  // Five sessions give five sheets, named "Session N" in slot order.
  EXPECT_EQ(FillTimesWorkbook(book, doc.decoded()), 5);
  EXPECT_EQ(book.sheet(4).name(), "Session 5");
  // A name-list export into the same book drops every Times sheet and leaves a single "Sheet1".
  FillNameListWorkbook(book, EntriesOf(doc.decoded().driverGrid), NameList::Drivers);
  ASSERT_EQ(book.sheetCount(), 1);
  EXPECT_EQ(book.sheet(0).name(), "Sheet1");
  options.sessions = 2;
  doc.loadBytes(GenerateOrvaneImage(options));
  // A smaller image afterwards gives 2, not 2 added to what the book held before.
  EXPECT_EQ(FillTimesWorkbook(book, doc.decoded()), 2);
}

TEST(ExportRules, NothingRecordedWritesNothing) {
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).bytes());
  const auto path = std::filesystem::temp_directory_path() / "pitdesk_nothing_Times.xls";
  // The file is removed first, so one left from an earlier run cannot pass the exists check.
  std::filesystem::remove(path);
  // An image with no sessions returns 0 and creates no file at all.
  EXPECT_EQ(ExportTimes(doc.decoded(), path), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace pitdesk::exporting
