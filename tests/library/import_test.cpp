/*
 * Tests importing into a library on each engine. The same sessions are stored once, while a change
 * in laps or timer makes a new session. Stored laps read back equal to the decoded ones, and names
 * holding bulk-copy separator characters survive unchanged. An uncommitted Batch leaves nothing,
 * and a failed import does not spoil the next one. Most tests import through ImportBytes; others
 * load a TimerDocument and call Library::import with an explicit ImportSource.
 */
#include <gtest/gtest.h>

#include <optional>

#include "analysis/laps_csv.h"
#include "engine_fixtures.h"
#include "library_fixtures.h"
#include "session/builder/image_builder.h"
#include "session/document.h"
#include "session/temp_dir.h"

namespace pitdesk::library {
namespace {

using analysis::SessionOf;
using testing_support::TempDir;

// Each test makes its own library of the engine.
class LibraryImport : public ::testing::TestWithParam<Engine> {};

TEST_P(LibraryImport, ImportingTwiceStoresOnce) {
  TestLibrary test(GetParam());
  if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
  Library& library = *test;
  const std::string image = GenerateOrvaneImage({.seed = 3});
  // The seed-3 generated image holds 20 sessions, all new to an empty library.
  const ImportCounts first = ImportBytes(library, image);
  EXPECT_EQ(first.added, 20);
  EXPECT_EQ(first.alreadyThere, 0);
  // The second import is under another file name, yet all 20 are found already there: the file
  // name plays no part in whether a session is new.
  const ImportCounts again = ImportBytes(library, image, "copy.orv");
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.alreadyThere, 20);
  EXPECT_EQ(library.sessionCount(), 20);
}

TEST_P(LibraryImport, ASessionWithOtherLapsAtTheSameStartIsANewOne) {
  TestLibrary test(GetParam());
  if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
  Library& library = *test;
  // One session in slot 1 at Ring: Anna with laps 6100, 6050 and `lastLap`, dated 2024-05-01 at
  // the default 10:00.
  const auto plan = [](std::uint16_t lastLap) {
    return On(SessionOf(1, "Ring", {"Anna"}, {{6100, 6050, lastLap}}), 2024, 5, 1);
  };
  ImportBytes(library, OrvaneImage(7, {plan(6200)}));
  // Same timer and start, only the last lap differs (6210 against 6200), and it counts as one
  // added session.
  const ImportCounts changed = ImportBytes(library, OrvaneImage(7, {plan(6210)}));
  EXPECT_EQ(changed.added, 1);
  // Timer 8 with laps identical to the first import is also new, so the library ends with 3: the
  // original, the changed one and the other timer's.
  const ImportCounts otherTimer = ImportBytes(library, OrvaneImage(8, {plan(6200)}));
  EXPECT_EQ(otherTimer.added, 1);
  EXPECT_EQ(library.sessionCount(), 3);
}

// The stored laps read back as decoding gave them: the library's CSV of one
// imported image is the image's own CSV (ids follow the slots here).
TEST_P(LibraryImport, StoredLapsReadBackExactly) {
  TestLibrary test(GetParam());
  if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
  Library& library = *test;
  TimerDocument doc;
  ASSERT_EQ(doc.loadBytes(GenerateOrvaneImage({.seed = 5})).status, LoadStatus::Loaded);
  library.import(doc.image(), doc.decoded(), ImportSource::Received("2024-05-01T10:00:00Z"));
  const analysis::LapsCsvText fromImage = analysis::LapsCsv(doc.decoded());
  const analysis::LapsCsvText fromLibrary = library.lapsCsv();
  EXPECT_EQ(fromLibrary.laps, fromImage.laps);
  EXPECT_EQ(fromLibrary.text, fromImage.text);

  TimerDocument celvo;
  ASSERT_EQ(celvo.loadBytes(GenerateCelvoImage({.seed = 2})).status, LoadStatus::Loaded);
  library.import(celvo.image(), celvo.decoded(), ImportSource::File("celvo.orv"));
  // Id 21 is taken as the Celvo image's slot 1, the next id after the 20 Orvane sessions, so it is
  // compared with LapSeries of slot 1.
  const auto series = library.series(21);
  ASSERT_TRUE(series);
  const analysis::SessionSeries expected = analysis::LapSeries(celvo.decoded(), 1);
  ASSERT_EQ(series->drivers.size(), expected.drivers.size());
  for (std::size_t d = 0; d < expected.drivers.size(); ++d) {
    EXPECT_EQ(series->drivers[d].name, expected.drivers[d].name);
    ASSERT_EQ(series->drivers[d].laps.size(), expected.drivers[d].laps.size());
    for (std::size_t i = 0; i < expected.drivers[d].laps.size(); ++i) {
      EXPECT_EQ(series->drivers[d].laps[i].time, expected.drivers[d].laps[i].time);
      EXPECT_EQ(series->drivers[d].laps[i].splits, expected.drivers[d].laps[i].splits);
      EXPECT_EQ(series->drivers[d].laps[i].speed, expected.drivers[d].laps[i].speed);
    }
  }
}

// Names and tracks holding the characters that separate or mark values in
// a server's bulk copy (tab, newline, return, backslash, "\N" for none)
// are stored as they are.
TEST_P(LibraryImport, NamesWithSeparatorsAreStoredAsTheyAre) {
  TestLibrary test(GetParam());
  if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
  Library& library = *test;
  // Each driver name holds one separator: a tab, a backslash before N, a carriage return or a
  // newline. The track is backslash-N itself, each driver getting one lap.
  const std::vector<std::string> names = {"Tab\tX", "Back\\N", "CR\rY", "L\nF"};
  ImportBytes(library, OrvaneImage(7, {On(SessionOf(1, "\\N", names, {{6100}, {6200}, {6300}, {6400}}), 2024, 5, 1)}));
  const auto series = library.series(library.list().at(0).id);
  ASSERT_TRUE(series);
  EXPECT_EQ(series->track, "\\N");
  ASSERT_EQ(series->drivers.size(), names.size());
  for (std::size_t d = 0; d < names.size(); ++d) EXPECT_EQ(series->drivers[d].name, names[d]);
  // Filtering by these exact values finds the one session, so filters compare the stored text as
  // given.
  EXPECT_EQ(library.list({.track = "\\N", .driver = "Back\\N"}).size(), 1u);
}

TEST(LibraryFileBatch, ABatchNotCommittedLeavesNothing) {
  TempDir dir;
  Library library(dir / "library.sqlite");
  TimerDocument doc;
  ASSERT_EQ(doc.loadBytes(GenerateOrvaneImage({.seed = 3})).status, LoadStatus::Loaded);
  {
    // The batch reports 20 added, but it is destroyed without a commit.
    Library::Batch batch(library);
    EXPECT_EQ(batch.import(doc.image(), doc.decoded(), ImportSource::File("a.orv")).added, 20);
  }
  EXPECT_EQ(library.sessionCount(), 0);
}

// The import keeps its statements from image to image: one that failed
// halfway (its laps refused here) leaves nothing behind, and the next import
// through the same library stores every session whole.
TEST(LibraryFileBatch, AnImportAfterOneThatFailedHalfwayIsWhole) {
  TempDir dir;
  const auto path = dir / "library.sqlite";
  Library library(path);
  ImportBytes(library, GenerateOrvaneImage({.seed = 2}));
  const std::string image = GenerateOrvaneImage({.seed = 3});
  // A second connection to the same file adds a trigger that aborts every insert into laps while
  // `refuse` holds a row.
  SqliteDatabase other(path);
  other.exec("CREATE TABLE refuse (x); INSERT INTO refuse VALUES (1);"
             "CREATE TRIGGER refuse_laps BEFORE INSERT ON laps WHEN EXISTS (SELECT 1 FROM refuse)"
             " BEGIN SELECT RAISE(ABORT, 'laps refused'); END");
  // The failed import leaves the count at the seed-2 image's 20, so session rows written before
  // the laps failed are undone too.
  EXPECT_THROW(ImportBytes(library, image), LibraryError);
  EXPECT_EQ(library.sessionCount(), 20);
  // Emptying `refuse` disarms the trigger, and the very same image then imports all 20.
  other.exec("DELETE FROM refuse");
  EXPECT_EQ(ImportBytes(library, image).added, 20);
  EXPECT_EQ(library.sessionCount(), 40);
  TimerDocument doc;
  ASSERT_EQ(doc.loadBytes(image).status, LoadStatus::Loaded);
  std::size_t stored = 0, decoded = 0;
  // Only sessions of the seed-3 image's timer are listed, and each one's stored laps are counted
  // against the decoded laps of its slot.
  for (const SessionRow& row : library.list({.serial = TimerSerial(doc.image(), DeviceModel::Orvane)})) {
    const std::optional<analysis::SessionSeries> series = library.series(row.id);  // kept alive for the loop
    ASSERT_TRUE(series);
    for (const analysis::DriverSeries& d : series->drivers) stored += d.laps.size();
    for (const analysis::DriverSeries& d : analysis::LapSeries(doc.decoded(), row.slot).drivers)
      decoded += d.laps.size();
  }
  // Guards against both counts being 0, which would pass the equality trivially.
  EXPECT_GT(decoded, 0u);
  EXPECT_EQ(stored, decoded);
}

INSTANTIATE_TEST_SUITE_P(Engines, LibraryImport, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), EngineName);

}  // namespace
}  // namespace pitdesk::library
