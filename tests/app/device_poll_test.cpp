// The one-second poll in the window: a timer plugged in enables the transfer
// commands, gets its clock set and is announced; pulled out, the commands go
// off again with the removal steps. Also the "Simulated timer" menu.
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QtTest>

#include "app/windows/main_window.h"
#include "app/timer/simulated_timer_menu.h"
#include "app/windows/status_line.h"
#include "device/command_frame.h"
#include "device/simulated_image.h"
#include "device/status_message.h"
#include "device_fixture.h"

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

std::vector<std::vector<std::uint8_t>> Frames(const device::SimulatedTimer& timer) {
  std::vector<std::vector<std::uint8_t>> frames;
  for (const auto& w : timer.writes()) frames.push_back(w.bytes);
  return frames;
}

}  // namespace

Q_DECLARE_METATYPE(pitdesk::DeviceModel)

class DevicePollTest : public QObject {
  Q_OBJECT
 private slots:
  void aTimerPluggedInIsReadyWithItsClockSet_data() {
    QTest::addColumn<bool>("celvo");
    QTest::addColumn<DeviceModel>("model");
    QTest::addColumn<QString>("ready");
    QTest::newRow("Orvane") << false << DeviceModel::Orvane
                            << "Your <B>TRENVIK</B> Orvane is plugged in and ready to use";
    QTest::newRow("Celvo") << true << DeviceModel::Celvo
                           << "Your <B>TRENVIK</B> Celvo is plugged in and ready to use";
  }
  void aTimerPluggedInIsReadyWithItsClockSet() {
    QFETCH(bool, celvo);
    QFETCH(DeviceModel, model);
    QFETCH(QString, ready);
    DeviceFixture f(celvo ? SampleCelvoImage() : SampleOrvaneImage());
    MainWindow& w = f.main();
    QVERIFY(!w.transferCommandsEnabled());

    f.tick();
    QVERIFY(w.transferCommandsEnabled());
    QCOMPARE(w.document().deviceModel(), model);
    QCOMPARE(w.statusLine().line(), StatusLine::FormatLine(ready, 63));
    QCOMPARE(w.statusLine().removalTimer().interval(), 4000);
    QCOMPARE(ProgramTitle(w), QString("TRENVIK Pitdesk"));
    // 14 March 2006, 13:45:30 on the fake clock: the date frame, then the time frame.
    const std::vector<std::vector<std::uint8_t>> clockSet = {
        {0x78, 0x87, 0x15, 0xEA, 0x07, 0xD6, 0x0E, 0x03},
        {0x78, 0x87, 0x14, 0xEB, 0x00, 0x0D, 0x1E, 0x2D}};
    QVERIFY(Frames(f.timer()) == clockSet);

    // The next ticks change nothing: the clock is set once per attachment.
    w.statusLine().StatusBarTimerTimer();
    f.tick();
    QVERIFY(w.transferCommandsEnabled());
    QVERIFY(w.statusLine().line().isEmpty());
    QCOMPARE(f.timer().writes().size(), std::size_t(2));
  }

  void aTimerPulledOutTakesTheRemovalSteps() {
    DeviceFixture f(SampleOrvaneImage());
    MainWindow& w = f.main();
    f.tick();
    // A Celvo file opened from disk meanwhile: the message still names the
    // timer that was on the cable.
    w.LoadSessionFile(f.app.writeFile("celvo.orv", SampleCelvoImage()));
    QVERIFY(w.commands().save->isEnabled());

    f.timer().pullOut();
    f.tick();
    QVERIFY(!w.transferCommandsEnabled());
    QVERIFY(!w.transferMenu()->menuAction()->isEnabled());
    QCOMPARE(w.statusLine().line(), StatusLine::FormatLine("The <B>TRENVIK</B> Orvane is unplugged!", 76));
    QCOMPARE(w.statusLine().removalTimer().interval(), 3000);
    QCOMPARE(ProgramTitle(w), QString("TRENVIK Pitdesk"));
    QVERIFY(!w.commands().save->isEnabled());  // no receive in this run
    QCOMPARE(w.document().deviceModel(), DeviceModel::Celvo);

    // Gone is gone: the next tick shows nothing new.
    w.statusLine().StatusBarTimerTimer();
    f.tick();
    QVERIFY(w.statusLine().line().isEmpty());
  }

