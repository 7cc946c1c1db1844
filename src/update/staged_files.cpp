/*
 * Replaces files through one directory descriptor, so every lookup, create and rename is relative
 * to the folder opened in the constructor. stage writes each new file to a randomly named
 * temporary beside its target and records what stood there; replace then moves each old file aside
 * under another random name and renames the temporary into place with RENAME_NOREPLACE. The Staged
 * fields temporary, aside and replaced track each file's state so that putBack can undo in reverse
 * order and the destructor can remove leftover temporaries. All stage calls must come before
 * replace.
 */
#include "update/staged_files.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "update/update_result.h"

namespace pitdesk::update {
namespace {

// Bounds the retries when a random name is already taken; any error other than EEXIST ends the
// attempts at once.
constexpr int kNameAttempts = 100;

using Kind = InstallError::Kind;

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The leading dot hides the file from plain listings; eight characters from 36 make a clash with
// an earlier name unlikely.
std::string TemporaryName() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".pitdesk-update-";
  // sizeof counts the terminating NUL, so the bound is 36 and indexes 0 to 35 are drawn.
  for (int i = 0; i < 8; ++i) name += kChars[QRandomGenerator::system()->bounded(int(sizeof kChars - 1))];
  return name;
}

// write may store fewer bytes than asked or be interrupted, so it loops until all are written; on
// failure errno tells why.
bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += n;
  }
  return true;
}

}  // namespace

StagedFiles::StagedFiles(const QString& folder) : folder_(folder) {
  // O_DIRECTORY makes a path that is not a folder fail here, reported as NotWritable so the caller
  // can fall back.
  folderFd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0)
    throw InstallError(Kind::NotWritable, UpdateTexts::tr("The folder %1 cannot be opened: %2").arg(folder, Reason(errno)));
}

// An old file still set aside here is one that could not be put back: it is
// kept, and the error named it.
StagedFiles::~StagedFiles() {
  for (const Staged& file : files_)
    if (!file.temporary.empty()) ::unlinkat(folderFd_, file.temporary.c_str(), 0);
  if (folderFd_ >= 0) ::close(folderFd_);
}

QString StagedFiles::where(const QString& name) const { return QDir(folder_).filePath(name); }

void StagedFiles::stage(const QString& name, const QByteArray& bytes) {
  const QByteArray local = QFile::encodeName(name);
  Staged file;
  file.name = name;
  mode_t mode = 0755;
  struct stat st {};
  // AT_SYMLINK_NOFOLLOW examines a link itself, so a link at the target name is found and refused
  // rather than followed.
  if (::fstatat(folderFd_, local.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode))
      throw InstallError(Kind::Link, UpdateTexts::tr("%1 is a symbolic link; the update replaces no file through a "
                                                     "link. Remove the link or put the program file there.")
                                         .arg(where(name)));
    if (S_ISDIR(st.st_mode))
      throw InstallError(Kind::NotWritable, UpdateTexts::tr("%1 is a folder").arg(where(name)));
    if (!S_ISREG(st.st_mode))
      throw InstallError(Kind::NotWritable, UpdateTexts::tr("%1 is not a regular file").arg(where(name)));
    // As the atomic writer: a file nobody may write was protected on purpose,
    // also against root.
    if ((st.st_mode & 0222) == 0 ||
        (::faccessat(folderFd_, local.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 && errno == EACCES))
      throw InstallError(Kind::NotWritable, UpdateTexts::tr("%1 is write-protected").arg(where(name)));
    file.existed = true;
    // Device and inode let replaceOne tell whether the same file still stands there.
    file.device = st.st_dev;
    file.inode = st.st_ino;
    // 07777 keeps the permission and special bits of the old file for the new one.
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    throw InstallError(Kind::NotWritable, QStringLiteral("%1: %2").arg(where(name), Reason(errno)));
  }

  int fd = -1;
  // O_EXCL with O_NOFOLLOW never reuses or follows anything already at the name; EEXIST just draws
  // another name.
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    file.temporary = TemporaryName();
    fd = ::openat(folderFd_, file.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  file.existed ? 0600 : mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    file.temporary.clear();
    throw InstallError(Kind::NotWritable,
                       UpdateTexts::tr("No file can be made in the folder %1: %2").arg(folder_, Reason(error)));
  }
  files_.push_back(file);  // from here on the destructor removes the temporary file
  // fsync before the rename makes the content durable before the file takes the target's name.
  bool written = WriteAll(fd, bytes) && (!file.existed || ::fchmod(fd, mode) == 0) && ::fsync(fd) == 0;
  int error = written ? 0 : errno;
  // A close failure counts only when nothing failed before, so the first errno is the one
  // reported.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written)
    throw InstallError(Kind::NotWritable, UpdateTexts::tr("%1 cannot be written: %2").arg(where(name), Reason(error)));
}

