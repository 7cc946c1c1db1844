// Session files arriving from the desktop: a second start of Pitdesk hands
// its file to the running one, and a file dragged onto the window opens.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDropEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>

#include "app/main_window.h"
#include "app/single_instance.h"
#include "app_fixture.h"

namespace pitdesk::app::testing {

class DesktopOpenTest : public QObject {
  Q_OBJECT

  QTemporaryDir runtime_;

  // Runs the built program as a file manager would start it.
  int startSecondPitdesk(const QStringList& arguments) {
    QProcess second;
    second.start(QStringLiteral(PITDESK_PROGRAM), arguments);
    if (!second.waitForStarted()) return -1;
    // The running program answers from this test's event loop.
    for (int waited = 0; second.state() != QProcess::NotRunning && waited < 20000; waited += 20) QTest::qWait(20);
    if (second.state() != QProcess::NotRunning) {
      second.kill();  // it did not hand over but came up on its own
      second.waitForFinished();
      return -1;
    }
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
  }

 private slots:
  void initTestCase() {
    // A runtime folder of the test's own: the socket of a Pitdesk that the
    // user may have running stays out of it.
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(InstanceSocketPath().startsWith(runtime_.path()));
  }

  void secondStartHandsItsFileToTheRunningProgram() {
    AppFixture app;
    app.start();
    InstanceServer server;
    QString error;
    QVERIFY2(server.listen(&error), qPrintable(error));
    connect(&server, &InstanceServer::openRequested, &app.main(), &MainWindow::openFromOtherStart);
    QSignalSpy requests(&server, &InstanceServer::openRequested);

    const QString file = app.writeFile("from file manager.orv", SampleOrvaneImage());
    QDir::setCurrent(app.folder->path());
    QCOMPARE(startSecondPitdesk({"from file manager.orv"}), 0);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0][0].toString(), file);  // made absolute by the second start
    QCOMPARE(ProgramTitle(app.main()), "TRENVIK Pitdesk - " + file);

    // Started with no file: the running window just comes to the front.
    QCOMPARE(startSecondPitdesk({}), 0);
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests[1][0].toString().isEmpty());
  }

  void socketLeftByACrashedPitdeskIsTakenOver() {
    // A socket bound and never closed down, as a crash leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = InstanceSocketPath().toLocal8Bit();
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(InstanceSocketPath()));
    QVERIFY(!HandOverToRunningInstance({}, 500));
    InstanceServer server;
    QString error;
    QVERIFY2(server.listen(&error), qPrintable(error));
  }

  void requestsThatAreNotOursOpenNothing() {
    InstanceServer server;
    QString error;
    QVERIFY2(server.listen(&error), qPrintable(error));
    QSignalSpy requests(&server, &InstanceServer::openRequested);
    for (const QByteArray& request : {QByteArray("OPEN relative/path.orv\n"), QByteArray("DELETE /tmp/x\n")}) {
      QLocalSocket socket;
      socket.connectToServer(InstanceSocketPath());
      QVERIFY(socket.waitForConnected(2000));
      socket.write(request);
      socket.flush();
      QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    }
    QCOMPARE(requests.size(), 0);
  }

  void droppedFileOpensAndOtherDragsAreRefused() {
    AppFixture app;
    app.start();
    MainWindow& w = app.main();
    QVERIFY(w.acceptDrops());
    const QString file = app.writeFile("dropped.orv", SampleOrvaneImage());

    const auto drag = [&](const QList<QUrl>& urls) {
      QMimeData data;
      data.setUrls(urls);
      QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&w, &enter);
      if (!enter.isAccepted()) return false;
      QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&w, &drop);
      return true;
    };
    QVERIFY(!drag({QUrl("https://example.com/x.orv")}));
    QVERIFY(!drag({QUrl::fromLocalFile(app.folder->path())}));
    QVERIFY(!drag({QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)}));
    QCOMPARE(ProgramTitle(w), QString("TRENVIK Pitdesk"));
    QVERIFY(drag({QUrl::fromLocalFile(file)}));
    QCOMPARE(ProgramTitle(w), "TRENVIK Pitdesk - " + file);
  }
};

}  // namespace pitdesk::app::testing

QTEST_MAIN(pitdesk::app::testing::DesktopOpenTest)
#include "desktop_open_test.moc"
