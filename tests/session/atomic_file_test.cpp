// The one way files reach the disk: through links, keeping modes, refusing
// write-protected files, and never costing the user the file they had.
#include "session/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_dir.h"

namespace pitdesk {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Keeps the permission, setuid, setgid and sticky bits. If stat fails, st stays zeroed and the
// file reads as mode 0.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

// Only the files the test made itself: no temporary file may be left.
std::size_t EntriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

// Gives the FileWriteError message, or an empty string when the write succeeds. Other exceptions
// pass through to the test.
std::string WhatFails(const fs::path& p, std::string_view bytes) {
  try {
    WriteFileAtomically(p, bytes);
  } catch (const FileWriteError& e) {
    return e.what();
  }
  return "";
}

TEST(AtomicFile, ReplacesTheContentAndKeepsTheMode) {
  TempDir dir;
  WriteFile(dir / "a.orv", "old");
  ::chmod((dir / "a.orv").c_str(), 0640);
  WriteFileAtomically(dir / "a.orv", "new contents");
  EXPECT_EQ(ReadFile(dir / "a.orv"), "new contents");
  // The replacement takes over the old file's 0640, not a mode derived from the umask.
  EXPECT_EQ(ModeOf(dir / "a.orv"), 0640u);
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(AtomicFile, NewFilesTakeTheUmaskWithoutTheProcessChangingIt) {
  TempDir dir;
  // Sets the mask to 027 and keeps the old one. Restoring it below also returns the mask the write
  // left in place.
  const mode_t old = ::umask(027);
  WriteFileAtomically(dir / "new.orv", "x");
  EXPECT_EQ(::umask(old), 027u);  // untouched by the write
  EXPECT_EQ(ModeOf(dir / "new.orv"), 0640u);
}

TEST(AtomicFile, WritesThroughSymbolicLinksToTheRealFile) {
  TempDir dir;
  fs::create_directory(dir / "real");
  WriteFile(dir / "real" / "data.orv", "old");
  ::chmod((dir / "real" / "data.orv").c_str(), 0600);
  fs::create_symlink("real/data.orv", dir / "relative.orv");           // relative to the link's folder
  fs::create_symlink(dir / "relative.orv", dir / "chain.orv");          // a link to a link
  fs::create_symlink(dir / "real" / "later.orv", dir / "dangling.orv");  // its file does not exist yet

  WriteFileAtomically(dir / "chain.orv", "through two links");
  // Both links stay links: only the file at the end of the chain is replaced, and it keeps its
  // 0600.
  EXPECT_TRUE(fs::is_symlink(dir / "chain.orv"));
  EXPECT_TRUE(fs::is_symlink(dir / "relative.orv"));
  EXPECT_EQ(ReadFile(dir / "real" / "data.orv"), "through two links");
  EXPECT_EQ(ModeOf(dir / "real" / "data.orv"), 0600u);

  // A dangling link is followed as well, and its missing target is created.
  WriteFileAtomically(dir / "dangling.orv", "made");
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.orv"));
  EXPECT_EQ(ReadFile(dir / "real" / "later.orv"), "made");
  EXPECT_EQ(EntriesIn(dir / "real"), 2u);  // no temporary file beside them

  // Two links pointing at each other cannot be resolved, so the write fails with the system's
  // ELOOP message.
  fs::create_symlink(dir / "loop-b", dir / "loop-a");
  fs::create_symlink(dir / "loop-a", dir / "loop-b");
  EXPECT_NE(WhatFails(dir / "loop-a", "x").find("Too many levels of symbolic links"), std::string::npos);
}

// A link is followed only where the kernel's fs.protected_symlinks would
// follow it: another account's link in a sticky folder writable by all (as
// /tmp) could otherwise steer the write onto any file of the user's.
TEST(AtomicFile, FollowsALinkOnlyWhereTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "making another account's link needs root";
  // Numeric ids for accounts other than the runner's; chown accepts them without an account entry.
  const uid_t me = ::geteuid(), other = 4242, third = 4343;
  // Refusal is expected only where the folder is sticky and writable by all, and the link belongs
  // to neither the runner nor the folder's owner.
  struct Case {
    const char* name;
    uid_t link_owner;
    mode_t folder_mode;
    uid_t folder_owner;
    bool follow;
  } cases[] = {
      {"own link in a shared folder", me, 01777, other, true},
      {"other's link in my shared folder (as /tmp)", other, 01777, me, false},
      {"other's link in a third account's shared folder", other, 01777, third, false},
      {"other's link in their own shared folder", other, 01777, other, true},
      {"other's link in a folder writable by all, not sticky", other, 0777, me, true},
      {"other's link in a sticky folder not writable by all", other, 01775, me, true},
      {"other's link in a private folder", other, 0755, me, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::create_directory(dir / "private");
    WriteFile(dir / "private" / "victim.orv", "keep me");
    const fs::path folder = dir / "shared", link = folder / "out.orv";
    fs::create_directory(folder);
    fs::create_symlink(dir / "private" / "victim.orv", link);
    // lchown changes the owner of the link itself, not of victim.orv; -1 leaves the group as it
    // is.
    ASSERT_EQ(::lchown(link.c_str(), c.link_owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folder_owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);

    const std::string failure = WhatFails(link, "new");
    if (c.follow) {
      EXPECT_EQ(failure, "");
      EXPECT_EQ(ReadFile(dir / "private" / "victim.orv"), "new");
    } else {
      EXPECT_EQ(failure, "Cannot write " + link.string() + ": the symbolic link " + link.string() +
                             " belongs to another account in a shared folder and is not followed");
      EXPECT_EQ(ReadFile(dir / "private" / "victim.orv"), "keep me");
      // Refused before any temporary file was made beside the victim.
      EXPECT_EQ(EntriesIn(dir / "private"), 1u);
    }
    // Refused or not, the link is never replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(link));
    // The same link reached through a link of the user's own is refused alike.
    fs::create_symlink(link, dir / "mine.orv");
    // mine.orv belongs to the runner in a private folder, so only the inner link decides the
    // outcome.
    EXPECT_EQ(WhatFails(dir / "mine.orv", "again").empty(), c.follow);
  }
}

TEST(AtomicFile, RefusesWhatItMustNotReplace) {
  TempDir dir;
  WriteFile(dir / "protected.orv", "keep me");
  ::chmod((dir / "protected.orv").c_str(), 0444);
  fs::create_directory(dir / "folder.orv");

  struct Case {
    fs::path path;
    std::string reason;
  } cases[] = {
      {dir / "protected.orv", "the file is write-protected"},  // even for root
      {dir / "folder.orv", "Is a directory"},
      {"", "no file name given"},
      {dir / "missing" / "x.orv", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each reason follows the prefix "Cannot write " plus the path as given, then a colon.
    EXPECT_EQ(WhatFails(c.path, "new"), "Cannot write " + c.path.string() + ": " + c.reason);
  }
  EXPECT_EQ(ReadFile(dir / "protected.orv"), "keep me");
  EXPECT_EQ(ModeOf(dir / "protected.orv"), 0444u);
  // Only protected.orv and folder.orv remain: no temporary file was left behind.
  EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

TEST(AtomicFile, ANameAsLongAsTheFileSystemAllowsIsSaved) {
  TempDir dir;
  // 255 bytes is the longest name common Linux file systems take. The test fails if the temporary
  // file beside it needs a longer name.
  const fs::path longest = dir / std::string(255, 'n');
  WriteFileAtomically(longest, "fits");
  EXPECT_EQ(ReadFile(longest), "fits");
}

TEST(AtomicFile, AFileSizeLimitFailsWithAReasonAndKeepsTheOldFile) {
  TempDir dir;
  WriteFile(dir / "big.orv", "old");
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, so the saved limit can be restored afterwards without
  // privilege.
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  // Without the writer's care SIGXFSZ would end this test process.
  const std::string failure = WhatFails(dir / "big.orv", std::string(5000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The 5000 bytes exceed the 1000-byte limit, giving EFBIG's message.
  EXPECT_EQ(failure, "Cannot write " + (dir / "big.orv").string() + ": File too large");
  EXPECT_EQ(ReadFile(dir / "big.orv"), "old");
  // The partial temporary file is gone and the old content is untouched.
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(AtomicFile, AnAbandonedWriteLeavesNothing) {
  TempDir dir;
  WriteFile(dir / "a.orv", "old");
  {
    // Written to but never finished: the object goes out of scope at the closing brace.
    AtomicFile file(dir / "a.orv");
    file.write(std::string_view("half"));
    EXPECT_TRUE(fs::exists(file.temporaryPath()));
    // The temporary file lies in the target's own folder, so it is on the same file system as the
    // target.
    EXPECT_EQ(file.temporaryPath().parent_path(), dir.path());
  }
  EXPECT_EQ(ReadFile(dir / "a.orv"), "old");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace pitdesk
