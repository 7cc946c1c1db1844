#pragma once
// A release on the test server: a key pair made for the test, files and a
// Pitdesk.INF signed with that key, and a program folder to update.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>

#include "test_http_server.h"
#include "update/control_file.h"
#include "update/update_keys.h"
#include "update/updater.h"

namespace pitdesk::testing {

class TestRelease {
 public:
  TestRelease();

  // Offers `files` as `version`, signed with the test key (or `signingKey`).
  void publish(const QString& version, const std::map<QString, QByteArray>& files,
               const QByteArray& signingKey = {});
  // Replaces one file's bytes on the server after Pitdesk.INF was made.
  void replaceServedFile(const QString& name, const QByteArray& bytes);

  // Settings for the running version `current` against this server.
  update::UpdateConfig config(const QString& current = QStringLiteral("1.0.0.0")) const;

  QString programFolder() const { return root_.filePath("program"); }
  QString keepFolder() const { return root_.filePath("kept"); }
  QString logFile() const { return root_.filePath("WUPDATE.LOG"); }
  void writeProgramFile(const QString& name, const QByteArray& bytes) const;
  QByteArray programFile(const QString& name) const;
  QStringList logLines() const;

  TestHttpServer server;
  update::KeyPair key = update::NewKeyPair();

 private:
  QTemporaryDir root_;
};

QByteArray ReadWhole(const QString& path);

}  // namespace pitdesk::testing
