#pragma once
// One Pitdesk per user: a second start (a session file opened from the file
// manager while Pitdesk runs) hands its file to the running program through
// a local socket and ends; the running one opens the file and comes to the
// front. The socket lives only in the user's private runtime folder
// ($XDG_RUNTIME_DIR: the user's own, mode 0700, no link), never in a shared
// one such as /tmp, where another account could squat its name; without such
// a folder every start runs on its own. Both ends take only a peer of the
// same user (SO_PEERCRED), so no other account can make Pitdesk open a file
// or receive the names of the files the user opens.
#include <QObject>
#include <QString>

class QLocalServer;

namespace pitdesk::app {

// The user's private runtime folder, or empty with `why` set to a sentence
// saying what is wrong with it.
QString PrivateRuntimeFolder(QString* why = nullptr);

// The socket of this user's running Pitdesk; empty when there is no private
// runtime folder (`why` says why).
QString InstanceSocketPath(QString* why = nullptr);

// Whether the process at the other end of the connected local socket `fd`
// runs as this user.
bool PeerIsThisUser(qintptr fd);

// Asks a running Pitdesk to open `file` (an empty one: just to come to the
// front). True when one took it over; false when none runs, it is not this
// user's or it did not answer within `timeoutMs`.
bool HandOverToRunningInstance(const QString& file, int timeoutMs = 2000);

// The running program's end: takes the requests of later starts.
class InstanceServer : public QObject {
  Q_OBJECT
 public:
  explicit InstanceServer(QObject* parent = nullptr);
  // Starts listening; false, with `error` set to a sentence for the status
  // line, when the socket cannot be made.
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
