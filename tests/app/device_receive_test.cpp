// Transfer > Receive in the window: the receive runs on a worker thread
// against the simulated timer, the window shows its progress, byte count
// and messages, locks the transfer commands out meanwhile, then loads
// "received.orv".
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "app/timer/device_connection.h"
#include "app/timer/timer_controller.h"
#include "app/timer/device_messages.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/status_line.h"
#include "device/command_frame.h"
#include "device/simulated_image.h"
#include "device/status_message.h"
#include "device_fixture.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

int CountFrames(const device::SimulatedTimer& timer, std::uint8_t code) {
  int n = 0;
  for (const auto& w : timer.writes())
    if (const auto frame = device::ParseFrame(w.bytes); frame && frame->code == code) ++n;
  return n;
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

}  // namespace

class DeviceReceiveTest : public QObject {
  Q_OBJECT
 private slots:
  void receivingTheTimersMemory() {
    const std::string image = device::DefaultSimulatedImage();
    DeviceFixture f(image);
    MainWindow& w = f.main();
    f.tick();
    w.pollTimer().start();

    // Stop the receive at its first pause (after CmdBegin) to look at it.
    f.holdableClock()->hold();
    f.startReceive();
    QVERIFY(!w.pollTimer().isActive());
    QVERIFY(!w.transferCommandsEnabled());
    QVERIFY(!w.transferMenu()->menuAction()->isEnabled());
    QVERIFY(!w.navigation().updateDriversButton()->isEnabled());
    QTRY_COMPARE(f.holdableClock()->sleepers(), 1);
    QTRY_COMPARE(w.statusLine().line(), DeviceFixture::line(device::MakeMessage(device::DeviceMessage::WaitingForData)));
    QVERIFY(w.progressBar()->isVisible());
    QCOMPARE(w.progressBar()->value(), 0);
    QVERIFY(w.commands().open->isEnabled());  // the rest of the window stays live
    // A second receive cannot start while the first holds the link.
    w.OrvaneBtnClick();
    w.Timer1SecTimer();
    QVERIFY(!w.pollTimer().isActive());

    QList<int> progress;
    QStringList counts;
    TimerController& timer = *w.timerController();
    QCOMPARE(timer.busy(), TimerJob::Receive);
    // What the window shows at each read.
    connect(&timer, &TimerController::progress, &w, [&] {
      progress << w.progressBar()->value();
      counts << w.byteCountPanel()->text();
    });
    f.holdableClock()->release();
    QTRY_VERIFY(f.receiveEnded());

    QCOMPARE(CountFrames(f.timer(), device::CmdBegin), 1);
    QCOMPARE(counts.last(), QString("32768 bytes"));
    QCOMPARE(progress.last(), 100);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QVERIFY(w.byteCountPanel()->text().isEmpty());
    QVERIFY(!w.progressBar()->isVisible());
    QCOMPARE(FileBytes(f.app.paths.receivedFile), Bytes(image));

    QCOMPARE(ProgramTitle(w), "TRENVIK Pitdesk - " + f.app.paths.receivedFile);
    QCOMPARE(w.document().deviceModel(), DeviceModel::Orvane);
    QCOMPARE(w.document().decoded().SessionCount, 20);
    QVERIFY(!w.navigation().sessionEntry(1)->text().isEmpty());
    QVERIFY(w.imageFromDevice());
    QCOMPARE(w.workspace().saveFileName(), QString("default.orv"));
    QVERIFY(w.commands().save->isEnabled() && w.commands().saveAs->isEnabled());
    QVERIFY(w.transferCommandsEnabled());
    // The library's count follows the transfer's word.
    QVERIFY2(w.statusLine().line().startsWith(
                 DeviceFixture::line(device::MakeMessage(device::DeviceMessage::TransferComplete)) +
                 " &mdash; Sessions added to the library: 20"),
             qPrintable(w.statusLine().line()));
    QCOMPARE(w.statusLine().removalTimer().interval(), 5000);

    // Unplugged after a receive: Save stays.
    f.timer().pullOut();
    f.tick();
    QVERIFY(!w.transferCommandsEnabled());
    QVERIFY(w.commands().save->isEnabled());
  }

