// Help > Set up timer access...: the rule and commands shown, and the run of
// the helper through pkexec, with a stand-in for pkexec that records what it
// was given.
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/dialogs/timer_access_dialog.h"

namespace pitdesk::app::testing {

namespace {

// A pkexec that writes its arguments (one a line) into `args`, then ends
// with `exitCode`.
QString FakePkexec(const QTemporaryDir& dir, int exitCode) {
  const QString path = dir.filePath(QStringLiteral("pkexec-%1").arg(exitCode));
  QFile script(path);
  if (!script.open(QIODevice::WriteOnly)) return {};
  script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1/args'\n"
                              "echo 'pkexec: refused' >&2\nexit %2\n")
                   .arg(dir.path())
                   .arg(exitCode)
                   .toUtf8());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

class TimerAccessTest : public QObject {
  Q_OBJECT
 private slots:
  void withoutTheInstalledHelperShowsCommandsThatNeedNoFile() {
    // As from the build folder: the rule is pasted as text, nothing is run.
    TimerAccessDialog dialog({{0x10C4, 0xEA61}, {0x10C4, 0x8149}},
                             {QStringLiteral("/usr/bin/pkexec"), {}, QStringLiteral("Pitdesk runs from its build folder")});
    const QString rule = dialog.findChild<QPlainTextEdit*>("rule")->toPlainText();
    QVERIFY(rule.contains("ATTR{idProduct}==\"ea61\"") && rule.contains("ATTR{idProduct}==\"8149\""));
    const QString commands = dialog.findChild<QPlainTextEdit*>("commands")->toPlainText();
    QVERIFY2(commands.startsWith("sudo tee /etc/udev/rules.d/70-pitdesk-timers.rules >/dev/null <<'EOF'\n" + rule +
                                 "EOF\n"),
             qPrintable(commands));
    QVERIFY(commands.contains("--attr-match=idProduct=8149"));
    auto* run = dialog.findChild<QPushButton*>("run");
    QVERIFY(!run->isEnabled());
    QVERIFY(run->toolTip().contains("build folder"));
  }

  void runsTheHelperWithTheIdsOnlyAndSaysHowItWent() {
    QTemporaryDir dir;
    const QString helper = QStringLiteral("/usr/libexec/pitdesk/pitdesk-timer-access");
    struct Case {
      int exitCode;
      QString shown;
    };
    for (const Case& c : {Case{0, "Timer access is set up."}, Case{126, "password was not given"},
                          Case{2, "The commands failed (exit code 2)"}}) {
      TimerAccessDialog dialog({{0x10C4, 0xEA61}, {0x10C4, 0x8149}}, {FakePkexec(dir, c.exitCode), helper, {}});
      QCOMPARE(dialog.findChild<QPlainTextEdit*>("commands")->toPlainText(), "sudo " + helper + " 10c4:ea61 10c4:8149");
      auto* run = dialog.findChild<QPushButton*>("run");
      QVERIFY(run->isEnabled());
      run->click();
      QTRY_VERIFY(run->isEnabled());
      const QString outcome = dialog.findChild<QLabel*>("outcome")->text();
      QVERIFY2(outcome.contains(c.shown), qPrintable(outcome));
      // The helper, then the IDs: no path, no script.
      QCOMPARE(Read(dir.filePath("args")).split('\n', Qt::SkipEmptyParts),
               QStringList({helper, "10c4:ea61", "10c4:8149"}));
    }
  }
};

}  // namespace pitdesk::app::testing

QTEST_MAIN(pitdesk::app::testing::TimerAccessTest)
#include "timer_access_test.moc"
