// The whole update against a server on 127.0.0.1 that the test starts.
#include "update/updater.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "test_release.h"
#include "update/update_keys.h"

namespace pitdesk::update {
namespace {

using testing::ReadWhole;
using testing::TestRelease;

// The contents SetUp writes into the program folder; expectProgramUnchanged compares against them,
// so every test that must leave the install alone depends on these.
const QByteArray kOldProgram = "old program\n";
const QByteArray kOldCli = "old cli\n";
// 12 + 100000 = 100012 bytes, far longer than the cli file, so progress spans a real download and
// the cancel test can tell by count when this file has fully arrived.
const QByteArray kNewProgram = QByteArray("new program ") + QByteArray(100000, 'p');
// 8 bytes long, which is the figure the "longer" case expects in "more than the 8 bytes expected
// for pitdesk-cli".
const QByteArray kNewCli = "new cli\n";

class UpdaterTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so every test starts with a fresh release and the
  // old files in place.
  void SetUp() override {
    release.writeProgramFile("pitdesk", kOldProgram);
    release.writeProgramFile("pitdesk-cli", kOldCli);
  }
  void publishNewRelease() { release.publish("1.0.10.0", {{"pitdesk", kNewProgram}, {"pitdesk-cli", kNewCli}}); }
  void expectProgramUnchanged() {
    EXPECT_EQ(release.programFile("pitdesk"), kOldProgram);
    EXPECT_EQ(release.programFile("pitdesk-cli"), kOldCli);
  }
  // Checks and, when a newer version is offered, installs it.
  UpdateResult run(const UpdateConfig& config) {
    // A new Updater on every call, so no offer or cancellation from an earlier run carries into
    // the next one.
    Updater updater(config);
    const UpdateResult checked = updater.check();
    // Any other outcome (UpToDate, Refused, Failed, Unusable) is returned as it is, so install()
    // is reached only after check() has offered a version.
    if (checked.outcome != UpdateOutcome::NewerAvailable) return checked;
    return updater.install();
  }

