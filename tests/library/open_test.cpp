#include <gtest/gtest.h>
#include <sqlite3.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "library/schema.h"
#include "library_fixtures.h"
#include "session/temp_dir.h"

namespace pitdesk::library {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

int UserVersion(const std::filesystem::path& path) {
  SqliteDatabase db(path);
  return StoredSchemaVersion(db);
}

// A library as the first version left it, with one session in it.
TEST(LibraryOpen, AFirstVersionLibraryIsBroughtUpToDate) {
  TempDir dir;
  const auto path = dir / "library.sqlite";
  {
    SqliteDatabase db(path);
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
  { SqliteDatabase(path).exec("PRAGMA user_version = " + std::to_string(CurrentSchemaVersion() + 1)); }
  const std::string before = ReadFile(path);
  try {
    Library library(path);
    FAIL() << "opened a newer library";
  } catch (const LibraryError& e) {
    EXPECT_NE(std::string(e.what()).find("newer Pitdesk"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadFile(path), before);
}

std::vector<std::filesystem::path> CopiesOf(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().starts_with(path.filename().string() + ".damaged-"))
      copies.push_back(entry.path());
  return copies;
}

// Damage is refused wherever it is met (at open, in a query or by the
// check), and one copy is kept however often the file is opened: a file
// that is not a database, one with torn pages, one with a negative version.
TEST(LibraryOpen, ADamagedLibraryIsRefusedAndCopiedOnce) {
  TempDir dir;
  const auto real = dir / "real.sqlite";
  {
    Library library(real);
    ImportBytes(library, GenerateOrvaneImage({.seed = 3}));
  }
  std::string torn = ReadFile(real);
  for (std::size_t i = 4096; i < 3 * 4096 && i < torn.size(); ++i) torn[i] = static_cast<char>(i * 7);
  { SqliteDatabase(real).exec("PRAGMA user_version = -3"); }
  const std::vector<std::string> damaged = {std::string(10000, 'x'), torn, ReadFile(real)};
  for (std::size_t n = 0; n < damaged.size(); ++n) {
    const auto path = dir / ("damaged" + std::to_string(n) + ".sqlite");
    WriteFile(path, damaged[n]);
    for (int open = 0; open < 2; ++open) {
      try {
        Library library(path, LibraryAccess::Read);
        library.list();
        library.check();
        ADD_FAILURE() << "opened damaged file " << n;
      } catch (const LibraryError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("is damaged"), std::string::npos) << message;
        const auto copies = CopiesOf(path);
        ASSERT_EQ(copies.size(), 1u) << n;
        EXPECT_EQ(ReadFile(copies[0]), damaged[n]);
        EXPECT_NE(message.find(copies[0].string()), std::string::npos) << message;
      }
    }
    EXPECT_EQ(ReadFile(path), damaged[n]);
  }
}

TEST(LibraryOpen, ReadingNeverMakesALibrary) {
  TempDir dir;
  const auto path = dir / "typo" / "library.sqlite";
  try {
    Library library(path, LibraryAccess::Read);
    FAIL() << "opened a missing library";
  } catch (const LibraryError& e) {
    EXPECT_EQ(std::string(e.what()), "No library at " + path.string() + ": import sessions to start one");
  }
  EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
  { Library library(path, LibraryAccess::Write); }
  EXPECT_TRUE(std::filesystem::exists(path));
}

// A file another program holds locked is busy, not damaged: refused with
// that said, and no copy kept. (A library of the rollback-journal days,
// held in an exclusive transaction, which also keeps out readers.)
TEST(LibraryOpen, ALockedLibraryIsBusyNotDamaged) {
  TempDir dir;
  const auto path = dir / "library.sqlite";
  {
    SqliteDatabase db(path);
    Migrate(db, CurrentSchemaVersion());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO sessions (model, serial, slot, day_number, time_of_day,"
                                " track, block, content_hash, source, imported_at) VALUES (1, 1, 1, 0, 0, '', x'00',"
                                " 'h', 'a', 'b')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  try {
    Library library(path, LibraryAccess::Read);
    library.list();
    ADD_FAILURE() << "read a locked library";
  } catch (const LibraryError& e) {
    EXPECT_NE(std::string(e.what()).find("is busy"), std::string::npos) << e.what();
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(CopiesOf(path).empty());
  Library library(path, LibraryAccess::Read);
  EXPECT_EQ(library.sessionCount(), 0);
}

// What `work` returns when run by an account that may not write the
// library's folder: a forked child as "nobody" when the tests run as root
// (who writes anything), else the folder and file made read-only.
int AsReader(const std::filesystem::path& folder, const std::function<int()>& work) {
  namespace fs = std::filesystem;
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  for (const auto& entry : fs::directory_iterator(folder))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (::geteuid() != 0) return work();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(99);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// A read-only library is listed as it is; one that needs bringing up to
// date says so, and that it is read-only.
TEST(LibraryOpen, AReadOnlyLibraryIsReadOrSaysItNeedsAnUpdate) {
  for (const int version : {CurrentSchemaVersion(), 1}) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const auto folder = dir / "library";
    const auto path = folder / "library.sqlite";
    if (version == CurrentSchemaVersion()) {
      Library library(path);
      ImportBytes(library, GenerateOrvaneImage({.seed = 3}));
    } else {
      std::filesystem::create_directory(folder);
      SqliteDatabase db(path);
      Migrate(db, version);
    }
    const std::string before = ReadFile(path);
    const int rc = AsReader(folder, [&] {
      try {
        Library library(path, LibraryAccess::Read);
        return library.list().size() == 20 ? 0 : 1;
      } catch (const LibraryError& e) {
        const std::string message = e.what();
        return message.find("read-only") != std::string::npos && message.find("older Pitdesk") != std::string::npos
                   ? 2
                   : 3;
      }
    });
    EXPECT_EQ(rc, version == CurrentSchemaVersion() ? 0 : 2) << version;
    EXPECT_EQ(ReadFile(path), before);
  }
}

// A library of version 6 found its records in two driver indexes; brought
// up to date, it holds the same records as imports now keep them.
TEST(LibraryOpen, AnOlderLibraryKeepsItsRecords) {
  TempDir dir;
  const auto path = dir / "library.sqlite";
  LibraryRecords kept;
  {
    Library library(path);
    for (std::uint32_t seed = 1; seed <= 4; ++seed)
      ImportBytes(library, GenerateOrvaneImage({.seed = seed}), "s" + std::to_string(seed) + ".orv");
    kept = library.records();
    ASSERT_FALSE(kept.drivers.empty());
    ASSERT_FALSE(kept.tracks.empty());
    ASSERT_FALSE(kept.theoretical.empty());
  }
  {
    SqliteDatabase db(path);  // as version 6 left it
    db.exec("DROP TABLE records;"
            "CREATE INDEX drivers_by_name_best_and_played ON drivers (name, best, played, session_id, best_lap, driver);"
            "CREATE INDEX drivers_by_track_best_and_played ON drivers (track, best, played, session_id, best_lap, driver)");
    db.setVersion(6);
  }
  Library library(path);
  EXPECT_EQ(library.records(), kept);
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
