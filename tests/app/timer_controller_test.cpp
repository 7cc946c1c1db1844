// The timer controller's one lifecycle, against the simulated timer and
// without a window: poll ticks, receives and uploads hold the link one at a
// time, a receive or upload asked for during a tick waits for it, and every
// job ends with exactly one of finished, failed or cancelled.
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <memory>

#include "app/timer/device_connection.h"
#include "app/timer/timer_controller.h"
#include "device/simulated_image.h"
#include "holdable_clock.h"
#include "session/image.h"
#include "session/layout.h"
#include "upload/name_lists.h"

Q_DECLARE_METATYPE(pitdesk::device::SimulatedFaults)

using namespace pitdesk;
using namespace pitdesk::app;
using namespace pitdesk::app::testing;

namespace {

QString JobName(TimerJob job) {
  switch (job) {
    case TimerJob::None: return "none";
    case TimerJob::Poll: return "poll";
    case TimerJob::Receive: return "receive";
    case TimerJob::Upload: return "upload";
  }
  return {};
}

// A controller on a simulated Orvane, with what it signals written down.
class Harness {
 public:
  explicit Harness(std::shared_ptr<device::Clock> clock = std::make_shared<HoldableClock>())
      : holdable_(dynamic_cast<HoldableClock*>(clock.get())),
        controller(DeviceConnection::Simulated(device::DefaultSimulatedImage(), std::move(clock)), pollTimer) {
    QObject::connect(&controller, &TimerController::presenceChanged, [this](const device::PollOutcome& o) {
      events << (o.change == device::PollChange::Attached ? "attached" : "removed");
    });
    QObject::connect(&controller, &TimerController::polled, [this] { events << "polled"; });
    QObject::connect(&controller, &TimerController::started, [this](TimerJob j) { events << "started " + JobName(j); });
    QObject::connect(&controller, &TimerController::linkOpened,
                     [this](TimerJob j) { events << "opened " + JobName(j); });
    QObject::connect(&controller, &TimerController::progress, [this](TimerJob, quint32 done, quint32 total) {
      lastProgress = {done, total};
    });
    QObject::connect(&controller, &TimerController::finished, [this](TimerJob j, const TimerResult& r) {
      events << "finished " + JobName(j);
      ends << r;
    });
    QObject::connect(&controller, &TimerController::failed, [this](TimerJob j, const TimerResult& r) {
      events << "failed " + JobName(j);
      ends << r;
    });
    QObject::connect(&controller, &TimerController::cancelled,
                     [this](TimerJob j) { events << "cancelled " + JobName(j); });
    pollTimer.setInterval(1000);
  }
  ~Harness() {
    if (holdable_) holdable_->release();  // a held worker could not end otherwise
  }

  device::SimulatedTimer& timer() { return *controller.connection().simulatedTimer(); }
  HoldableClock& clock() { return *holdable_; }
  // One tick, its outcome applied.
  void tick() {
    controller.poll();
    QTRY_COMPARE(controller.busy(), TimerJob::None);
  }
  bool ended() const { return !ends.isEmpty() || events.filter("cancelled").size() > 0; }
  TimerRequest receive() {
    return controller.receive({DeviceModel::None, (folder.path() + "/received.orv").toStdString()});
  }
  // The tracks of the timer's own image, the first renamed.
  TimerRequest uploadTracks() {
    auto image = std::make_unique<ImageBuffer>();
    const std::string memory = timer().memory();
    std::copy(memory.begin(), memory.end(), image->begin());
    std::memcpy(image->data() + layout::orvane::kTrackNames, "Aabenraa", 9);
    return controller.upload(*image, upload::SegmentsOf(upload::NameList::Tracks));
  }

  QTemporaryDir folder;
  QTimer pollTimer;
  HoldableClock* holdable_;
  TimerController controller;
  QStringList events;
  QList<TimerResult> ends;
  std::pair<quint32, quint32> lastProgress{};
};

}  // namespace

