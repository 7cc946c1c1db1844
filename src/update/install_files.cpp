/*
 * Installs verified files by staging them all through StagedFiles in the program folder and then
 * replacing the targets, after checking that every name is one of the fixed program file names.
 * When the program folder turns out not to be writable, the same files are staged and put in place
 * in a versioned folder under the keep folder instead, and the user is told to copy them by hand.
 */
#include "update/install_files.h"

#include <QDir>

namespace pitdesk::update {
namespace {

// Throws InstallError; the folder is as it was unless the kind is Mixed.
void InstallInto(const QString& folder, const std::vector<VerifiedFile>& files,
                 const StagedFiles::BeforeReplace& before) {
  // Every file is written beside its target before any target is replaced, so a write failure
  // leaves the folder untouched; the StagedFiles destructor removes what was staged.
  StagedFiles staged(folder);
  for (const VerifiedFile& file : files) staged.stage(file.name, file.bytes);
  staged.replace(before);
}

}  // namespace

const QStringList& ProgramFileNames() {
  static const QStringList names = {QStringLiteral("pitdesk"), QStringLiteral("pitdesk-cli")};
  return names;
}

bool IsProgramFile(const QString& name) { return ProgramFileNames().contains(name); }

UpdateResult InstallFiles(const std::vector<VerifiedFile>& files, const QString& version,
                          const QString& programFolder, const QString& keepFolder,
                          const StagedFiles::BeforeReplace& before) {
  // One unknown name stops the whole install before any file is written.
  for (const VerifiedFile& file : files)
    if (!IsProgramFile(file.name))
      Unusable(UpdateTexts::tr("%1 is not one of Pitdesk's program files (%2); nothing was installed")
                   .arg(file.name, ProgramFileNames().join(QStringLiteral(", "))));
  QString whyNot;
  try {
    InstallInto(programFolder, files, before);
    return {UpdateOutcome::Installed, UpdateTexts::tr("Version %1 was installed in %2").arg(version, programFolder)};
  } catch (const InstallError& e) {
    // Only NotWritable falls back: a Link needs the user to act, and Mixed means the program
    // folder has already changed.
    if (e.kind() != InstallError::Kind::NotWritable) Fail(e.message());
    whyNot = e.message();
  }

  // For version 2.1 the files go to "Pitdesk-2.1" inside the keep folder.
  const QString folder = QDir(keepFolder).filePath(QStringLiteral("Pitdesk-%1").arg(version));
  if (!QDir().mkpath(folder)) Fail(UpdateTexts::tr("%1; and the folder %2 cannot be made").arg(whyNot, folder));
  try {
    // The before-replace callback is used for the program folder only.
    InstallInto(folder, files, {});
  } catch (const InstallError& e) {
    Fail(UpdateTexts::tr("%1; and %2").arg(whyNot, e.message()));
  }
  return {UpdateOutcome::KeptForInstall,
          UpdateTexts::tr("The program folder %1 cannot be changed (%2). The checked files of version %3 are in "
                         "%4: close Pitdesk and copy them into %1 with administrator rights.")
              .arg(programFolder, whyNot, version, folder)};
}

}  // namespace pitdesk::update
