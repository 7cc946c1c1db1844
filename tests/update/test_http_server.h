#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the update tests: fixed answers
// per path, one request per connection. It closes itself after a minute at
// the latest, so a hanging test cannot leave it running.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace pitdesk::testing {

struct HttpAnswer {
  int status = 200;
  QByteArray body;
  QByteArray extraHeaders;   // "Name: value\r\n" lines
  bool sendLength = true;    // false: the body ends when the connection closes
  bool never = false;        // never answer (for timeouts)
  int trickleMs = 0;         // > 0: the body goes out one byte per this many ms
};

class TestHttpServer : public QObject {
  Q_OBJECT
 public:
  TestHttpServer();
  ~TestHttpServer() override;

  void serve(const QString& path, HttpAnswer answer) { answers_[path] = std::move(answer); }
  // http://127.0.0.1:PORT/
  QUrl url() const;
  // The paths asked for, in order.
  const QStringList& requests() const { return requests_; }
  // True when a client closed a connection before the whole answer was sent.
  bool clientStoppedEarly() const { return clientStoppedEarly_; }
  // Lets the open connections finish (at most a few seconds).
  void waitForConnectionsToEnd();
  void stop();

 private:
  void answer(class QTcpSocket* socket);

  QTcpServer server_;
  quint16 port_ = 0;
  QHash<QString, HttpAnswer> answers_;
  QStringList requests_;
  bool clientStoppedEarly_ = false;
};

}  // namespace pitdesk::testing