  // Gives access to the program folder, the keep folder, the log and the local HTTP server; the
  // server's list of requests is what several tests inspect to prove nothing else was fetched.
  TestRelease release;
};

TEST_F(UpdaterTest, NewerVersionReplacesTheFilesAndKeepsTheirMode) {
  publishNewRelease();
  const QString program = QDir(release.programFolder()).filePath("pitdesk");
  // A distinctive mode on the old file, so the later stat can tell whether install carried it over
  // to the replacement.
  ASSERT_EQ(::chmod(program.toLocal8Bit().constData(), 0750), 0);

  Updater updater(release.config("1.0.9.0"));
  const UpdateResult checked = updater.check();
  ASSERT_EQ(checked.outcome, UpdateOutcome::NewerAvailable) << checked.message.toStdString();
  ASSERT_TRUE(updater.offered());
  EXPECT_EQ(updater.offered()->version, "1.0.10.0");
  EXPECT_EQ(updater.offered()->notes.size(), 2);

  qint64 lastDone = -1, lastTotal = -1;
  // Progress must never go backwards; the last pair is kept so the totals can be compared after
  // install returns.
  const UpdateResult installed = updater.install([&](qint64 done, qint64 total) {
    EXPECT_GE(done, lastDone);
    lastDone = done;
    lastTotal = total;
  });
  ASSERT_EQ(installed.outcome, UpdateOutcome::Installed) << installed.message.toStdString();
  EXPECT_EQ(release.programFile("pitdesk"), kNewProgram);
  EXPECT_EQ(release.programFile("pitdesk-cli"), kNewCli);
  struct stat st {};
  ASSERT_EQ(::stat(program.toLocal8Bit().constData(), &st), 0);
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  // One running count over both files, not per file: 100012 + 8 = 100020 bytes.
  EXPECT_EQ(lastTotal, kNewProgram.size() + kNewCli.size());
  // The last callback reports done equal to total, so the whole download is reported.
  EXPECT_EQ(lastDone, lastTotal);
  // The control file, then each file once and in order; any retry or extra fetch would show up in
  // this list.
  EXPECT_EQ(release.server.requests(), QStringList({"/Pitdesk.INF", "/pitdesk", "/pitdesk-cli"}));
}

TEST_F(UpdaterTest, SameOrOlderVersionOnTheServerIsUpToDate) {
  publishNewRelease();
  for (const char* running : {"1.0.10.0", "1.0.10", "1.1.0.0", "2.0.0.0"}) {
    const UpdateResult result = run(release.config(running));
    EXPECT_EQ(result.outcome, UpdateOutcome::UpToDate) << running << ": " << result.message.toStdString();
  }
  expectProgramUnchanged();
  // Being up to date ends the run after Pitdesk.INF; no program file is requested.
  EXPECT_FALSE(release.server.requests().contains("/pitdesk"));
}

TEST_F(UpdaterTest, TamperedOrWronglySizedFileReplacesNothing) {
  struct Case {
    const char* what;
    QByteArray served;
    const char* message;
    UpdateOutcome outcome = UpdateOutcome::Refused;
  };
  // Same length as the published file, so only the hash can catch the change.
  QByteArray sameSizeOtherBytes = kNewCli;
  sameSizeOtherBytes[0] = 'N';
  const Case cases[] = {
      {"same size, other bytes", sameSizeOtherBytes, "SHA-256"},
      {"shorter", kNewCli.chopped(1), "bytes, not the"},
      // More than listed is stopped as a download, not called untrustworthy.
      {"longer", kNewCli + "x", "more than the 8 bytes expected for pitdesk-cli", UpdateOutcome::Failed},
  };
  for (const Case& c : cases) {
    // Republishing first undoes the previous case's replacement of the served file.
    publishNewRelease();
    release.replaceServedFile("pitdesk-cli", c.served);  // the second file: the first is already checked
    const UpdateResult result = run(release.config());
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_TRUE(result.message.contains(QLatin1String(c.message))) << c.what << ": " << result.message.toStdString();
    // The last log line ends with the message the result carries, so the log records what the user
    // was told.
    EXPECT_TRUE(release.logLines().last().endsWith(result.message)) << c.what << ": the refusal is logged";
    // pitdesk downloaded and checked fine, yet it was not replaced either: nothing is replaced
    // until every file has passed.
    expectProgramUnchanged();
  }
}

TEST_F(UpdaterTest, ControlFileThatIsNotOursOrTooLargeOrRedirectedEndsTheCheck) {
  struct Case {
    const char* what;
    // Each case sets up the server itself, because some need a full publish and others a hand-made
    // answer.
    std::function<void()> prepare;
    const char* message;
    UpdateOutcome outcome = UpdateOutcome::Refused;
  };
  const Case cases[] = {
      {"signed with another key",
       [&] { release.publish("1.0.10.0", {{"pitdesk", kNewProgram}}, NewKeyPair().secretKey); },
       "does not match"},
      {"unsigned",
       [&] {
         // A version line and one file line with hash and size, but no signature.
         release.server.serve("/Pitdesk.INF",
                              {200, "version=9.0.0.0\nfile=pitdesk sha256=" + Sha256(kNewProgram).toHex() +
                                        " size=" + QByteArray::number(kNewProgram.size()) + "\n"});
       },
       "not signed"},
      {"larger than 64 KiB", [&] { release.server.serve("/Pitdesk.INF", {200, QByteArray(70000, 'x')}); },
       "more than the 65536 bytes expected for Pitdesk.INF", UpdateOutcome::Failed},
      {"larger than 64 KiB, no length given",
       [&] { release.server.serve("/Pitdesk.INF", {200, QByteArray(4 << 20, 'x'), {}, false}); },
       "more than the 65536 bytes expected for Pitdesk.INF", UpdateOutcome::Failed},
      {"redirected to another host",
       [&] {
         // A redirect to another host is not followed; the message names the target and the HTTP
         // status.
         release.server.serve("/Pitdesk.INF", {302, {}, "Location: http://update.other.example/Pitdesk.INF\r\n"});
       },
       "sends Pitdesk.INF on to http://update.other.example/Pitdesk.INF (HTTP 302)", UpdateOutcome::Failed},
      {"redirected on the same server",
       [&] { release.server.serve("/Pitdesk.INF", {301, {}, "Location: /elsewhere/Pitdesk.INF\r\n"}); },
       "was not followed", UpdateOutcome::Failed},
  };
  for (const Case& c : cases) {
    c.prepare();
    // Counting requests beforehand lets the check below require exactly one more: the control file
    // and no program file.
    const int asked = release.server.requests().size();
    const UpdateResult result = run(release.config());
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_TRUE(result.message.contains(QLatin1String(c.message))) << c.what << ": " << result.message.toStdString();
    EXPECT_EQ(release.server.requests().size(), asked + 1) << c.what << ": only Pitdesk.INF was asked for";
  }
  expectProgramUnchanged();
}

TEST_F(UpdaterTest, OversizedDownloadIsStoppedEarly) {
  publishNewRelease();
  // No length in the answer: the limit has to act on the bytes as they come.
  release.server.serve("/pitdesk", {200, QByteArray(64 << 20, 'z'), {}, false});
  // The limit on file size has to cut the transfer off, since no length arrives beforehand.
  const UpdateResult result = run(release.config());
  EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
  EXPECT_TRUE(result.message.contains("the download was stopped")) << result.message.toStdString();
  // clientStoppedEarly is read only after the server has finished with every connection.
  release.server.waitForConnectionsToEnd();
  // Shows the updater dropped the connection during the transfer instead of reading all 64 MiB and
  // refusing afterwards.
  EXPECT_TRUE(release.server.clientStoppedEarly());
  expectProgramUnchanged();
}

TEST_F(UpdaterTest, ServerThatDoesNotAnswerFails) {
  publishNewRelease();
  struct Case {
    const char* what;
    std::function<UpdateConfig()> config;
    const char* message;
  };
  const Case cases[] = {
      {"file missing",
       [&] {
         UpdateConfig c = release.config();
         // A path the server serves nothing under turns the control file request into a 404.
         c.server = QUrl(c.server.toString() + "nothing/");
         return c;
       },
       "has no Pitdesk.INF (HTTP 404)"},
      {"server down",
       [&] {
         UpdateConfig c = release.config();
         // Stopping the server after taking the config keeps a valid address that refuses
         // connections, unlike the unresolvable host below.
         release.server.stop();
         return c;
       },
       "is not taking connections. Try again later."},
      // .invalid never resolves.
      {"host not found",
       [&] {
         UpdateConfig c = release.config();
         c.server = QUrl("https://update.nonexistent.invalid/");
         return c;
       },
       "The update server update.nonexistent.invalid was not found. Check that this computer is on the internet."},
  };
  for (const Case& c : cases) {
    const UpdateResult result = run(c.config());
    EXPECT_EQ(result.outcome, UpdateOutcome::Failed) << c.what;
    EXPECT_TRUE(result.message.contains(QLatin1String(c.message))) << c.what << ": " << result.message.toStdString();
  }
  expectProgramUnchanged();
}

TEST_F(UpdaterTest, SilentServerTimesOut) {
  // The test expects this answer never to arrive, so only the 200 ms stall timeout can end the
  // check.
  release.server.serve("/Pitdesk.INF", {200, {}, {}, true, true});
  UpdateConfig config = release.config();
  // 200 ms appears in the message as "0.2 s".
  config.timeoutMs = 200;
  const UpdateResult result = run(config);
  EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
  EXPECT_TRUE(result.message.contains("sent nothing for 0.2 s while Pitdesk.INF was being fetched"))
      << result.message.toStdString();
}

TEST_F(UpdaterTest, CancelStopsTheDownloadAndReplacesNothing) {
  publishNewRelease();
  // Only the program download hangs, so check() still succeeds first.
  release.server.serve("/pitdesk", {200, {}, {}, true, true});  // never answers
  Updater updater(release.config("1.0.9.0"));
  ASSERT_EQ(updater.check().outcome, UpdateOutcome::NewerAvailable);
  // The timer fires from the event loop 100 ms into install, so install must keep events flowing
  // while it waits for the silent download.
  QTimer::singleShot(100, [&] { updater.cancel(); });
  const UpdateResult result = updater.install();
  EXPECT_EQ(result.outcome, UpdateOutcome::Cancelled);
  EXPECT_TRUE(result.message.contains("was cancelled; nothing was replaced")) << result.message.toStdString();
  expectProgramUnchanged();

  // A new check starts afresh.
  release.publish("1.0.10.0", {{"pitdesk", kNewProgram}, {"pitdesk-cli", kNewCli}});
  // The same Updater checks and installs again after a cancel, so a cancellation must not stick to
  // the next run.
  ASSERT_EQ(updater.check().outcome, UpdateOutcome::NewerAvailable);
  EXPECT_EQ(updater.install().outcome, UpdateOutcome::Installed);
}

TEST_F(UpdaterTest, ReleaseOfferingAFileThatIsNotTheProgramsIsNotOffered) {
  for (const char* name : {"Pitdesk.ini", "Monza.orv", "Pitdesk.his", "python3"}) {
    // Each name is a file that is not one of the program's own; the offer is refused before any
    // download.
    release.publish("1.0.10.0", {{"pitdesk", kNewProgram}, {name, "planted"}});
    const int asked = release.server.requests().size();
    const UpdateResult result = run(release.config());
    EXPECT_EQ(result.outcome, UpdateOutcome::Unusable) << name;
    EXPECT_TRUE(result.message.contains(QString("Pitdesk.INF offers %1, which is not one of Pitdesk's program files")
                                            .arg(name)))
        << result.message.toStdString();
    EXPECT_EQ(release.server.requests().size(), asked + 1) << name << ": nothing was downloaded";
  }
  expectProgramUnchanged();
}

// A server that sends a byte now and then never stalls, so only the deadline
// ends the transfer. The stall limit is far beyond the deadline here.
TEST_F(UpdaterTest, TricklingServerIsStoppedAtTheDeadline) {
  UpdateConfig config = release.config("1.0.9.0");
  // A 20 s stall limit far beyond the 300 ms deadline, and a huge slowest rate that makes the size
  // allowance next to nothing, so the deadline alone decides.
  config.timeoutMs = 20000;
  config.deadlineMs = 300;
  config.slowestBytesPerSecond = 1 << 30;
  // The file deadline is the base deadline plus size over the slowest rate: 30000 ms + 512000
  // bytes / 51200 bytes per second = 40000 ms with the defaults.
  EXPECT_EQ(FileDeadlineMs(UpdateConfig{}, 50 * 1024 * 10), 30000 + 10 * 1000) << "30 s and 50 KiB/s by default";

  // Bytes keep arriving at intervals, so the stall limit never fires and only the deadline can end
  // the fetch.
  release.server.serve("/Pitdesk.INF", {200, QByteArray(4000, 'x'), {}, true, false, 10});
  UpdateResult result = run(config);
  EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
  EXPECT_TRUE(result.message.contains("Pitdesk.INF did not arrive from the update server 127.0.0.1 within 0.3 s"))
      << result.message.toStdString();

  publishNewRelease();
  // The same trickle on a program file after a successful check shows the deadline also governs
  // downloads, not only the control file.
  release.server.serve("/pitdesk", {200, kNewProgram, {}, true, false, 10});
  result = run(config);
  EXPECT_EQ(result.outcome, UpdateOutcome::Failed);
  EXPECT_TRUE(result.message.contains("pitdesk did not arrive from the update server 127.0.0.1 within 0.3 s"))
      << result.message.toStdString();
  release.server.waitForConnectionsToEnd();
  EXPECT_TRUE(release.server.clientStoppedEarly());
  expectProgramUnchanged();
}

TEST_F(UpdaterTest, CancelWhileBytesTrickleIn) {
  publishNewRelease();
  // Only the second file trickles, so the first arrives whole and the cancel can land part way
  // through the second.
  release.server.serve("/pitdesk-cli", {200, kNewCli, {}, true, false, 10});
  Updater updater(release.config("1.0.9.0"));
  ASSERT_EQ(updater.check().outcome, UpdateOutcome::NewerAvailable);
  // The first file is in; the user cancels as the second one starts coming.
  const UpdateResult result = updater.install([&](qint64 done, qint64) {
    // done counts across both files, so passing the first file's size means bytes of pitdesk-cli
    // have started to arrive.
    if (done > kNewProgram.size()) updater.cancel();
  });
  EXPECT_EQ(result.outcome, UpdateOutcome::Cancelled);
  EXPECT_TRUE(result.message.contains("The download of pitdesk-cli was cancelled; nothing was replaced"))
      << result.message.toStdString();
  expectProgramUnchanged();
}

TEST_F(UpdaterTest, OnlyHttpsOrThisComputer) {
  // Plain http to another host, other schemes, an empty address and an https URL with no host are
  // all refused.
  for (const char* address : {"http://update.trenvik.example/", "ftp://127.0.0.1/", "file:///tmp/", "", "https://"}) {
    UpdateConfig config = release.config();
    config.server = QUrl(address);
    const UpdateResult result = run(config);
    EXPECT_EQ(result.outcome, UpdateOutcome::Refused) << address << ": " << result.message.toStdString();
  }
  for (const char* address : {"https://update.trenvik.example/", "http://127.0.0.1:8080/", "http://localhost/x/"})
    EXPECT_NO_THROW(CheckServerAddress(QUrl(address))) << address;
  // Every refusal came before any connection, so the server saw no request.
  EXPECT_TRUE(release.server.requests().isEmpty());
}

TEST_F(UpdaterTest, UnwritableProgramFolderKeepsTheCheckedFiles) {
  struct Case {
    const char* what;
    std::function<QString()> programFolder;
  };
  const Case cases[] = {
      // The atomic writer refuses a file nobody may write, also for root.
      {"write-protected file",
       [&] {
         QFile::setPermissions(QDir(release.programFolder()).filePath("pitdesk-cli"), QFile::ReadOwner);
         return release.programFolder();
       }},
      {"folder missing", [&] { return release.programFolder() + "/missing"; }},
  };
  for (const Case& c : cases) {
    publishNewRelease();
    UpdateConfig config = release.config();
    // The updater writes into this folder, not into release.programFolder() itself, so a missing
    // subfolder cannot be written.
    config.programFolder = c.programFolder();
    const UpdateResult result = run(config);
    // When the files cannot be put in place, the checked downloads are kept instead and the
    // message says where.
    ASSERT_EQ(result.outcome, UpdateOutcome::KeptForInstall) << c.what << ": " << result.message.toStdString();
    // The kept folder is named "Pitdesk-" plus the offered version, inside the keep folder.
    const QString kept = QDir(release.keepFolder()).filePath("Pitdesk-1.0.10.0");
    EXPECT_TRUE(result.message.contains(kept)) << result.message.toStdString();
    EXPECT_EQ(ReadWhole(kept + "/pitdesk"), kNewProgram) << c.what;
    EXPECT_EQ(ReadWhole(kept + "/pitdesk-cli"), kNewCli) << c.what;
    expectProgramUnchanged();
  }
}

TEST_F(UpdaterTest, EveryStepIsLogged) {
  publishNewRelease();
  run(release.config());
  const QStringList lines = release.logLines();
  // One line per step, in order; each file's download line comes just before its "checked" line.
  const QStringList steps = {"Check: fetching", "Check: signature good, offered version 1.0.10.0",
                             "Version 1.0.10.0 is available", "Download:", "Download: pitdesk checked",
                             "Download:", "Download: pitdesk-cli checked", "Version 1.0.10.0 was installed"};
  ASSERT_EQ(lines.size(), steps.size()) << lines.join('\n').toStdString();
  for (int i = 0; i < steps.size(); ++i) {
    EXPECT_TRUE(lines[i].contains(steps[i])) << lines[i].toStdString();
    // Every line starts with an ISO date and time up to its first space.
    EXPECT_TRUE(QDateTime::fromString(lines[i].section(' ', 0, 0), Qt::ISODate).isValid()) << lines[i].toStdString();
  }
  // The second run is up to date but still logs; the count going up shows lines are appended to
  // the old log.
  run(release.config("1.0.10.0"));
  EXPECT_GT(release.logLines().size(), steps.size()) << "appended, not replaced";
}

TEST_F(UpdaterTest, LogThatCannotBeWrittenDoesNotStopTheUpdate) {
  publishNewRelease();
  UpdateConfig config = release.config();
  // A log path under a folder that does not exist cannot be written; the update still installs,
  // and only the message mentions the log.
  config.logFile = release.programFolder() + "/no-such-folder/WUPDATE.LOG";
  const UpdateResult result = run(config);
  EXPECT_EQ(result.outcome, UpdateOutcome::Installed);
  EXPECT_TRUE(result.message.contains("update log could not be written")) << result.message.toStdString();
  EXPECT_EQ(release.programFile("pitdesk"), kNewProgram);
}

}  // namespace
}  // namespace pitdesk::update
