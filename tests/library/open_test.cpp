#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

#include "library/schema.h"
#include "library_fixtures.h"
#include "session/temp_dir.h"

namespace pitdesk::library {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

int UserVersion(const std::filesystem::path& path) {
  Database db(path);
  return StoredSchemaVersion(db);
}

// A library as the first version left it, with one session in it.
TEST(LibraryOpen, AFirstVersionLibraryIsBroughtUpToDate) {
  TempDir dir;
  const auto path = dir / "library.sqlite";
  {
    Database db(path);
    Migrate(db, 1);
    db.exec(
        "INSERT INTO sessions (model, serial, slot, day_number, time_of_day, date, time, track, block, content_hash,"
        " source, imported_at) VALUES (1, 42, 3, 0, 0, '2023-04-05', '11:00:00', 'Ring', x'00', 'h', 'old.orv',"
        " '2023-04-05T12:00:00Z');"
        "INSERT INTO drivers (session_id, driver, name, split_count, laps, best) VALUES (1, 1, 'Anna', 0, 4, 6200)");
  }
  ASSERT_EQ(UserVersion(path), 1);
  {
    Library library(path);
    const auto rows = library.list({.driver = "Anna"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].serial, 42);
    EXPECT_EQ(rows[0].best, 6200);
    EXPECT_EQ(ImportBytes(library, GenerateOrvaneImage({.seed = 3})).added, 20);
  }
  EXPECT_EQ(UserVersion(path), CurrentSchemaVersion());
}

TEST(LibraryOpen, ANewerLibraryIsRefusedUntouched) {
  TempDir dir;
  const auto path = dir / "library.sqlite";
  { Library library(path); }
  { Database(path).exec("PRAGMA user_version = " + std::to_string(CurrentSchemaVersion() + 1)); }
  const std::string before = ReadFile(path);
  try {
    Library library(path);
    FAIL() << "opened a newer library";
  } catch (const LibraryError& e) {
    EXPECT_NE(std::string(e.what()).find("newer Pitdesk"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadFile(path), before);
}

TEST(LibraryOpen, ADamagedLibraryIsRefusedAndCopied) {
  TempDir dir;
  const auto real = dir / "real.sqlite";
  {
    Library library(real);
    ImportBytes(library, GenerateOrvaneImage({.seed = 3}));
  }
  std::string torn = ReadFile(real);
  for (std::size_t i = 4096; i < 3 * 4096 && i < torn.size(); ++i) torn[i] = static_cast<char>(i * 7);
  const std::vector<std::string> damaged = {std::string(10000, 'x'), torn};
  for (std::size_t n = 0; n < damaged.size(); ++n) {
    const auto path = dir / ("damaged" + std::to_string(n) + ".sqlite");
    WriteFile(path, damaged[n]);
    try {
      Library library(path);
      ADD_FAILURE() << "opened damaged file " << n;
    } catch (const LibraryError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("is damaged"), std::string::npos) << message;
      std::vector<std::filesystem::path> copies;
      for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with(path.filename().string() + ".damaged-"))
          copies.push_back(entry.path());
      ASSERT_EQ(copies.size(), 1u) << n;
      EXPECT_EQ(ReadFile(copies[0]), damaged[n]);
      EXPECT_NE(message.find(copies[0].string()), std::string::npos) << message;
    }
    EXPECT_EQ(ReadFile(path), damaged[n]);
  }
}

TEST(LibraryOpen, DefaultPathFollowsXdgDataHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string saved = savedXdg ? savedXdg : "";
  ::setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(DefaultLibraryPath(), "/data/Trenvik/Pitdesk/library.sqlite");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultLibraryPath(), std::filesystem::path(std::getenv("HOME")) / ".local/share/Trenvik/Pitdesk/library.sqlite");
  if (savedXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace pitdesk::library