// putBack always throws, so the first failed replacement ends the loop and no later file is
// touched.
void StagedFiles::replace(const BeforeReplace& before) {
  for (Staged& file : files_) {
    if (before) before(file.name);
    try {
      replaceOne(file);
    } catch (const InstallError& e) {
      putBack(e.message());
    }
  }
  ::fsync(folderFd_);
  // The old files set aside go now; a failure to remove one leaves a hidden
  // file behind, not a broken program.
  for (Staged& file : files_) {
    // A failed unlink keeps the aside name recorded; the destructor removes only temporaries, so
    // that file stays.
    if (!file.aside.empty() && ::unlinkat(folderFd_, file.aside.c_str(), 0) == 0) file.aside.clear();
  }
  ::fsync(folderFd_);
}

void StagedFiles::replaceOne(Staged& file) {
  const QByteArray local = QFile::encodeName(file.name);
  // What stands there must still be what was looked at when staging.
  struct stat st {};
  const bool exists = ::fstatat(folderFd_, local.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  // A file that was absent at staging must still be absent now, with ENOENT as the reason.
  const bool same = file.existed ? exists && S_ISREG(st.st_mode) && st.st_dev == file.device && st.st_ino == file.inode
                                 : !exists && errno == ENOENT;
  if (!same)
    throw InstallError(Kind::NotWritable,
                       UpdateTexts::tr("%1 was changed by something else during the update").arg(where(file.name)));
  if (file.existed) {
    std::string aside;
    int rc = -1;
    // RENAME_NOREPLACE keeps the move aside from overwriting anything that took the random name
    // meanwhile.
    for (int attempt = 0; attempt < kNameAttempts && rc != 0; ++attempt) {
      aside = TemporaryName();
      rc = ::renameat2(folderFd_, local.constData(), folderFd_, aside.c_str(), RENAME_NOREPLACE);
      if (rc != 0 && errno != EEXIST) break;
    }
    if (rc != 0)
      throw InstallError(Kind::NotWritable, UpdateTexts::tr("%1 cannot be replaced: %2").arg(where(file.name), Reason(errno)));
    file.aside = aside;
  }
  // NOREPLACE refuses a file that appeared at the target since the old one was moved; the old file
  // then goes back, and if that fails its aside name stays set for putBack to report.
  if (::renameat2(folderFd_, file.temporary.c_str(), folderFd_, local.constData(), RENAME_NOREPLACE) != 0) {
    const int error = errno;
    if (file.existed && ::renameat(folderFd_, file.aside.c_str(), folderFd_, local.constData()) == 0) file.aside.clear();
    throw InstallError(Kind::NotWritable,
                       UpdateTexts::tr("%1 cannot be replaced: %2").arg(where(file.name), Reason(error)));
  }
  // The temporary name is now the target, so clearing it keeps the destructor from deleting the
  // new file.
  file.temporary.clear();
  file.replaced = true;
}

// Undoes the replacements made so far, the last first, and throws.
void StagedFiles::putBack(const QString& why) {
  QStringList notRestored;
  // Reverse order undoes the most recent replacement first.
  for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
    Staged& file = *it;
    const QString kept = UpdateTexts::tr("%1 (the old file is %2)").arg(where(file.name), where(QString::fromStdString(file.aside)));
    // A file moved aside but never replaced is one whose move back in replaceOne failed; it cannot
    // be restored here.
    if (!file.aside.empty() && !file.replaced) notRestored << kept;  // set aside, the new one not in
    if (!file.replaced) continue;
    const QByteArray local = QFile::encodeName(file.name);
    // renameat overwrites, so the old file goes back over the new one; a file that did not exist
    // before is simply removed.
    const bool back = file.existed ? ::renameat(folderFd_, file.aside.c_str(), folderFd_, local.constData()) == 0
                                   : ::unlinkat(folderFd_, local.constData(), 0) == 0;
    if (back) {
      file.aside.clear();
      file.replaced = false;
    } else {
      notRestored << (file.existed ? kept : where(file.name));
    }
  }
  ::fsync(folderFd_);
  // Mixed when any file stayed changed; otherwise all is as it was and the error is NotWritable.
  if (!notRestored.isEmpty())
    throw InstallError(Kind::Mixed, UpdateTexts::tr("%1; and %2 could not be put back as it was")
                                        .arg(why, notRestored.join(QStringLiteral(", "))));
  throw InstallError(Kind::NotWritable, UpdateTexts::tr("%1; the files already replaced were put back").arg(why));
}

}  // namespace pitdesk::update
