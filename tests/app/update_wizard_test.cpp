// Help > Update Pitdesk against a release server on 127.0.0.1 that the test
// starts, with a key pair made for the test.
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "app/platform/ini_file.h"
#include "app/platform/app_info.h"
#include "app/windows/main_window.h"
#include "app/update/update_settings.h"
#include "app/update/update_wizard.h"
#include "app_fixture.h"
#include "test_release.h"
#include "update/update_defaults.h"
#include "update/update_keys.h"

namespace pitdesk::app::testing {
namespace {

using pitdesk::testing::TestRelease;
using update::UpdateOutcome;

// Looks the name up first as a QLabel, then as a QPlainTextEdit, and gives an empty string when
// neither exists, so a missing widget fails the comparison instead of crashing.
QString Text(const UpdateWizard& w, const char* name) {
  if (auto* label = w.findChild<QLabel*>(name)) return label->text();
  if (auto* edit = w.findChild<QPlainTextEdit*>(name)) return edit->toPlainText();
  return {};
}
// Gives null when no button has that object name; callers use the result without checking.
QPushButton* Button(const UpdateWizard& w, const char* name) { return w.findChild<QPushButton*>(name); }

// Shows the wizard and waits until its own check has ended.
void ShowAndWaitForCheck(UpdateWizard& wizard) {
  wizard.show();
  // QTRY keeps the event loop running for up to 20 seconds, so the test server's replies reach the
  // wizard while the test waits.
  QTRY_VERIFY_WITH_TIMEOUT(wizard.checked(), 20000);
}

}  // namespace

// Every case runs against its own TestRelease, whose local server and key pair are made per test;
// versions and file contents are published before the wizard is built.
class UpdateWizardTest : public QObject {
  Q_OBJECT

 private slots:
  void newerVersionIsInstalledAndRestartIsOffered() {
    TestRelease release;
    release.writeProgramFile("pitdesk", "old");
    release.publish("1.0.10.0", {{"pitdesk", "new program"}});
    UpdateWizard wizard(release.config("1.0.9.0"));
    int restarts = 0;
    bool restartWorks = false;
    // Stands in for the real restart: it counts the calls, and its return value decides whether
    // the wizard hides or stays open with advice.
    wizard.setRestart([&] {
      ++restarts;
      return restartWorks;
    });
    QCOMPARE(wizard.windowTitle(), QString("TRENVIK Web Update"));

    ShowAndWaitForCheck(wizard);
    QCOMPARE(wizard.result().outcome, UpdateOutcome::NewerAvailable);
    QCOMPARE(Text(wizard, "currentVersion"), QString("1.0.9.0"));
    QCOMPARE(Text(wizard, "offeredVersion"), QString("1.0.10.0"));
    QCOMPARE(Text(wizard, "notes"), QString("Faster download\nÆrø track names"));
    QVERIFY(Button(wizard, "install")->isEnabled());
    QVERIFY(!Button(wizard, "restart")->isVisible());

    // The outcome is read straight after the click, without QTRY, so the download and install have
    // finished by the time the click returns.
    QTest::mouseClick(Button(wizard, "install"), Qt::LeftButton);
    QCOMPARE(wizard.result().outcome, UpdateOutcome::Installed);
    QCOMPARE(release.programFile("pitdesk"), QByteArray("new program"));
    QCOMPARE(wizard.findChild<QProgressBar*>("progress")->value(), 100);
    QVERIFY2(Text(wizard, "status").contains("Restart Pitdesk to use version 1.0.10.0"),
             qPrintable(Text(wizard, "status")));
    QVERIFY(Button(wizard, "restart")->isVisible());
    QVERIFY(!Button(wizard, "install")->isEnabled());

    // The first restart reports failure, so the wizard stays visible and tells the user to restart
    // by hand; the second succeeds, and the wizard hides.
    QTest::mouseClick(Button(wizard, "restart"), Qt::LeftButton);
    QCOMPARE(restarts, 1);
    QVERIFY2(Text(wizard, "status").contains("Pitdesk was not restarted. Close it and start it again to use version "
                                             "1.0.10.0."),
             qPrintable(Text(wizard, "status")));
    QVERIFY(wizard.isVisible());
    restartWorks = true;
    QTest::mouseClick(Button(wizard, "restart"), Qt::LeftButton);
    QCOMPARE(restarts, 2);
    QCOMPARE(wizard.result().outcome, UpdateOutcome::Installed);
    QVERIFY(!wizard.isVisible());
  }