  void anUnknownDeviceIsNoTimer() {
    DeviceFixture f(SampleOrvaneImage());
    MainWindow& w = f.main();
    device::SimulatedFaults faults;
    faults.identification = "9003";
    f.timer().setFaults(faults);
    f.tick();
    QVERIFY(!w.transferCommandsEnabled());
    QVERIFY(w.statusLine().line().isEmpty());
    QVERIFY(f.timer().writes().empty());
  }

  void theSimulatedTimerMenuPlugsPullsAndSwapsImages() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    auto* menu = w.findChild<SimulatedTimerMenu*>();
    QVERIFY(menu);
    // Right after the Transfer menu.
    const QList<QAction*> bar = w.menuBar()->actions();
    QCOMPARE(bar.indexOf(menu->menuAction()), bar.indexOf(w.transferMenu()->menuAction()) + 1);
    QCOMPARE(menu->title(), QString("Si&mulated timer"));  // Alt+S is the split-times "&Session"
    QVERIFY(!menu->plugInAction()->isEnabled() && menu->pullOutAction()->isEnabled());

    f.tick();
    menu->pullOutAction()->trigger();
    QVERIFY(menu->plugInAction()->isEnabled() && !menu->pullOutAction()->isEnabled());
    f.tick();
    QVERIFY(!w.transferCommandsEnabled());
    menu->plugInAction()->trigger();
    f.tick();
    QVERIFY(w.transferCommandsEnabled());

    // A file that holds no image is refused with the reason.
    QStringList errors;
    QStringList files = {f.app.writeFile("short.orv", std::string(100, 'x')),
                         f.app.writeFile("celvo.orv", SampleCelvoImage())};
    menu->chooseFile = [&files](QWidget*) { return files.takeFirst(); };
    menu->reportError = [&errors](QWidget*, const QString& m) { errors << m; };
    menu->chooseImageAction()->trigger();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith("short.orv cannot become the simulated timer's memory:"), qPrintable(errors[0]));
    QVERIFY(errors[0].contains("not a timer image"));
    QCOMPARE(f.timer().model(), DeviceModel::Orvane);
    QVERIFY(f.timer().pluggedIn());

    // A Celvo image: the Orvane is pulled out, a poll tick sees it gone, and
    // the Celvo is plugged in for the tick after.
    menu->chooseImageAction()->trigger();
    QCOMPARE(f.timer().memory(), SampleCelvoImage());
    emit w.pollTimer().timeout({});
    QTRY_VERIFY(w.timerController()->busy() != TimerJob::Poll);
    QCOMPARE(w.statusLine().line(), StatusLine::FormatLine("The <B>TRENVIK</B> Orvane is unplugged!", 76));
    QVERIFY(f.timer().pluggedIn());
    emit w.pollTimer().timeout({});
    QTRY_VERIFY(w.timerController()->busy() != TimerJob::Poll);
    QCOMPARE(w.document().deviceModel(), DeviceModel::Celvo);
    QCOMPARE(w.statusLine().line(),
             StatusLine::FormatLine("Your <B>TRENVIK</B> Celvo is plugged in and ready to use", 63));
  }

  void theSimulatedTimerMenuBringsItsFaults() {
    DeviceFixture f(device::DefaultSimulatedImage());
    MainWindow& w = f.main();
    auto* menu = w.findChild<SimulatedTimerMenu*>();
    f.tick();

    menu->answerNothingAction()->trigger();
    f.startReceive();
    QTRY_VERIFY(f.receiveEnded());
    QVERIFY(w.statusLine().line().contains("The timer did not answer"));
    menu->answerNothingAction()->trigger();

    // Pulled out halfway: said, and used up once the timer is plugged in again.
    menu->pullOutDuringTransferAction()->trigger();
    f.startReceive();
    QTRY_VERIFY(f.receiveEnded());
    QVERIFY2(w.statusLine().line().contains("pulled out during the transfer: 8,192 of 32,768 bytes arrived"),
             qPrintable(w.statusLine().line()));
    QVERIFY(!f.timer().pluggedIn());
    emit menu->aboutToShow();  // the user opens the menu
    menu->plugInAction()->trigger();
    QVERIFY(!menu->pullOutDuringTransferAction()->isChecked());
    f.tick();
    f.tick();
    f.startReceive();
    QTRY_VERIFY(f.receiveEnded());
    QCOMPARE(w.document().deviceModel(), DeviceModel::Orvane);
    QCOMPARE(ProgramTitle(w), "TRENVIK Pitdesk - " + f.app.paths.receivedFile);
  }
};

QTEST_MAIN(DevicePollTest)
#include "device_poll_test.moc"
