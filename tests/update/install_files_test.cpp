// Installing checked files into the program's folder: only the program's own
// files, never through a link, and all of them or none.
#include "update/install_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "session/atomic_file.h"
#include "test_release.h"
#include "update/update_result.h"

namespace pitdesk::update {
namespace {

using testing::ReadWhole;

// The default set: the two names the installer accepts, with contents unlike those SetUp writes,
// so a test can tell the new files from the old.
const std::vector<VerifiedFile> kNewSet = {{"pitdesk", "new program"}, {"pitdesk-cli", "new cli"}};

class InstallFilesTest : public ::testing::Test {
 protected:
  // Each test starts with the program folder holding the old version of both files; the kept
  // folder is not made here, which the link test relies on.
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(program()));
    write("pitdesk", "old program");
    write("pitdesk-cli", "old cli");
  }
  QString program() const { return root.filePath("program"); }
  QString kept() const { return root.filePath("kept"); }
  QString in(const QString& name) const { return QDir(program()).filePath(name); }
  void write(const QString& name, const QByteArray& bytes) const {
    WriteFileAtomically(in(name).toStdString(), bytes.toStdString());
  }
  // Installs kNewSet; the outcome and message, also of a thrown UpdateError.
  UpdateResult install(const StagedFiles::BeforeReplace& before = {},
                       const std::vector<VerifiedFile>& files = kNewSet) {
    try {
      return InstallFiles(files, "2.0.0.0", program(), kept(), before);
    } catch (const UpdateError& e) {
      // A thrown failure becomes an UpdateResult, so tests check returned and thrown outcomes
      // alike.
      return {e.outcome(), e.message()};
    }
  }
  void expectOldSet(const char* what) {
    EXPECT_EQ(ReadWhole(in("pitdesk")), "old program") << what;
    EXPECT_EQ(ReadWhole(in("pitdesk-cli")), "old cli") << what;
  }
  // Nothing of ours is left in the program folder but the program files.
  void expectNoTemporaries(const char* what) {
    // Temporaries start with ".pitdesk-"; QDir::Hidden is needed to list names that start with a
    // dot.
    EXPECT_TRUE(QDir(program()).entryList({".pitdesk-*"}, QDir::AllEntries | QDir::Hidden).isEmpty()) << what;
  }

  // Deleted with everything in it when the fixture ends.
  QTemporaryDir root;
};

TEST_F(InstallFilesTest, NewSetReplacesTheOldAndNewFilesAreExecutable) {
  // With pitdesk-cli gone, the install must create one file and replace the other.
  ASSERT_TRUE(QFile::remove(in("pitdesk-cli")));
  const UpdateResult result = install();
  ASSERT_EQ(result.outcome, UpdateOutcome::Installed) << result.message.toStdString();
  EXPECT_EQ(ReadWhole(in("pitdesk")), "new program");
  EXPECT_EQ(ReadWhole(in("pitdesk-cli")), "new cli");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(in("pitdesk-cli")).constData(), &st), 0);
  // The newly created file must carry the owner's execute bit.
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  expectNoTemporaries("after an install");
}

TEST_F(InstallFilesTest, OnlyTheProgramsOwnFiles) {
  // None of these names is one of the two program files, so each set is refused as Unusable before
  // anything is written: the planted file never appears and the old set stays.
  for (const char* name : {"Pitdesk.ini", "Docking.ini", "received.orv", "Pitdesk.his", "WUPDATE.LOG", "bash"}) {
    const UpdateResult result = install({}, {{"pitdesk", "new program"}, {name, "planted"}});
    EXPECT_EQ(result.outcome, UpdateOutcome::Unusable) << name;
    EXPECT_TRUE(result.message.contains(QString("%1 is not one of Pitdesk's program files").arg(name)))
        << result.message.toStdString();
    EXPECT_FALSE(QFile::exists(in(name))) << name;
    expectOldSet(name);
  }
}

