#include "update/install_files.h"

#include <QDir>
#include <filesystem>
#include <memory>

#include "session/atomic_file.h"

namespace pitdesk::update {
namespace {

std::filesystem::path InFolder(const QString& folder, const QString& name) {
  return std::filesystem::path(folder.toStdString()) / name.toStdString();
}

// Every target is opened (its temporary written) before any is renamed, so
// a folder or file that refuses shows before anything changed.
std::vector<std::unique_ptr<AtomicFile>> Prepare(const std::vector<VerifiedFile>& files, const QString& folder) {
  std::vector<std::unique_ptr<AtomicFile>> prepared;
  for (const VerifiedFile& file : files) {
    prepared.push_back(std::make_unique<AtomicFile>(InFolder(folder, file.name)));
    prepared.back()->write(std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())));
  }
  return prepared;
}

void Commit(std::vector<std::unique_ptr<AtomicFile>>& prepared) {
  for (std::size_t i = 0; i < prepared.size(); ++i) {
    try {
      prepared[i]->commit();
    } catch (const FileWriteError& e) {
      Fail(UpdateTexts::tr("%1 (%2 of %3 files were already replaced)")
               .arg(QString::fromStdString(e.what()))
               .arg(i)
               .arg(prepared.size()));
    }
  }
}

}  // namespace

UpdateResult InstallFiles(const std::vector<VerifiedFile>& files, const QString& version,
                          const QString& programFolder, const QString& keepFolder) {
  QString whyNot;
  try {
    auto prepared = Prepare(files, programFolder);
    Commit(prepared);
    return {UpdateOutcome::Installed, UpdateTexts::tr("Version %1 was installed in %2").arg(version, programFolder)};
  } catch (const FileWriteError& e) {
    whyNot = QString::fromStdString(e.what());
  }

  const QString folder = QDir(keepFolder).filePath(QStringLiteral("Pitdesk-%1").arg(version));
  if (!QDir().mkpath(folder)) Fail(UpdateTexts::tr("%1; and the folder %2 cannot be made").arg(whyNot, folder));
  try {
    auto prepared = Prepare(files, folder);
    Commit(prepared);
  } catch (const FileWriteError& e) {
    Fail(UpdateTexts::tr("%1; and %2").arg(whyNot, QString::fromStdString(e.what())));
  }
  return {UpdateOutcome::KeptForInstall,
          UpdateTexts::tr("The program folder %1 cannot be changed (%2). The checked files of version %3 are in "
                         "%4: close Pitdesk and copy them into %1 with administrator rights.")
              .arg(programFolder, whyNot, version, folder)};
}

}  // namespace pitdesk::update
