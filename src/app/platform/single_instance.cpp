/*
 * Lets a second start of the program hand its file to the copy already running, over a local
 * socket in the user's private runtime folder. HandOverToRunningInstance connects, checks the
 * peer's user id, sends one OPEN or SHOW line and waits for OK. InstanceServer listens on the same
 * path, refuses other users and turns each valid line into openRequested. Both sides get the path
 * from InstanceSocketPath, which returns it only when XDG_RUNTIME_DIR is an absolute folder owned
 * by this user with mode 0700.
 */
#include "app/platform/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace pitdesk::app {

namespace {

// One request per connection: "OPEN <absolute path>\n" or "SHOW\n", answered
// by "OK\n" once the running program has taken it.
constexpr qsizetype kMaxRequest = 8192;
const QByteArray kOpen = "OPEN ";
const QByteArray kShow = "SHOW";
const QByteArray kOk = "OK\n";

}  // namespace

QString PrivateRuntimeFolder(QString* why) {
  const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QString problem;
  struct stat info{};
  // The checks run in order and the first one that fails names the problem. lstat is used so that
  // a symbolic link counts as not a folder.
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
    problem = InstanceServer::tr("there is no private runtime folder (XDG_RUNTIME_DIR is not set to one)");
  else if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    problem = InstanceServer::tr("the runtime folder %1 is not a folder").arg(folder);
  else if (info.st_uid != ::geteuid())
    problem = InstanceServer::tr("the runtime folder %1 belongs to another user").arg(folder);
  else if ((info.st_mode & 07777) != 0700)
    problem = InstanceServer::tr("the runtime folder %1 is open to other users").arg(folder);
  if (problem.isEmpty()) return folder;
  if (why) *why = problem;
  return {};
}

QString InstanceSocketPath(QString* why) {
  const QString folder = PrivateRuntimeFolder(why);
  // The user id in the name gives each account its own socket, e.g. pitdesk-1000.socket.
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("pitdesk-%1.socket").arg(::geteuid()));
}

bool PeerIsThisUser(qintptr fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // SO_PEERCRED gives the user id of the process at the other end of the Unix socket; a failed
  // call or a short answer counts as another user.
  return ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::geteuid();
}

bool HandOverToRunningInstance(const QString& file, int timeoutMs) {
  const QString path = InstanceSocketPath();
  if (path.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(timeoutMs)) return false;
  // Another user's program never learns which file this user opens.
  if (!PeerIsThisUser(socket.socketDescriptor())) return false;
  const QByteArray request =
      file.isEmpty() ? kShow + '\n' : kOpen + QFileInfo(file).absoluteFilePath().toUtf8() + '\n';
  socket.write(request);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // Waits until a whole line has arrived. Each wait gets the full timeout, so an answer arriving
  // in pieces can take longer than timeoutMs in all.
  while (!socket.canReadLine())
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  return socket.readLine() == kOk;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
  // UserAccessOption limits access to the socket file to this user.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::takeConnection);
}

bool InstanceServer::listen(QString* error) {
  QString why;
  const QString path = InstanceSocketPath(&why);
  if (path.isEmpty()) {
    if (error) *error = tr("Files opened from now on start another Pitdesk: %1").arg(why);
    return false;
  }
  if (server_->listen(path)) return true;
  // A socket left by a Pitdesk that crashed: nobody answers on it.
  QLocalSocket probe;
  probe.connectToServer(path);
  // With no answer within 500 ms the socket is taken as left over, removed, and listened on again.
  // A live program answers, and its socket stays.
  if (!probe.waitForConnected(500)) {
    QLocalServer::removeServer(path);
    if (server_->listen(path)) return true;
  }
  if (error) *error = tr("Files opened from now on start another Pitdesk: %1").arg(server_->errorString());
  return false;
}

void InstanceServer::takeConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (!PeerIsThisUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        // A partial line longer than 8192 bytes ends the connection, so a sender that never sends
        // a newline cannot grow the buffer without limit.
        if (socket->bytesAvailable() > kMaxRequest) socket->abort();
        return;
      }
      // chopped(1) drops the trailing newline.
      const QByteArray line = socket->readLine().chopped(1);
      if (line == kShow) {
        socket->write(kOk);
        emit openRequested({});
      } else if (line.startsWith(kOpen) && QFileInfo(QString::fromUtf8(line.mid(kOpen.size()))).isAbsolute()) {
        socket->write(kOk);
        emit openRequested(QString::fromUtf8(line.mid(kOpen.size())));
      }
      // Each connection carries a single request.
      socket->disconnectFromServer();
    });
  }
}

}  // namespace pitdesk::app