TEST_F(InstallFilesTest, LinkWhereAFileGoesIsRefusedAndNothingChanges) {
  // Lies outside the program folder; a link in the folder points at it, and its contents must
  // never change.
  const QString victim = root.filePath("victim");
  WriteFileAtomically(victim.toStdString(), "the user's own file");
  struct Case {
    const char* what;
    const char* name;
    QString target;
  };
  const Case cases[] = {
      {"link to another file, first in the set", "pitdesk", victim},
      {"link to another file, second in the set", "pitdesk-cli", victim},
      {"dangling link", "pitdesk-cli", root.filePath("not-yet")},
  };
  for (const Case& c : cases) {
    const QByteArray old = ReadWhole(in(c.name));
    // The real file is moved aside and a symbolic link put in its place; both are undone at the
    // end of each case so the next starts from SetUp's state.
    ASSERT_TRUE(QFile::rename(in(c.name), root.filePath("aside")));
    ASSERT_TRUE(QFile::link(c.target, in(c.name)));
    const UpdateResult result = install();
    // Failed, not KeptForInstall: the kept folder must not be created for a link.
    EXPECT_EQ(result.outcome, UpdateOutcome::Failed) << c.what;
    EXPECT_TRUE(result.message.contains(in(c.name) + " is a symbolic link")) << result.message.toStdString();
    EXPECT_EQ(ReadWhole(victim), "the user's own file") << c.what;
    // Writing through the dangling link would create its target.
    EXPECT_FALSE(QFile::exists(root.filePath("not-yet"))) << c.what;
    EXPECT_FALSE(QDir(kept()).exists()) << c.what << ": a link is not a reason to keep the files elsewhere";
    // The link itself stays exactly where and as it was.
    EXPECT_EQ(QFileInfo(in(c.name)).symLinkTarget(), c.target) << c.what;
    ASSERT_TRUE(QFile::remove(in(c.name)));
    ASSERT_TRUE(QFile::rename(root.filePath("aside"), in(c.name)));
    expectOldSet(c.what);
    expectNoTemporaries(c.what);
  }
}

// Something changes a target after every file was staged: the replacement
// of that file fails, and the files replaced before it are put back.
TEST_F(InstallFilesTest, FailurePartWayPutsBackTheOldSet) {
  struct Case {
    const char* what;
    // When true, pitdesk-cli is removed first, so the second file is a new one rather than a
    // replacement.
    bool newCli;  // pitdesk-cli is not there before the update
    std::function<void(const QString& cli)> change;
    const char* left;  // what stands at pitdesk-cli afterwards: "" for a folder
  };
  const Case cases[] = {
      {"a folder in place of the second file", false,
       [](const QString& cli) {
         QFile::remove(cli);
         QDir().mkdir(cli);
       },
       ""},
      {"the second file replaced by another", false,
       [](const QString& cli) { WriteFileAtomically(cli.toStdString(), "someone else's"); }, "someone else's"},
      {"a file appears where a new one goes", true,
       [](const QString& cli) { WriteFileAtomically(cli.toStdString(), "appeared"); }, "appeared"},
  };
  for (const Case& c : cases) {
    if (c.newCli) {
      ASSERT_TRUE(QFile::remove(in("pitdesk-cli")));
    }
    int replaced = 0;
    // The hook runs for each name just before that file is replaced, after all files were staged;
    // changing pitdesk-cli there stands for an outside change in the middle of the update.
    const UpdateResult result = install([&](const QString& name) {
      if (name == "pitdesk-cli") c.change(in(name));
      ++replaced;
    });
    // The hook ran for both files, so the first was replaced before the second failed.
    EXPECT_EQ(replaced, 2) << c.what;
    // The update is not lost: the outcome is KeptForInstall and the new files stay in the kept
    // folder.
    ASSERT_EQ(result.outcome, UpdateOutcome::KeptForInstall) << c.what << ": " << result.message.toStdString();
    EXPECT_TRUE(result.message.contains("was changed by something else during the update; the files already "
                                        "replaced were put back"))
        << result.message.toStdString();
    // pitdesk, replaced first, is put back to its old contents.
    EXPECT_EQ(ReadWhole(in("pitdesk")), "old program") << c.what;
    // Whatever the outside change left at pitdesk-cli stays there; an empty left string stands for
    // a folder.
    if (*c.left)
      EXPECT_EQ(ReadWhole(in("pitdesk-cli")), c.left) << c.what;
    else
      EXPECT_TRUE(QFileInfo(in("pitdesk-cli")).isDir()) << c.what;
    EXPECT_EQ(ReadWhole(kept() + "/Pitdesk-2.0.0.0/pitdesk"), "new program") << c.what;
    expectNoTemporaries(c.what);
    // One of the two removals applies, by whether a folder or a file is there, and the old cli is
    // written back so the next case starts from SetUp's state.
    QDir(in("pitdesk-cli")).removeRecursively();
    QFile::remove(in("pitdesk-cli"));
    write("pitdesk-cli", "old cli");
  }
}

}  // namespace
}  // namespace pitdesk::update
