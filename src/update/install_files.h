#pragma once
// Puts verified release files in place: into the program's folder when every
// target there can be written, otherwise into a folder of their own for the
// user to install. Nothing is run.
#include <QByteArray>
#include <QString>
#include <vector>

#include "update/update_result.h"

namespace pitdesk::update {

struct VerifiedFile {
  QString name;  // a plain file name
  QByteArray bytes;
};

// Installed when all files replaced those in `programFolder`; KeptForInstall
// when one of them cannot be written there and the files went to
// `keepFolder` instead. Throws UpdateError (Failed) when neither worked.
UpdateResult InstallFiles(const std::vector<VerifiedFile>& files, const QString& version,
                          const QString& programFolder, const QString& keepFolder);

}  // namespace pitdesk::update
