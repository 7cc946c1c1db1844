#pragma once
// One Pitdesk per user: a second start (a session file opened from the file
// manager while Pitdesk runs) hands its file to the running program through
// a local socket and ends; the running one opens the file and comes to the
// front. The socket lives in the user's runtime folder ($XDG_RUNTIME_DIR,
// private to the user) and is opened for the user only, so no other user can
// make Pitdesk open a file.
#include <QObject>
#include <QString>

class QLocalServer;

namespace pitdesk::app {

// The socket of this user's running Pitdesk.
QString InstanceSocketPath();

// Asks a running Pitdesk to open `file` (an empty one: just to come to the
// front). True when one took it over; false when none runs or it did not
// answer within `timeoutMs`.
bool HandOverToRunningInstance(const QString& file, int timeoutMs = 2000);

// The running program's end: takes the requests of later starts.
class InstanceServer : public QObject {
  Q_OBJECT
 public:
  explicit InstanceServer(QObject* parent = nullptr);
  // Starts listening; false, with `error` set, when the socket cannot be made.
  bool listen(QString* error);

 signals:
  // A later start asked to open `file` (absolute), or to come to the front
  // when `file` is empty.
  void openRequested(const QString& file);

 private:
  void takeConnection();

  QLocalServer* server_;
};

}  // namespace pitdesk::app