  void everyOtherOutcomeIsShownWithItsMessage() {
    struct Case {
      const char* what;
      std::function<void(TestRelease&, update::UpdateConfig&)> prepare;
      bool install;  // click Download and install after the check
      UpdateOutcome outcome;
      QString shown;
    };
    const Case cases[] = {
        {"same version", [](TestRelease& r, update::UpdateConfig&) { r.publish("1.0.0.0", {{"pitdesk", "x"}}); },
         false, UpdateOutcome::UpToDate, "Pitdesk is up to date"},
        {"signed by another key",
         [](TestRelease& r, update::UpdateConfig&) {
           // Signed with a freshly made secret key that does not belong to the configured public
           // key, so the check refuses the INF.
           r.publish("2.0.0.0", {{"pitdesk", "x"}}, update::NewKeyPair().secretKey);
         },
         false, UpdateOutcome::Refused, "signature of Pitdesk.INF does not match"},
        {"server down",
         [](TestRelease& r, update::UpdateConfig&) {
           r.publish("2.0.0.0", {{"pitdesk", "x"}});
           // The server stops after publishing, so the check cannot connect at all.
           r.server.stop();
         },
         false, UpdateOutcome::Failed, "The update failed"},
        {"tampered file",
         [](TestRelease& r, update::UpdateConfig&) {
           r.publish("2.0.0.0", {{"pitdesk", "x"}});
           // The served file changes after publishing, so the check still offers the install; only
           // the downloaded bytes fail their SHA-256.
           r.replaceServedFile("pitdesk", "y");
         },
         true, UpdateOutcome::Refused, "does not match its SHA-256"},
        {"program folder missing",
         [](TestRelease& r, update::UpdateConfig& c) {
           r.publish("2.0.0.0", {{"pitdesk", "x"}});
           c.programFolder += "/missing";
         },
         true, UpdateOutcome::KeptForInstall, "Pitdesk-2.0.0.0"},
        // What is not about trust does not say "cannot be trusted".
        {"redirected",
         [](TestRelease& r, update::UpdateConfig&) {
           // A 302 to another host counts as a plain failure, not a refusal, so its message must
           // not mention trust.
           r.server.serve("/Pitdesk.INF", {302, {}, "Location: https://elsewhere.example/Pitdesk.INF\r\n"});
         },
         false, UpdateOutcome::Failed, "The update failed.\nThe update server sends Pitdesk.INF on to"},
        {"a file that is not the program's",
         [](TestRelease& r, update::UpdateConfig&) { r.publish("2.0.0.0", {{"Pitdesk.ini", "x"}}); }, false,
         UpdateOutcome::Unusable, "The update on the server cannot be used.\nPitdesk.INF offers Pitdesk.ini"},
        {"host not found",
         [](TestRelease&, update::UpdateConfig& c) { c.server = QUrl("https://update.nonexistent.invalid/"); },
         false, UpdateOutcome::Failed, "The update failed.\nThe update server update.nonexistent.invalid was not found."},
    };
    for (const Case& c : cases) {
      TestRelease release;
      update::UpdateConfig config = release.config("1.0.0.0");
      c.prepare(release, config);
      UpdateWizard wizard(config);
      ShowAndWaitForCheck(wizard);
      if (c.install) {
        QVERIFY2(Button(wizard, "install")->isEnabled(), c.what);
        QTest::mouseClick(Button(wizard, "install"), Qt::LeftButton);
      } else {
        QVERIFY2(!Button(wizard, "install")->isEnabled(), c.what);
      }
      QVERIFY2(wizard.result().outcome == c.outcome, c.what);
      QVERIFY2(Text(wizard, "status").contains(c.shown), qPrintable(QString(c.what) + ": " + Text(wizard, "status")));
      // The status must hold both the case's expected text and the message that result() carries.
      QVERIFY2(Text(wizard, "status").contains(wizard.result().message), c.what);
      QVERIFY2(!Button(wizard, "restart")->isVisible(), c.what);
      QVERIFY2(Button(wizard, "close")->isEnabled(), c.what);
      if (c.outcome != UpdateOutcome::Refused)
        QVERIFY2(!Text(wizard, "status").contains("trusted"), qPrintable(QString(c.what) + ": " + Text(wizard, "status")));
    }
  }

