#include "app/update/update_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "app/platform/app_info.h"
#include "update/update_defaults.h"
#include "update/update_keys.h"

namespace pitdesk::app {

update::UpdateConfig ReadUpdateConfig(const IniFile& ini, const QString& logFile) {
  update::UpdateConfig config;
  config.server = QUrl(ini.text(keys::kUpdate, QStringLiteral("Server"), update::DefaultUpdateServer().toString()));
  // A key that is not Base64 gives an empty key, which the check refuses
  // with its own message rather than falling back to the built-in one.
  config.publicKey = update::DecodeKey(ini.text(keys::kUpdate, QStringLiteral("PublicKey"), update::kReleasePublicKey));
  config.currentVersion = ProgramVersion();
  config.programFolder = QCoreApplication::applicationDirPath();
  config.keepFolder =
      QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("updates"));
  config.logFile = logFile;
  return config;
}

}  // namespace pitdesk::app
