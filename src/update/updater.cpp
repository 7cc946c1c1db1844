/*
 * check fetches the control file, reads it with the configured public key, refuses names that are
 * not program files and compares versions, remembering a newer offer in offered_. install needs
 * that offer: it downloads each listed file with limits derived from its listed size, checks size
 * and SHA-256, and only when all match hands them to InstallFiles. Both turn every thrown error
 * into an UpdateResult, and every result passes through finish, which logs it.
 */
#include "update/updater.h"

#include <algorithm>
#include <limits>

#include "update/install_files.h"
#include "update/update_keys.h"
#include "update/version_number.h"

namespace pitdesk::update {

void CheckServerAddress(const QUrl& server) {
  const QString scheme = server.scheme();
  const QString host = server.host();
  if (!server.isValid() || host.isEmpty())
    Refuse(UpdateTexts::tr("The update server address \"%1\" is not valid").arg(server.toDisplayString()));
  const bool local = host == u"127.0.0.1" || host == u"localhost";
  if (scheme != u"https" && !(scheme == u"http" && local))
    Refuse(UpdateTexts::tr("The update server address %1 must start with https://").arg(server.toDisplayString()));
}

int FileDeadlineMs(const UpdateConfig& config, qint64 size) {
  // The base deadline plus the time at the slowest allowed rate: 30000 ms with 5000000 bytes at
  // 100000 B/s gives 80000 ms; the max avoids dividing by zero.
  const qint64 ms = config.deadlineMs + size * 1000 / std::max<qint64>(1, config.slowestBytesPerSecond);
  return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

// log_ takes its path from config_, since config has already been moved from.
Updater::Updater(UpdateConfig config) : config_(std::move(config)), log_(config_.logFile) {}

QUrl Updater::urlOf(const QString& name) const {
  QUrl base = config_.server;
  if (!base.path().endsWith(u'/')) base.setPath(base.path() + u'/');
  const QUrl url = base.resolved(QUrl(name));
  // A name such as "//other/x" or a full URL resolves elsewhere and is refused before any request.
  if (url.scheme() != config_.server.scheme() || url.host() != config_.server.host() ||
      url.port() != config_.server.port())
    Refuse(UpdateTexts::tr("%1 is not on the update server").arg(url.toDisplayString()));
  return url;
}

UpdateResult Updater::finish(UpdateResult result) {
  // The user's message is logged as it is, and a log failure is added to the message afterwards,
  // so the note itself never goes into the log.
  log_.write(result.message);
  if (!log_.error().isEmpty())
    result.message += UpdateTexts::tr("\n(The update log could not be written: %1)").arg(log_.error());
  return result;
}

UpdateResult Updater::check() {
  // A failed check leaves nothing to install, and a cancel from an earlier run no longer applies.
  offered_.reset();
  cancel_ = {};
  try {
    CheckServerAddress(config_.server);
    const QUrl url = urlOf(QStringLiteral("Pitdesk.INF"));
    log_.write(QStringLiteral("Check: fetching %1 (running version %2)").arg(url.toDisplayString(),
                                                                             config_.currentVersion));
    const QByteArray bytes =
        Fetch(network_, url, {kMaxControlFileSize, config_.timeoutMs, config_.deadlineMs}, {}, &cancel_);
    ControlFile control = ReadControlFile(bytes, config_.publicKey);
    log_.write(QStringLiteral("Check: signature good, offered version %1 with %2 files")
                   .arg(control.version)
                   .arg(control.files.size()));
    for (const OfferedFile& file : control.files)
      if (!IsProgramFile(file.name))
        Unusable(UpdateTexts::tr("Pitdesk.INF offers %1, which is not one of Pitdesk's program files (%2); the "
                                 "update cannot be used")
                     .arg(file.name, ProgramFileNames().join(QStringLiteral(", "))));
    // An equal version counts as up to date, so offered_ is only set for a strictly newer one.
    if (CompareVersions(control.version, config_.currentVersion) <= 0)
      return finish({UpdateOutcome::UpToDate,
                     UpdateTexts::tr("Pitdesk %1 is up to date (the server offers %2)")
                         .arg(config_.currentVersion, control.version)});
    const QString version = control.version;
    offered_ = std::move(control);
    return finish({UpdateOutcome::NewerAvailable, UpdateTexts::tr("Version %1 is available").arg(version)});
  } catch (const UpdateError& e) {
    return finish({e.outcome(), e.message()});
  } catch (const std::exception& e) {
    return finish({UpdateOutcome::Failed, QString::fromStdString(e.what())});
  }
}

UpdateResult Updater::install(const FetchProgress& progress) {
  if (!offered_) return finish({UpdateOutcome::Failed, UpdateTexts::tr("No newer version has been found to install")});
  cancel_ = {};
  try {
    // The listed sizes give the total that progress is reported against.
    qint64 total = 0;
    for (const OfferedFile& file : offered_->files) total += file.size;
    qint64 done = 0;
    std::vector<VerifiedFile> verified;
    for (const OfferedFile& file : offered_->files) {
      const QUrl url = urlOf(file.name);
      log_.write(QStringLiteral("Download: %1 (%2 bytes)").arg(url.toDisplayString()).arg(file.size));
      // The listed size is also the byte limit, so a longer body is stopped during the download.
      const FetchLimits limits{file.size, config_.timeoutMs, FileDeadlineMs(config_, file.size)};
      // Progress adds the bytes of the files already done: files of 100 and 300 bytes, 150 into
      // the second, report 250 of 400.
      QByteArray bytes = Fetch(network_, url, limits, [&](qint64 received, qint64) {
        if (progress) progress(done + received, total);
      }, &cancel_);
      // A body shorter than listed passes Fetch but is refused here.
      if (bytes.size() != file.size)
        Refuse(UpdateTexts::tr("%1 has %2 bytes, not the %3 Pitdesk.INF lists")
                   .arg(file.name)
                   .arg(bytes.size())
                   .arg(file.size));
      // Every file is checked before InstallFiles runs, so a refused file leaves the program
      // folder untouched.
      if (Sha256(bytes) != file.sha256)
        Refuse(UpdateTexts::tr("%1 does not match its SHA-256 in Pitdesk.INF; nothing was replaced").arg(file.name));
      log_.write(QStringLiteral("Download: %1 checked (size and SHA-256 match)").arg(file.name));
      done += file.size;
      verified.push_back({file.name, std::move(bytes)});
    }
    // Reports completion even when the last progress signal fell short of the total.
    if (progress) progress(total, total);
    return finish(InstallFiles(verified, offered_->version, config_.programFolder, config_.keepFolder,
                               config_.beforeReplace));
  } catch (const UpdateError& e) {
    if (e.outcome() == UpdateOutcome::Cancelled)
      return finish({e.outcome(), e.message() + UpdateTexts::tr("; nothing was replaced")});
    return finish({e.outcome(), e.message()});
  } catch (const std::exception& e) {
    return finish({UpdateOutcome::Failed, QString::fromStdString(e.what())});
  }
}

}  // namespace pitdesk::update
