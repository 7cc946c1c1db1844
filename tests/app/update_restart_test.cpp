// "Restart Pitdesk" ends with one Pitdesk: the new program starts only once
// the old one has ended, so it cannot hand its start over to the old one.
// Both are the probe program (update_restart_probe.cpp), in a runtime
// folder of the test's own.
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace pitdesk::app::testing {

class UpdateRestartTest : public QObject {
  Q_OBJECT

  struct Run {
    int exitCode = -1;
    QByteArray output;
  };

  Run runOld(const QByteArray& mode) {
    QProcess old;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("PITDESK_PROBE_MODE", mode);
    environment.insert("PITDESK_PROBE_REPORT", report.fullServerName());
    old.setProcessEnvironment(environment);
    old.start(PITDESK_RESTART_PROBE, {});
    if (!old.waitForFinished(30000)) old.kill();
    return {old.exitStatus() == QProcess::NormalExit ? old.exitCode() : -1, old.readAllStandardOutput()};
  }

  // The line of the next process that reports, in the order they connected.
  QByteArray nextReport() {
    if (!report.hasPendingConnections() && !report.waitForNewConnection(30000)) return "no report";
    QLocalSocket* socket = report.nextPendingConnection();
    while (!socket->canReadLine() && socket->waitForReadyRead(30000)) {
    }
    const QByteArray line = socket->readLine();
    delete socket;
    return line;
  }

  QTemporaryDir runtime;
  QLocalServer report;

 private slots:
  void initTestCase() {
    QVERIFY(runtime.isValid());
    QVERIFY(report.listen(runtime.filePath("report")));
  }

  void theNewProgramStartsAfterTheOldHasEndedAndTakesTheSocket() {
    const Run old = runOld("old");
    QCOMPARE(old.output, QByteArray("restarting\n"));
    QCOMPARE(old.exitCode, 0);
    // First the old one's last words, then the new one's report once it
    // has looked for a running Pitdesk and made the socket its own.
    QCOMPARE(nextReport(), QByteArray("old ended\n"));
    QCOMPARE(nextReport(), QByteArray("alone\n"));
  }

  void aWindowThatStaysOpenMeansNoRestart() {
    const Run old = runOld("refuse");
    QCOMPARE(old.output, QByteArray("stayed\n"));
    QCOMPARE(old.exitCode, 3);
    QCOMPARE(nextReport(), QByteArray("old ended\n"));
  }
};

}  // namespace pitdesk::app::testing

QTEST_MAIN(pitdesk::app::testing::UpdateRestartTest)
#include "update_restart_test.moc"
