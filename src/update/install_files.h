#pragma once
// Puts verified release files in place: into the program's folder, all or
// none, when every target there can be written; otherwise into a folder of
// their own for the user to install. Only the program's own files are ever
// written, and nothing is run.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "update/staged_files.h"
#include "update/update_result.h"

namespace pitdesk::update {

struct VerifiedFile {
  QString name;  // a plain file name
  QByteArray bytes;
};

// The files an update may replace: the programs in the program's folder.
// Settings, sessions and every other file there are never written.
const QStringList& ProgramFileNames();
bool IsProgramFile(const QString& name);

// Installed when all files replaced those in `programFolder`; KeptForInstall
// when one of them cannot be written there and the files went to
// `keepFolder` instead (the program folder then is as it was). Throws
// UpdateError: Unusable for a name that is not a program file, Failed for a
// link where a file goes, for a failure that could not be undone, or when
// neither folder could be written. `before` is passed to StagedFiles.
UpdateResult InstallFiles(const std::vector<VerifiedFile>& files, const QString& version,
                          const QString& programFolder, const QString& keepFolder,
                          const StagedFiles::BeforeReplace& before = {});

}  // namespace pitdesk::update
