/*
 * Checks that a session stored in the library can be turned back into a device image of its own,
 * on both database engines. Each generated image is loaded into a TimerDocument, imported, and
 * listed. Each listed row's sessionImage is then loaded again. The rebuilt document must carry the
 * same model and serial and record only that row's slot, and it must yield the same lap series and
 * session values as the original slot. Two further tests cover failure: an id the library lacks
 * gives no image, and a stored block cut to one byte raises a LibraryError naming the session.
 */
#include <gtest/gtest.h>

#include "analysis/session_clock.h"
#include "engine_fixtures.h"
#include "library_fixtures.h"
#include "session/builder/image_builder.h"
#include "session/document.h"
#include "session/layout.h"
#include "session/temp_dir.h"

namespace pitdesk::library {
namespace {

using testing_support::TempDir;

// Compares field by field rather than whole structs, so a failure names the driver, through
// SCOPED_TRACE, and the lap that differ.
void ExpectSameSeries(const analysis::SessionSeries& rebuilt, const analysis::SessionSeries& original) {
  EXPECT_EQ(rebuilt.model, original.model);
  EXPECT_EQ(rebuilt.track, original.track);
  // Asserted rather than expected: on a size mismatch the indexed loop below would read past the
  // shorter vector.
  ASSERT_EQ(rebuilt.drivers.size(), original.drivers.size());
  for (std::size_t i = 0; i < original.drivers.size(); ++i) {
    const analysis::DriverSeries& r = rebuilt.drivers[i];
    const analysis::DriverSeries& o = original.drivers[i];
    SCOPED_TRACE("driver " + std::to_string(o.driver));
    EXPECT_EQ(r.driver, o.driver);
    EXPECT_EQ(r.name, o.name);
    EXPECT_EQ(r.splitCount, o.splitCount);
    EXPECT_EQ(r.theoreticalBest, o.theoreticalBest);
    EXPECT_EQ(r.bestSplits, o.bestSplits);
    // Asserted for the same reason: the lap loop indexes rebuilt's laps by the original's count.
    ASSERT_EQ(r.laps.size(), o.laps.size());
    for (std::size_t l = 0; l < o.laps.size(); ++l) {
      EXPECT_EQ(r.laps[l].lap, o.laps[l].lap);
      EXPECT_EQ(r.laps[l].time, o.laps[l].time);
      EXPECT_EQ(r.laps[l].splits, o.laps[l].splits);
      EXPECT_EQ(r.laps[l].speed, o.laps[l].speed);
      EXPECT_EQ(r.laps[l].outOrIn, o.laps[l].outOrIn);
    }
  }
}

// What the block holds beyond the laps: the bests as stored, the
// temperatures, the start.
void ExpectSameSessionValues(const SESSIONREC& rebuilt, const SESSIONREC& original, DeviceModel model) {
  // Date and clock are compared as the text formatted for the original's model, so both blocks
  // must give the same start as read.
  EXPECT_EQ(analysis::SessionDateText(rebuilt, model), analysis::SessionDateText(original, model));
  EXPECT_EQ(analysis::SessionClockText(rebuilt, model), analysis::SessionClockText(original, model));
  EXPECT_EQ(rebuilt.EnvTemp, original.EnvTemp);
  EXPECT_EQ(rebuilt.TrackTemp, original.TrackTemp);
  EXPECT_EQ(rebuilt.TrackLength, original.TrackLength);
  EXPECT_EQ(rebuilt.TyreTemp, original.TyreTemp);
  EXPECT_EQ(rebuilt.BestTime, original.BestTime);
  EXPECT_EQ(rebuilt.BestLapNo, original.BestLapNo);
  EXPECT_EQ(rebuilt.LapCount, original.LapCount);
  EXPECT_EQ(rebuilt.DriverOrder, original.DriverOrder);
}

// The serial sits at a different offset and byte order per model: big-endian at the Celvo layout's
// kSerial, little-endian at the Orvane one's. A rebuilt image must carry it unchanged.
int SerialOf(const TimerDocument& doc) {
  return doc.imageModel() == DeviceModel::Celvo ? ReadWordBE(doc.image(), layout::celvo::kSerial)
                                                : ReadWordLE(doc.image(), layout::orvane::kSerial);
}

// A driver with splits 1 and 2 on the laps shown and a split 3 only on a
// lap past the lap count: the split count (and so the "Theo. best") comes
// from an entry no shown lap has.
std::string SplitOnlyOnAHiddenLap() {
  // One driver, Anna, in slot 4 with the two lap times 6100 and 6050. SetBests then stores the
  // bests 0, 2000, 2100 and 1900, and the last of these matches the kind 3 entry below.
  SessionPlan plan = analysis::SessionOf(4, "Ring", {"Anna"}, {{6100, 6050}});
  analysis::SetBests(plan.drivers[0], {0, 2000, 2100, 1900});
  // Kinds 1 and 2 on laps 1 and 2, each 2000, so both shown laps carry two splits.
  for (int lap : {1, 2})
    for (int kind : {1, 2}) plan.entries.push_back({.driver = 1, .kind = kind, .lap = lap, .time = 2000});
  // Lap 3 lies past the two lap times given, so only this entry brings a kind 3 into the session.
  plan.entries.push_back({.driver = 1, .kind = 3, .lap = 3, .time = 1900});
  // Wrapped as the only session of an Orvane image with serial 31.
  return OrvaneImage(31, {On(plan, 2024, 8, 2)});
}

// Every session of each image, imported, made into an image again and
// decoded, reads as the original's slot does.
// The blocks read back byte for byte from both engines.
class LibrarySessionImages : public ::testing::TestWithParam<Engine> {};

// Runs once per engine. Each image gets a fresh TestLibrary, so rows of an earlier image never mix
// into this one's list.
TEST_P(LibrarySessionImages, RebuiltSessionsDecodeAsTheOriginals) {
  if (!TestLibrary(GetParam()).available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
  // Seeded generators make each image the same on every run. The full-lap-area variants fill the
  // lap area, and the last case takes its split count from a hidden lap.
  const std::vector<std::pair<std::string, std::string>> images = {
      {"orvane", GenerateOrvaneImage({.seed = 11})},
      {"orvane full lap area", GenerateOrvaneImage({.seed = 12, .sessions = 3, .fillLapArea = true})},
      {"celvo", GenerateCelvoImage({.seed = 13})},
      {"celvo full lap area", GenerateCelvoImage({.seed = 14, .fillLapArea = true})},
      {"split only on a hidden lap", SplitOnlyOnAHiddenLap()},
  };
  for (const auto& [name, bytes] : images) {
    SCOPED_TRACE(name);
    TestLibrary test(GetParam());
    Library& library = *test;
    TimerDocument original;
    ASSERT_EQ(original.loadBytes(bytes).status, LoadStatus::Loaded);
    // The name only labels the import source, and the .orv suffix is given to Celvo cases too.
    library.import(original.image(), original.decoded(), ImportSource::File(name + ".orv"));
    const std::vector<SessionRow> rows = library.list();
    ASSERT_FALSE(rows.empty());
    for (const SessionRow& row : rows) {
      SCOPED_TRACE("slot " + std::to_string(row.slot));
      // Asserted: a listed row must yield an image, or the loading below has nothing to work on.
      const std::optional<std::string> image = library.sessionImage(row.id);
      ASSERT_TRUE(image);
      TimerDocument rebuilt;
      ASSERT_EQ(rebuilt.loadBytes(*image).status, LoadStatus::Loaded);
      EXPECT_EQ(rebuilt.imageModel(), original.imageModel());
      EXPECT_EQ(SerialOf(rebuilt), SerialOf(original));
      // The rebuilt image holds only this session, in the same slot number as the original. That
      // is why Sessions and LapSeries are indexed by row.slot on both sides.
      EXPECT_EQ(RecordedSlots(rebuilt.decoded()), std::vector<int>{row.slot});
      ExpectSameSeries(analysis::LapSeries(rebuilt.decoded(), row.slot),
                       analysis::LapSeries(original.decoded(), row.slot));
      // The original's model is passed for both sides; it equals the rebuilt's, as checked above.
      ExpectSameSessionValues(rebuilt.decoded().Sessions[row.slot], original.decoded().Sessions[row.slot],
                              original.imageModel());
    }
  }
}

TEST(LibrarySessionImage, AnUnknownIdHasNone) {
  TempDir dir;
  Library library(dir / "library.sqlite");
  // Two sessions are imported, so the ids in use are small.
  ImportBytes(library, GenerateOrvaneImage({.seed = 3, .sessions = 2}));
  // Id 99 matches no session, so sessionImage gives an empty optional rather than throwing.
  EXPECT_FALSE(library.sessionImage(99));
}

TEST(LibrarySessionImage, ABlockOfTheWrongSizeIsRefusedWithAReason) {
  TempDir dir;
  const auto path = dir / "library.sqlite";
  {
    // This first Library closes at the end of its scope, before the database is changed under it;
    // a second one reopens the file afterwards.
    Library library(path);
    ImportBytes(library, GenerateOrvaneImage({.seed = 3, .sessions = 1}));
  }
  // Every stored block is cut to a single byte, a size no session block has.
  SqliteDatabase(path).exec("UPDATE sessions SET block = x'00'");
  Library library(path);
  try {
    library.sessionImage(1);
    // Reached only if sessionImage returns instead of throwing.
    FAIL() << "made an image of a damaged session";
  } catch (const LibraryError& e) {
    // The message names the session by its id, so the damaged one can be found.
    EXPECT_NE(std::string(e.what()).find("Session 1 of the library"), std::string::npos) << e.what();
  }
}

// Each engine gets its own instance, suffixed by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, LibrarySessionImages, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         EngineName);

}  // namespace
}  // namespace pitdesk::library
