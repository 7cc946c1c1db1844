// Session files arriving from the desktop: a second start of Pitdesk hands
// its file to the running one, and a file dragged onto the window opens.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDropEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMimeData>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>

#include "app/windows/main_window.h"
#include "app/platform/single_instance.h"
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

  void onlyAPrivateRuntimeFolderHoldsTheSocket() {
    // Folders another account could squat or read: no socket, anywhere (no
    // fallback to the shared temporary folder), and every start on its own.
    QTemporaryDir scratch;
    const QString dir = scratch.path();
    QDir(dir).mkdir("open");
    QFile::setPermissions(dir + "/open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    QDir(dir).mkdir("shared");
    ::chmod(QFile::encodeName(dir + "/shared").constData(), 01777);  // as /tmp
    QFile::link(runtime_.path(), dir + "/link");
    QFile(dir + "/file").open(QIODevice::WriteOnly);
    QDir(dir).mkdir("foreign");
    QString foreign = dir + "/foreign";
    if (::geteuid() == 0)
      QVERIFY(::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0);  // nobody's
    else
      foreign = "/";  // root's
    ::chmod(QFile::encodeName(foreign).constData(), 0700);
    struct Case {
      QByteArray runtime;
      QString why;
    };
    const Case cases[] = {{"", "XDG_RUNTIME_DIR is not set"},
                          {"relative/folder", "XDG_RUNTIME_DIR is not set"},
                          {(dir + "/missing").toLocal8Bit(), "is not a folder"},
                          {(dir + "/file").toLocal8Bit(), "is not a folder"},
                          {(dir + "/link").toLocal8Bit(), "is not a folder"},
                          {foreign.toLocal8Bit(), "belongs to another user"},
                          {(dir + "/open").toLocal8Bit(), "is open to other users"},
                          {(dir + "/shared").toLocal8Bit(), "is open to other users"}};
    const QByteArray own = qgetenv("XDG_RUNTIME_DIR");
    for (const Case& c : cases) {
      qputenv("XDG_RUNTIME_DIR", c.runtime);
      QString why;
      QVERIFY2(InstanceSocketPath(&why).isEmpty(), c.runtime.constData());
      QVERIFY2(why.contains(c.why), qPrintable(c.runtime + ": " + why));
      InstanceServer server;
      QString error;
      QVERIFY(!server.listen(&error));
      QVERIFY2(error.startsWith("Files opened from now on start another Pitdesk: ") && error.contains(c.why),
               qPrintable(error));
      QVERIFY(!HandOverToRunningInstance({}, 500));
    }
    qputenv("XDG_RUNTIME_DIR", own);
    const QString socketName = QStringLiteral("pitdesk-%1.socket").arg(::geteuid());
    for (const QString& folder : {QDir::tempPath(), dir, dir + "/open", dir + "/shared"})
      QVERIFY2(QDir(folder).entryList(QDir::System | QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   .filter(socketName)
                   .isEmpty(),
               qPrintable(folder));
    if (::geteuid() == 0) QVERIFY(::chown(QFile::encodeName(foreign).constData(), 0, 0) == 0);  // so it can be removed
  }

  void requestOfAnotherUserIsRefused() {
    if (::geteuid() != 0) QSKIP("needs root to connect as another user");
    InstanceServer server;
    QString error;
    QVERIFY2(server.listen(&error), qPrintable(error));
    QSignalSpy requests(&server, &InstanceServer::openRequested);
    // Only the peer check stands between the other user and the program:
    // the folder and the socket are opened to everyone.
    const QByteArray socketPath = QFile::encodeName(InstanceSocketPath());
    const QByteArray folder = QFile::encodeName(runtime_.path());
    QCOMPARE(::chmod(folder.constData(), 0711), 0);
    const auto restore = qScopeGuard([&] { ::chmod(folder.constData(), 0700); });
    QCOMPARE(::chmod(socketPath.constData(), 0777), 0);
    for (const uid_t uid : {uid_t(65534), ::geteuid()}) {
      // The child tells through a pipe whether the program took its request.
      int told[2];
      QCOMPARE(::pipe(told), 0);
      const pid_t child = ::fork();
      if (child == 0) {
        char outcome = 'e';
        if (::setgid(uid) == 0 && ::setuid(uid) == 0) {
          const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
          sockaddr_un address{};
          address.sun_family = AF_UNIX;
          std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
          const char request[] = "OPEN /tmp/planted.orv\n";
          // A refused request may find the connection closed already.
          if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
            char answer[8] = {};
            ssize_t got = 0;
            for (ssize_t n; (n = ::read(fd, answer + got, sizeof answer - 1 - std::size_t(got))) > 0;) got += n;
            outcome = std::strcmp(answer, "OK\n") == 0 ? 'y' : 'n';
          }
        }
        if (::write(told[1], &outcome, 1) != 1) ::_exit(3);
        ::_exit(0);
      }
      ::close(told[1]);
      QVERIFY(::fcntl(told[0], F_SETFL, O_NONBLOCK) == 0);
      char outcome = 0;
      const auto answered = [&] { return outcome != 0 || ::read(told[0], &outcome, 1) == 1; };
      QTRY_VERIFY(answered());  // the program answers from this event loop
      ::close(told[0]);
      ::waitpid(child, nullptr, 0);
      QCOMPARE(outcome, uid == ::geteuid() ? 'y' : 'n');
      QCOMPARE(requests.size(), uid == ::geteuid() ? 1 : 0);
    }
    QCOMPARE(requests[0][0].toString(), QString("/tmp/planted.orv"));
  }

  void fileIsNotHandedToAnotherUsersProgram() {
    if (::geteuid() != 0) QSKIP("needs root to listen as another user");
    // Another user's program listens at the socket's name (made before the
    // check of the folder would stop it); the file name never reaches it.
    const QByteArray socketPath = QFile::encodeName(InstanceSocketPath());
    QVERIFY(!socketPath.isEmpty());
    QFile::remove(socketPath);
    int ready[2], told[2];
    QCOMPARE(::pipe(ready), 0);
    QCOMPARE(::pipe(told), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
      if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(2);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(fd, 1) != 0) ::_exit(2);
      if (::write(ready[1], "r", 1) != 1) ::_exit(3);
      const int peer = ::accept(fd, nullptr, nullptr);
      char request[256];
      ssize_t got = 0;
      for (ssize_t n; (n = ::read(peer, request + got, sizeof request - std::size_t(got))) > 0;) got += n;
      if (::write(told[1], request, std::size_t(got)) != got) ::_exit(3);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(told[1]);
    char byte;
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
    QVERIFY(!HandOverToRunningInstance("/home/racer/secret.orv", 2000));
    char received[256];
    QCOMPARE(::read(told[0], received, sizeof received), ssize_t(0));  // not a byte, once the child ends
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(told[0]);
    QFile::remove(socketPath);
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