class TimerControllerTest : public QObject {
  Q_OBJECT
 private slots:
  // The first tick sets a new timer's clock, holding the link through its
  // pause; a receive or an upload asked for then starts right after it.
  void aRequestDuringATickWaitsForIt_data() {
    QTest::addColumn<bool>("upload");
    QTest::newRow("receive") << false;
    QTest::newRow("upload") << true;
  }
  void aRequestDuringATickWaitsForIt() {
    QFETCH(bool, upload);
    Harness h;
    h.clock().hold();
    h.pollTimer.start();
    h.controller.poll();
    QTRY_COMPARE(h.clock().sleepers(), 1);  // in the clock set's pause
    QCOMPARE(h.controller.busy(), TimerJob::Poll);
    const TimerJob job = upload ? TimerJob::Upload : TimerJob::Receive;
    QCOMPARE(upload ? h.uploadTracks() : h.receive(), TimerRequest::Queued);
    QCOMPARE(h.controller.waiting(), job);
    // One waits at a time; a second receive joins a waiting one.
    QCOMPARE(upload ? h.receive() : h.uploadTracks(), TimerRequest::Refused);
    QCOMPARE(upload ? h.uploadTracks() : h.receive(), upload ? TimerRequest::Refused : TimerRequest::Queued);
    QVERIFY(h.pollTimer.isActive());  // a tick does not stop the poll
    QVERIFY(h.events.isEmpty());

    h.clock().release();
    QTRY_VERIFY(h.ended());
    const QString name = JobName(job);
    QCOMPARE(h.events, QStringList({"attached", "started " + name, "polled", "opened " + name, "finished " + name}));
    QCOMPARE(h.controller.attached(), DeviceModel::Orvane);
    QCOMPARE(h.controller.busy(), TimerJob::None);
    QVERIFY(h.pollTimer.isActive());
    if (upload) {
      QCOMPARE(h.ends[0].uploaded()->status, upload::UploadStatus::Sent);
      QCOMPARE(h.timer().memory().substr(layout::orvane::kTrackNames, 8), std::string("Aabenraa"));
      QCOMPARE(h.lastProgress, std::make_pair(quint32(576), quint32(576)));
    } else {
      QCOMPARE(h.ends[0].received()->status, device::ReceiveStatus::Received);
      QCOMPARE(h.lastProgress, std::make_pair(quint32(32768), quint32(32768)));
    }
  }

  void oneJobHoldsTheLinkAtATime() {
    Harness h;
    h.tick();
    h.pollTimer.start();
    h.clock().hold();
    QCOMPARE(h.receive(), TimerRequest::Started);
    QCOMPARE(h.controller.busy(), TimerJob::Receive);
    QVERIFY(!h.pollTimer.isActive());  // no tick while a transfer runs
    QTRY_COMPARE(h.clock().sleepers(), 1);  // after CmdBegin
    QCOMPARE(h.receive(), TimerRequest::Refused);
    QCOMPARE(h.uploadTracks(), TimerRequest::Refused);
    h.controller.poll();
    QCOMPARE(h.controller.busy(), TimerJob::Receive);
    QCOMPARE(h.controller.waiting(), TimerJob::None);

    h.clock().release();
    QTRY_VERIFY(h.ended());
    QCOMPARE(h.events, QStringList({"attached", "polled", "started receive", "opened receive", "finished receive"}));
    QVERIFY(!h.controller.connection().exchangeRunning());
    QVERIFY(h.pollTimer.isActive());
    // The link is free for the next one.
    QCOMPARE(h.uploadTracks(), TimerRequest::Started);
    QTRY_COMPARE(h.ends.size(), 2);
    QCOMPARE(h.ends[1].end, TimerEnd::Done);
  }