  void closeDuringTheDownloadCancelsItAndKeepsTheWizardOpen() {
    TestRelease release;
    release.writeProgramFile("pitdesk", "old");
    release.publish("2.0.0.0", {{"pitdesk", "new"}});
    // The two trailing flags make the server hold the download request open without ever
    // answering.
    release.server.serve("/pitdesk", {200, {}, {}, true, true});  // never answers
    UpdateWizard wizard(release.config("1.0.0.0"));
    ShowAndWaitForCheck(wizard);
    QString closeTextWhileBusy;
    // Close is clicked from a timer because the Install click below does not return while the
    // download runs; the timer fires in the event processing during that click and records the
    // button's busy text.
    QTimer::singleShot(200, &wizard, [&] {
      closeTextWhileBusy = Button(wizard, "close")->text();
      QTest::mouseClick(Button(wizard, "close"), Qt::LeftButton);
    });
    QTest::mouseClick(Button(wizard, "install"), Qt::LeftButton);
    QCOMPARE(closeTextWhileBusy, QString("&Cancel"));
    QCOMPARE(wizard.result().outcome, UpdateOutcome::Cancelled);
    QVERIFY(wizard.isVisible());
    QVERIFY2(Text(wizard, "status").contains("The update was cancelled."), qPrintable(Text(wizard, "status")));
    // The cancelled download leaves the old program file as it was, and Install is enabled again
    // for another try.
    QCOMPARE(release.programFile("pitdesk"), QByteArray("old"));
    QCOMPARE(Button(wizard, "close")->text(), QString("&Close"));
    QVERIFY(Button(wizard, "install")->isEnabled());
    QTest::mouseClick(Button(wizard, "close"), Qt::LeftButton);
    QVERIFY(!wizard.isVisible());
  }

  void helpMenuRunsTheWizardWithTheSettingsOfPitdeskIni() {
    TestRelease release;
    release.publish("9.0.0.0", {{"pitdesk", "x"}});
    AppFixture app;
    // WUPDATE.LOG goes beside Pitdesk.ini, not into the folder Pitdesk was
    // started from.
    QTemporaryDir started;
    // The current folder becomes an empty temporary one, and the scope guard restores it even when
    // a check returns early; the final isEmpty() proves nothing was written there.
    const QString startFolder = QDir::currentPath();
    QDir::setCurrent(started.path());
    const auto back = qScopeGuard([&] { QDir::setCurrent(startFolder); });
    IniFile ini;
    ini.setValue("Update", "Server", release.server.url().toString());
    ini.setValue("Update", "PublicKey", QString::fromLatin1(release.key.publicKey.toBase64()));
    // The settings must be on disk before app.start(), which is where Pitdesk.ini is read.
    QVERIFY(ini.save(app.paths.settingsFile));
    QString offered;
    update::UpdateConfig seen;
    // Hooks each dialog the app opens: a non-wizard is passed over; for the wizard the hook copies
    // its config, shows it and waits for its check. Both paths return false.
    app.answers.inDialog = [&](QDialog& dialog) {
      auto* wizard = qobject_cast<UpdateWizard*>(&dialog);
      if (!wizard) return false;
      seen = wizard->config();
      wizard->show();
      // If the check does not end within 20 seconds, offered stays empty and the later comparison
      // fails.
      if (!QTest::qWaitFor([&] { return wizard->checked(); }, 20000)) return false;
      offered = Text(*wizard, "offeredVersion");
      return false;
    };
    app.start();
    QAction* update = app.main().commands().updatePitdesk;
    QVERIFY(update->isEnabled());
    update->trigger();
    QCOMPARE(seen.server, release.server.url());
    QCOMPARE(seen.publicKey, release.key.publicKey);
    QCOMPARE(seen.currentVersion, ProgramVersion());
    QCOMPARE(seen.programFolder, QCoreApplication::applicationDirPath());
    QCOMPARE(seen.logFile, app.paths.updateLogFile);
    QCOMPARE(offered, QString("9.0.0.0"));
    QVERIFY(QFile::exists(app.file("WUPDATE.LOG")));
    QVERIFY(QDir(started.path()).isEmpty());
    app.close();
  }

  void withoutSettingsTheBuiltInServerAndKeyAreUsed() {
    // An empty IniFile yields the built-in server and the decoded built-in key, which must be 32
    // bytes long.
    const update::UpdateConfig config = ReadUpdateConfig(IniFile(), "WUPDATE.LOG");
    QCOMPARE(config.server, update::DefaultUpdateServer());
    QCOMPARE(config.publicKey, update::DecodeKey(update::kReleasePublicKey));
    QCOMPARE(config.publicKey.size(), 32);
    IniFile badKey;
    // A key that does not decode leaves publicKey empty rather than falling back to the built-in
    // key.
    badKey.setValue("Update", "PublicKey", "not base64!");
    QVERIFY(ReadUpdateConfig(badKey, "WUPDATE.LOG").publicKey.isEmpty());  // refused at the check, not replaced
  }
};

}  // namespace pitdesk::app::testing

QTEST_MAIN(pitdesk::app::testing::UpdateWizardTest)
#include "update_wizard_test.moc"
