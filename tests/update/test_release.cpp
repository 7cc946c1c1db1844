/*
 * Stages a fake release. publish serves each file under /NAME and builds a control file listing
 * each one's name, SHA-256 and size, signed with the test key or a given one and served as
 * /Pitdesk.INF. config points an UpdateConfig at that server and at folders inside one temporary
 * root, so the updater under test reads, installs and logs only there.
 */
#include "test_release.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "session/atomic_file.h"

namespace pitdesk::testing {

QByteArray ReadWhole(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, so a missing file compares equal to "".
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

TestRelease::TestRelease() {
  // A constructor cannot return an error, so a missing temporary folder is thrown.
  if (!root_.isValid() || !QDir().mkpath(programFolder())) throw std::runtime_error("no temporary folder");
}

void TestRelease::publish(const QString& version, const std::map<QString, QByteArray>& files,
                          const QByteArray& signingKey) {
  update::ControlFile control;
  control.version = version;
  control.notes = {QStringLiteral("Faster download"), QStringLiteral("Ærø track names")};
  // std::map visits names in sorted order, so that is the order of the files in the control file.
  for (const auto& [name, bytes] : files) {
    control.files.push_back({name, update::Sha256(bytes), bytes.size()});
    server.serve(u'/' + name, {200, bytes});
  }
  const QByteArray secret = signingKey.isEmpty() ? key.secretKey : signingKey;
  server.serve(QStringLiteral("/Pitdesk.INF"), {200, update::SignControlFile(update::ControlFileBody(control), secret)});
}

void TestRelease::replaceServedFile(const QString& name, const QByteArray& bytes) {
  // The control file is left as published, so its hash and size no longer describe these bytes.
  server.serve(u'/' + name, {200, bytes});
}

update::UpdateConfig TestRelease::config(const QString& current) const {
  update::UpdateConfig c;
  c.server = server.url();
  c.publicKey = key.publicKey;
  c.currentVersion = current;
  c.programFolder = programFolder();
  c.keepFolder = keepFolder();
  c.logFile = logFile();
  c.timeoutMs = 5000;
  return c;
}

void TestRelease::writeProgramFile(const QString& name, const QByteArray& bytes) const {
  WriteFileAtomically(QDir(programFolder()).filePath(name).toStdString(), bytes.toStdString());
}

QByteArray TestRelease::programFile(const QString& name) const {
  return ReadWhole(QDir(programFolder()).filePath(name));
}

QStringList TestRelease::logLines() const {
  // SkipEmptyParts drops the empty piece after the last newline.
  return QString::fromUtf8(ReadWhole(logFile())).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace pitdesk::testing
