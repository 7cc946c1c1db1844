// The import rule the desktop program and pitdesk-cli share: whole images
// only, every session once, and a file that is not a session file ends a
// batch of files with nothing of it stored (on a server: the files before
// it, each whole).
#include <gtest/gtest.h>

#include "engine_fixtures.h"
#include "library/import_policy.h"
#include "library_fixtures.h"
#include "session/atomic_file.h"
#include "session/builder/image_builder.h"
#include "session/temp_dir.h"

namespace pitdesk::library {
namespace {

using testing_support::TempDir;

class ImportPolicy : public ::testing::TestWithParam<Engine> {};

TEST_P(ImportPolicy, AFileThatIsNoSessionFileEndsTheBatch) {
  TestLibrary test(GetParam());
  if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
  TempDir dir;
  const std::filesystem::path one = dir / "one.orv", two = dir / "two.orv", bad = dir / "bad.orv";
  WriteFileAtomically(one, GenerateOrvaneImage({.seed = 1, .sessions = 2}));
  WriteFileAtomically(two, GenerateOrvaneImage({.seed = 2, .sessions = 3}));
  WriteFileAtomically(bad, "not a session file");
  {
    FileImport import(*test);
    EXPECT_EQ(import.add(one).status, LoadStatus::Loaded);
    EXPECT_EQ(import.add(two).status, LoadStatus::Loaded);
    const LoadResult refused = import.add(bad);
    EXPECT_EQ(refused.status, LoadStatus::WrongSize);
    EXPECT_EQ(LoadRefusal(refused).translated(), "not a timer's session file");
    EXPECT_EQ(import.files(), 2);
    const std::string notStored = import.notStored(bad.string(), 4).translated();
    if (GetParam() == Engine::SQLite)
      EXPECT_EQ(notStored, "nothing was imported");
    else
      EXPECT_EQ(notStored, "the first 2 of 4 files were stored, each whole; " + bad.string() +
                               " and the files after it were not");
  }  // dropped uncommitted
  EXPECT_EQ(test->sessionCount(), GetParam() == Engine::SQLite ? 0 : 5);

  const LoadResult missing = FileImport(*test).add(dir / "missing.orv");
  EXPECT_EQ(missing.status, LoadStatus::FileError);
  EXPECT_TRUE(LoadRefusal(missing).translated().starts_with("cannot be read: ")) << LoadRefusal(missing).translated();
}

TEST_P(ImportPolicy, ABatchCountsWhatItAddedAndWhatWasThere) {
  TestLibrary test(GetParam());
  if (!test.available()) GTEST_SKIP() << "no PostgreSQL server for the tests";
  TempDir dir;
  const std::filesystem::path file = dir / "season.orv";
  WriteFileAtomically(file, GenerateOrvaneImage({.seed = 4, .sessions = 3}));
  FileImport import(*test);
  import.add(file);
  import.add(file);
  import.commit();
  EXPECT_EQ(import.files(), 2);
  EXPECT_EQ(import.counts().added, 3);
  EXPECT_EQ(import.counts().alreadyThere, 3);
  EXPECT_EQ(test->sessionCount(), 3);
}

TEST(ImportPolicy, OnlyWholeImagesAreImported) {
  EXPECT_FALSE(Importable(ImageOrigin::PartlyReceived));
  EXPECT_FALSE(ImportSourceFor(ImageOrigin::PartlyReceived, "received-partial.orv", "2024-05-01T10:00:00Z"));
  const auto received = ImportSourceFor(ImageOrigin::Received, {}, "2024-05-01T10:00:00Z");
  ASSERT_TRUE(received);
  EXPECT_EQ(received->file, "");
  EXPECT_EQ(received->receivedAt, "2024-05-01T10:00:00Z");
  const auto file = ImportSourceFor(ImageOrigin::File, "season.orv", {});
  ASSERT_TRUE(file);
  EXPECT_EQ(file->file, std::filesystem::absolute("season.orv").string());
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportPolicy, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), EngineName);

}  // namespace
}  // namespace pitdesk::library