  // A timer fault or a timer pulled out ends the job with failed(), never
  // finished(), and with the link free and the poll running again.
  void aFaultEndsInFailed_data() {
    QTest::addColumn<bool>("upload");
    QTest::addColumn<device::SimulatedFaults>("faults");
    QTest::addColumn<int>("message");  // DeviceMessage, or -1: a silent failure
    QTest::newRow("receive, pulled out") << false << device::SimulatedFaults{.unplugAfter = 20000}
                                         << int(device::DeviceMessage::TimerPulledOut);
    QTest::newRow("receive, no answer") << false << device::SimulatedFaults{.noAnswer = true}
                                        << int(device::DeviceMessage::TimerDidNotAnswer);
    QTest::newRow("receive, the link does not open") << false << device::SimulatedFaults{.openFails = true} << -1;
    QTest::newRow("upload, pulled out") << true << device::SimulatedFaults{.unplugAfter = 128}
                                        << int(device::DeviceMessage::UploadCutOff);
  }
  void aFaultEndsInFailed() {
    QFETCH(bool, upload);
    QFETCH(device::SimulatedFaults, faults);
    QFETCH(int, message);
    Harness h;
    h.tick();
    h.pollTimer.start();
    h.timer().setFaults(faults);
    QCOMPARE(upload ? h.uploadTracks() : h.receive(), TimerRequest::Started);
    QTRY_VERIFY(h.ended());
    const QString name = upload ? "upload" : "receive";
    QStringList expected = {"started " + name, "opened " + name, "failed " + name};
    if (message < 0) expected.removeAt(1);  // the link never opened
    QCOMPARE(h.events.mid(2), expected);    // after the tick's "attached" and "polled"
    QCOMPARE(h.ends.size(), 1);
    QCOMPARE(h.ends[0].end, TimerEnd::Failed);
    QCOMPARE(h.ends[0].message ? int(h.ends[0].message->id) : -1, message);
    QCOMPARE(h.controller.busy(), TimerJob::None);
    QVERIFY(!h.controller.connection().exchangeRunning());
    QVERIFY(h.pollTimer.isActive());
  }

  // The tick that a request waits for finds the timer gone: the request
  // ends unsent, as failed() with nothing to tell.
  void aRequestWaitingForATickThatFindsNoTimerFails() {
    Harness h;
    h.tick();
    h.timer().pullOut();
    h.controller.poll();
    // The tick's outcome is delivered on this thread: it cannot have come yet.
    QCOMPARE(h.receive(), TimerRequest::Queued);
    QTRY_VERIFY(h.ended());
    QCOMPARE(h.events, QStringList({"attached", "polled", "removed", "failed receive", "polled"}));
    QVERIFY(!h.ends[0].message);
    QVERIFY(!h.ends[0].received());
    QCOMPARE(h.controller.attached(), DeviceModel::None);
  }

  // At the real pace a timer that does not answer keeps the receive
  // waiting; cancel() ends it at once, as the window does when it closes.
  void cancelEndsTheRunningJob() {
    Harness h(std::make_shared<device::RealClock>());
    h.tick();
    h.pollTimer.start();
    h.timer().setFaults({.noAnswer = true});
    QCOMPARE(h.receive(), TimerRequest::Started);
    QTRY_VERIFY(h.events.contains("opened receive"));
    h.controller.cancel();
    QVERIFY(!h.controller.connection().exchangeRunning());  // the thread was joined
    QTRY_VERIFY(h.ended());
    QCOMPARE(h.events.mid(2), QStringList({"started receive", "opened receive", "cancelled receive"}));
    QVERIFY(h.ends.isEmpty());  // neither finished nor failed
    QVERIFY(!h.pollTimer.isActive());
    // Nothing starts any more.
    h.controller.poll();
    QCOMPARE(h.controller.busy(), TimerJob::None);
    QCOMPARE(h.receive(), TimerRequest::Refused);
  }

  void cancelDropsAWaitingRequest() {
    Harness h;
    h.clock().hold();
    h.controller.poll();
    QTRY_COMPARE(h.clock().sleepers(), 1);
    QCOMPARE(h.uploadTracks(), TimerRequest::Queued);
    h.controller.cancel();
    QCOMPARE(h.events, QStringList{"cancelled upload"});
    h.clock().release();
    QTRY_COMPARE(h.controller.busy(), TimerJob::None);
    QCOMPARE(h.events, QStringList({"cancelled upload", "attached", "polled"}));
    QCOMPARE(h.timer().writes().size(), std::size_t(2));  // the clock set's frames only
  }
};

QTEST_MAIN(TimerControllerTest)
#include "timer_controller_test.moc"
