// Help > Set up timer access...: the rule and commands shown, and the run
// through pkexec, with a stand-in for pkexec that records what it was given.
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/timer_access_dialog.h"

namespace pitdesk::app::testing {

namespace {

// A pkexec that writes its arguments (one a line) and the rule it was handed
// into `log`, then ends with `exitCode`.
QString FakePkexec(const QTemporaryDir& dir, int exitCode) {
  const QString path = dir.filePath(QStringLiteral("pkexec-%1").arg(exitCode));
  QFile script(path);
  if (!script.open(QIODevice::WriteOnly)) return {};
  script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1/args'\ncat \"$5\" > '%1/rule'\n"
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
  void showsTheRuleAndTheCommandsForTheConfiguredTimers() {
    TimerAccessDialog dialog({{0x10C4, 0xEA61}, {0x10C4, 0x8149}}, {});
    const QString rule = dialog.findChild<QPlainTextEdit*>("rule")->toPlainText();
    QVERIFY(rule.contains("ATTR{idProduct}==\"ea61\"") && rule.contains("ATTR{idProduct}==\"8149\""));
    QCOMPARE(Read(dialog.ruleFile()), rule);
    QVERIFY(dialog.findChild<QPlainTextEdit*>("commands")->toPlainText().contains(dialog.ruleFile()));
    QVERIFY(!dialog.findChild<QPushButton*>("run")->isEnabled());  // no pkexec here
  }

  void runsTheCommandsThroughPkexecAndSaysHowItWent() {
    QTemporaryDir dir;
    struct Case {
      int exitCode;
      QString shown;
    };
    for (const Case& c : {Case{0, "Timer access is set up."}, Case{126, "password was not given"},
                          Case{1, "The commands failed (exit code 1)"}}) {
      TimerAccessDialog dialog({{0x10C4, 0xEA61}}, FakePkexec(dir, c.exitCode));
      auto* run = dialog.findChild<QPushButton*>("run");
      QVERIFY(run->isEnabled());
      run->click();
      QTRY_VERIFY(run->isEnabled());
      const QString outcome = dialog.findChild<QLabel*>("outcome")->text();
      QVERIFY2(outcome.contains(c.shown), qPrintable(outcome));
      const QStringList args = Read(dir.filePath("args")).split('\n', Qt::SkipEmptyParts);
      QCOMPARE(args.size(), 5);
      QCOMPARE(args[0], QString("/bin/sh"));
      QCOMPARE(args[4], dialog.ruleFile());  // a separate argument, not inside the script
      QVERIFY(!args[2].contains(dialog.ruleFile()));
      QCOMPARE(Read(dir.filePath("rule")), dialog.findChild<QPlainTextEdit*>("rule")->toPlainText());
    }
  }
};

}  // namespace pitdesk::app::testing

QTEST_MAIN(pitdesk::app::testing::TimerAccessTest)
#include "timer_access_test.moc"
