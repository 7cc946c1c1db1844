/*
 * Serves canned HTTP answers on a loopback port chosen by the system. The constructor listens and
 * wires each accepted socket to answer, which buffers the request until the blank line that ends
 * its headers, records the path and writes the answer registered for that path, or a 404. Each
 * socket's state lives in dynamic properties: the bytes received so far, whether it was answered,
 * and bytes written against the total, which lets the disconnect handler flag a client that hung
 * up before the whole answer went out. A timer stops the server after a minute.
 */
#include "test_http_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTimer>

namespace pitdesk::testing {

TestHttpServer::TestHttpServer() {
  // Port 0 lets the system pick a free port; qFatal ends the test run if listening fails.
  if (!server_.listen(QHostAddress::LocalHost, 0)) qFatal("The test HTTP server cannot listen on 127.0.0.1");
  port_ = server_.serverPort();
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // Parenting sockets to the server lets stop and waitForConnectionsToEnd find the open ones
      // with findChildren.
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
      connect(socket, &QTcpSocket::bytesWritten, this, [socket](qint64 n) {
        socket->setProperty("written", socket->property("written").toLongLong() + n);
      });
      connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        // "total" is set only when an answer is written, so a socket that was never answered reads
        // 0 and is never flagged.
        if (socket->property("written").toLongLong() < socket->property("total").toLongLong())
          clientStoppedEarly_ = true;
        // deleteLater, because the socket is still emitting the signal being handled.
        socket->deleteLater();
      });
    }
  });
  QTimer::singleShot(60'000, this, &TestHttpServer::stop);
}

TestHttpServer::~TestHttpServer() { stop(); }

QUrl TestHttpServer::url() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_));
}

void TestHttpServer::waitForConnectionsToEnd() {
  // Runs events in 50 ms steps for at most 5 s while any socket is still a child of the server.
  const QDeadlineTimer deadline(5000);
  while (!findChildren<QTcpSocket*>().isEmpty() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // Delivers pending deferred deletes so disconnected sockets are destroyed before returning.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHttpServer::stop() {
  server_.close();
  // abort drops each connection at once, without sending what is still buffered.
  for (QTcpSocket* socket : findChildren<QTcpSocket*>()) socket->abort();
}

void TestHttpServer::answer(QTcpSocket* socket) {
  // readyRead can fire again after the answer; later bytes are ignored.
  if (socket->property("answered").toBool()) return;
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  // The headers are not complete yet; wait for more data.
  if (!request.contains("\r\n\r\n")) return;
  socket->setProperty("answered", true);
  // The request line, e.g. "GET /Pitdesk.INF HTTP/1.1", splits on spaces, and its second word is
  // the path; a line with fewer words gives an empty path.
  const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
  const QString path = first.size() >= 2 ? QString::fromLatin1(first[1]) : QString();
  requests_.append(path);

  const auto found = answers_.constFind(path);
  const HttpAnswer answer = found != answers_.cend() ? *found : HttpAnswer{404, "not here\n"};
  // The request is recorded but no reply is sent, and the connection stays open until stop.
  if (answer.never) return;
  QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\nConnection: close\r\n";
  // Without Content-Length the client can only find the body's end at the close.
  if (answer.sendLength) head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
  head += answer.extraHeaders + "\r\n";
  socket->setProperty("total", head.size() + answer.body.size());
  socket->write(head);
  if (answer.trickleMs > 0) {
    auto* trickle = new QTimer(socket);
    // The captured copy of the body is mutable: each tick sends its first byte and removes it, and
    // once it is empty the timer stops and the connection closes.
    connect(trickle, &QTimer::timeout, socket, [socket, trickle, body = answer.body]() mutable {
      socket->write(body.left(1));
      body.remove(0, 1);
      if (body.isEmpty()) {
        trickle->stop();
        socket->disconnectFromHost();
      }
    });
    trickle->start(answer.trickleMs);
    return;
  }
  socket->write(answer.body);
  // disconnectFromHost lets the buffered bytes go out before closing.
  socket->disconnectFromHost();  // after everything written
}

}  // namespace pitdesk::testing