  // The poll's worker holds the link while it sets a new timer's clock; a
  // Receive chosen then starts as soon as the tick has been applied.
  void aReceiveChosenDuringAPollTickFollowsIt() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    f.holdableClock()->hold();
    w.Timer1SecTimer();
    QTRY_COMPARE(f.holdableClock()->sleepers(), 1);  // in the clock set's pause
    w.OrvaneBtnClick();
    QCOMPARE(w.timerController()->waiting(), TimerJob::Receive);
    f.holdableClock()->release();
    QTRY_VERIFY(w.timerController()->busy() == TimerJob::Receive || f.receiveEnded());
    QTRY_VERIFY(f.receiveEnded());
    QCOMPARE(CountFrames(f.timer(), device::CmdBegin), 1);
    QVERIFY(w.imageFromDevice());
  }

  void howAReceiveEnds_data() {
    QTest::addColumn<bool>("celvo");
    QTest::addColumn<int>("shortImage");   // -1: whole image
    QTest::addColumn<int>("unplugAfter");  // -1: stays plugged in
    QTest::addColumn<bool>("leadingByte");
    QTest::addColumn<bool>("noAnswer");
    QTest::addColumn<bool>("unwritable");  // "received.orv" is a folder
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cutOff");    // -1, or the DeviceMessage of a transfer cut off
    QTest::addColumn<int>("fileSize");  // of "received.orv"; 0: none
    QTest::addColumn<bool>("fromDevice");
    QTest::addColumn<DeviceModel>("model");
    QTest::addColumn<QString>("title");  // the file the title names, in the program's folder; empty: none

    const QString done = DeviceFixture::line(device::MakeMessage(device::DeviceMessage::TransferComplete));
    const QString silent = DeviceFixture::line(device::MakeMessage(device::DeviceMessage::TimerDidNotAnswer));
    // "received.orv: Is a directory", with the folder of the program's files
    const QString unwritable = "unwritable";
    const int stoppedEarly = int(device::DeviceMessage::TimerStoppedEarly);
    const int pulledOut = int(device::DeviceMessage::TimerPulledOut);
    const QString received = "received.orv", plain;
    QTest::newRow("Celvo") << true << -1 << -1 << false << false << false << done << -1 << 16384 << true
                           << DeviceModel::Celvo << received;
    QTest::newRow("leading byte") << false << -1 << -1 << true << false << false << done << -1 << 32769 << true
                                  << DeviceModel::Orvane << received;
    // A transfer cut off: the load rejects the partial file, so the window
    // stays as it was.
    QTest::newRow("short image") << false << 20000 << -1 << false << false << false << QString() << stoppedEarly
                                 << 0 << false << DeviceModel::Orvane << plain;
    QTest::newRow("pulled out") << false << -1 << 20000 << false << false << false << QString() << pulledOut << 0
                                << false << DeviceModel::Orvane << plain;
    QTest::newRow("no answer") << false << -1 << -1 << false << true << false << silent << -1 << 0 << false
                               << DeviceModel::Orvane << plain;
    QTest::newRow("file not writable") << false << -1 << -1 << false << false << true << unwritable << -1 << 0
                                       << false << DeviceModel::Orvane << plain;
  }
  void howAReceiveEnds() {
    QFETCH(bool, celvo);
    QFETCH(int, shortImage);
    QFETCH(int, unplugAfter);
    QFETCH(bool, leadingByte);
    QFETCH(bool, noAnswer);
    QFETCH(bool, unwritable);
    QFETCH(QString, message);
    QFETCH(int, cutOff);
    QFETCH(int, fileSize);
    QFETCH(bool, fromDevice);
    QFETCH(DeviceModel, model);
    QFETCH(QString, title);

    DeviceFixture f(celvo ? SampleCelvoImage() : SampleOrvaneImage());
    MainWindow& w = f.main();
    f.tick();
    device::SimulatedFaults faults;
    if (shortImage >= 0) faults.shortImage = std::size_t(shortImage);
    if (unplugAfter >= 0) faults.unplugAfter = std::size_t(unplugAfter);
    if (leadingByte) faults.leadingByte = 0x55;
    faults.noAnswer = noAnswer;
    f.timer().setFaults(faults);
    const QString receivedFile = f.app.paths.receivedFile;
    if (unwritable) QVERIFY(QDir().mkdir(receivedFile));
    if (message == "unwritable")
      message = DeviceFixture::line(device::MakeMessage(device::DeviceMessage::ReceivedFileFailed,
                                                        {receivedFile.toStdString() + ": Is a directory"}));
    if (cutOff >= 0) {
      // The partial file lies beside received.orv; the message names it and
      // its log.
      const std::string partial = f.app.file("received-partial-20060314-134530").toStdString();
      const auto m = device::MakeMessage(device::DeviceMessage(cutOff),
                                         {"20,000", "32,768", partial + ".orv", partial + ".log"});
      message = StatusLine::FormatLine("Wrong file!  " + DeviceMessageText(m), 76);
    }

    f.startReceive();
    QTRY_VERIFY(f.receiveEnded());
    QVERIFY2(w.statusLine().line().startsWith(message), qPrintable(w.statusLine().line()));  // the library's word may follow
    QCOMPARE(FileBytes(receivedFile).size(), fileSize);
    QVERIFY(QDir(f.startFolder.path()).isEmpty());  // nothing in the folder Pitdesk was started from
    QCOMPARE(w.imageFromDevice(), fromDevice);
    QCOMPARE(w.commands().save->isEnabled(), fromDevice);
    QCOMPARE(w.workspace().saveFileName(), QString("default.orv"));
    QCOMPARE(w.document().deviceModel(), model);
    // The title names the received file with its folder, as any file opened.
    QCOMPARE(ProgramTitle(w), title.isEmpty() ? QString("TRENVIK Pitdesk") : "TRENVIK Pitdesk - " + f.app.file(title));
    QVERIFY(!w.progressBar()->isVisible());
    QVERIFY(w.byteCountPanel()->text().isEmpty());
    QVERIFY(w.transferCommandsEnabled());  // the next tick decides whether the timer is still there
  }

  void aLinkThatWillNotOpenEndsSilently() {
    DeviceFixture f(SampleOrvaneImage());
    MainWindow& w = f.main();
    f.tick();
    const QString ready = w.statusLine().line();
    device::SimulatedFaults faults;
    faults.openFails = true;
    f.timer().setFaults(faults);
    f.startReceive();
    QTRY_VERIFY(f.receiveEnded());
    QCOMPARE(w.statusLine().line(), ready);
    QVERIFY(!QFile::exists(f.app.paths.receivedFile));
    QVERIFY(!w.imageFromDevice());
    QVERIFY(w.transferCommandsEnabled());
  }

  void closingTheWindowDuringAReceiveCancelsIt() {
    // At the real pace, a timer that does not answer keeps the receive
    // waiting for ten seconds; closing the window ends it at once.
    DeviceFixture f(SampleOrvaneImage(), std::make_shared<device::RealClock>());
    MainWindow& w = f.main();
    f.tick();
    device::SimulatedFaults faults;
    faults.noAnswer = true;
    f.timer().setFaults(faults);
    f.startReceive();
    QTRY_VERIFY(w.progressBar()->isVisible());
    QVERIFY(w.device()->exchangeRunning());

    w.close();
    QVERIFY(!w.device()->exchangeRunning());
    QTest::qWait(0);  // deliver what the cancelled receive left queued
    QVERIFY(!w.imageFromDevice());
    QCOMPARE(ProgramTitle(w), QString("TRENVIK Pitdesk"));
    QVERIFY(!w.pollTimer().isActive());
  }
};

QTEST_MAIN(DeviceReceiveTest)
#include "device_receive_test.moc"
