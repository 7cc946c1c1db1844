/*
 * Lets a second start hand its file to the running program over a local socket, with one request
 * line and one answer line per connection. HandOverToRunningInstance is the client: it writes OPEN
 * with an absolute path, or SHOW, and waits for OK. InstanceServer is the running end: listen()
 * claims the socket, first clearing one that nobody answers on, and takeConnection turns each
 * client's single line into openRequested.
 */
#include "app/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace pitdesk::app {

namespace {

// One request per connection: "OPEN <absolute path>\n" or "SHOW\n", answered
// by "OK\n" once the running program has taken it.
constexpr qsizetype kMaxRequest = 8192;
const QByteArray kOpen = "OPEN ";
const QByteArray kShow = "SHOW";
const QByteArray kOk = "OK\n";

}  // namespace

QString InstanceSocketPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("pitdesk-%1.socket").arg(::getuid()));
}

bool HandOverToRunningInstance(const QString& file, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(InstanceSocketPath());
  if (!socket.waitForConnected(timeoutMs)) return false;
  // The path is made absolute on this side because the server drops any OPEN whose path is not
  // absolute.
  const QByteArray request =
      file.isEmpty() ? kShow + '\n' : kOpen + QFileInfo(file).absoluteFilePath().toUtf8() + '\n';
  socket.write(request);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // Waits for a whole line; a server that closes without answering, as it does for a line it does
  // not know, ends the wait with false.
  while (!socket.canReadLine())
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  return socket.readLine() == kOk;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::takeConnection);
}

bool InstanceServer::listen(QString* error) {
  const QString path = InstanceSocketPath();
  if (server_->listen(path)) return true;
  // A socket left by a Pitdesk that crashed: nobody answers on it.
  QLocalSocket probe;
  probe.connectToServer(path);
  // A probe that connects within 500 ms means a live program holds the name, so the error stands;
  // otherwise the leftover name is removed and listening is tried once more.
  if (!probe.waitForConnected(500)) {
    QLocalServer::removeServer(path);
    if (server_->listen(path)) return true;
  }
  if (error) *error = server_->errorString();
  return false;
}

void InstanceServer::takeConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        // Still no newline: once more than kMaxRequest bytes wait, the client is cut off instead
        // of buffered further.
        if (socket->bytesAvailable() > kMaxRequest) socket->abort();
        return;
      }
      const QByteArray line = socket->readLine().chopped(1);
      if (line == kShow) {
        socket->write(kOk);
        emit openRequested({});
      } else if (line.startsWith(kOpen) && QFileInfo(QString::fromUtf8(line.mid(kOpen.size()))).isAbsolute()) {
        socket->write(kOk);
        emit openRequested(QString::fromUtf8(line.mid(kOpen.size())));
      }
      // A line that is neither request gets no OK; every connection is closed after its one line
      // and deleted through the disconnected hookup.
      socket->disconnectFromServer();
    });
  }
}

}  // namespace pitdesk::app
