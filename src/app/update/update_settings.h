#pragma once
// Where the program update looks and whom it trusts: the built-in release
// server and key, overridden by Pitdesk.ini
//   [Update]
//   Server=https://...
//   PublicKey=BASE64
#include <QString>

#include "app/platform/ini_file.h"
#include "update/updater.h"

namespace pitdesk::app {

namespace keys {
inline const QString kUpdate = QStringLiteral("Update");
}

// The settings for the running program: its version and folder, the
// user's data folder for files it cannot install, the log in `logFile`
// (WUPDATE.LOG beside Pitdesk.ini, AppPaths).
update::UpdateConfig ReadUpdateConfig(const IniFile& ini, const QString& logFile);

}  // namespace pitdesk::app
