#pragma once
// The program update: asks the release server what it offers, checks the
// signed control file, downloads and checks each file, and installs them.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <optional>

#include "update/control_file.h"
#include "update/fetch.h"
#include "update/staged_files.h"
#include "update/update_log.h"
#include "update/update_result.h"

namespace pitdesk::update {

struct UpdateConfig {
  QUrl server;              // https://..., or http:// for 127.0.0.1 and localhost only
  QByteArray publicKey;     // 32 bytes
  QString currentVersion;   // e.g. "1.0.0.0"
  QString programFolder;    // where the files are replaced
  QString keepFolder;       // where they go when the program folder cannot be written
  QString logFile = QStringLiteral("WUPDATE.LOG");
  int timeoutMs = 15000;    // per request, without data arriving
  // Every request also ends after a deadline: Pitdesk.INF after
  // `deadlineMs`, each file after `deadlineMs` plus its size at
  // `slowestBytesPerSecond`.
  int deadlineMs = 30000;
  qint64 slowestBytesPerSecond = 50 * 1024;
  // Called before each installed file replaces the old one (tests).
  StagedFiles::BeforeReplace beforeReplace;
};

// The deadline for a file of `size` bytes under `config`.
int FileDeadlineMs(const UpdateConfig& config, qint64 size);

// The server address a request may go to; throws UpdateError (Refused) for
// anything but https, or http to this computer.
void CheckServerAddress(const QUrl& server);

class Updater {
 public:
  explicit Updater(UpdateConfig config);

  // UpToDate or NewerAvailable (then offered() holds the control file),
  // otherwise Refused, Unusable (also for a file that is not one of the
  // program's), Failed or Cancelled.
  UpdateResult check();
  const std::optional<ControlFile>& offered() const { return offered_; }

  // Downloads and checks every offered file, then installs them. Call after
  // check() gave NewerAvailable. `progress` gets bytes of all files.
  UpdateResult install(const FetchProgress& progress = {});

  // Stops a check or install under way (called from the window's event
  // loop while a download runs): it ends as Cancelled and replaces nothing.
  void cancel() { cancel_.cancel(); }

  const UpdateLog& log() const { return log_; }

 private:
  QUrl urlOf(const QString& name) const;
  UpdateResult finish(UpdateResult result);

  UpdateConfig config_;
  QNetworkAccessManager network_;
  UpdateLog log_;
  FetchCancel cancel_;
  std::optional<ControlFile> offered_;
};

}  // namespace pitdesk::update
