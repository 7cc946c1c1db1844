#include "session/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>

#include "session/temporary_files.h"

namespace pitdesk {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path
constexpr int kNameAttempts = 100;

std::string Reason(int error) { return std::strerror(error); }

FileWriteError WriteFailure(const fs::path& path, const std::string& reason) { return FileWriteError(path, reason); }

// A file too large for `ulimit -f` must fail with EFBIG, which is reported,
// instead of the signal that ends the process without a word.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// A short name, so that a target whose own name is as long as a file name
// may be still gets a temporary file beside it.
std::string TemporaryName() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  std::string name = ".pitdesk-";
  for (int i = 0; i < 8; ++i) name += kChars[pick(random)];
  return name;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename is done; a folder we cannot open is not flushed
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  // Some file systems cannot flush a folder (EINVAL); anything else means the
  // rename may not be on the disk.
  if (rc != 0 && error != EINVAL) throw FileWriteError(folder, Reason(error));
}

// The kernel's fs.protected_symlinks rule, which our own following of links
// must not bypass: a link in a folder that is writable by all and sticky
// (/tmp) is followed only when it is the user's own or the folder's owner's.
// Another account could otherwise plant it to steer a write anywhere the
// user may write.
bool MayFollow(const fs::path& link, const struct stat& link_stat) {
  if (link_stat.st_uid == ::geteuid()) return true;
  const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
  struct stat folder_stat {};
  if (::stat(folder.c_str(), &folder_stat) != 0) return false;
  const bool shared = (folder_stat.st_mode & S_ISVTX) != 0 && (folder_stat.st_mode & S_IWOTH) != 0;
  return !shared || folder_stat.st_uid == link_stat.st_uid;
}

}  // namespace

fs::path RealTarget(const fs::path& path) {
  fs::path current = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    if (!MayFollow(current, st))
      throw WriteFailure(path, "the symbolic link " + current.string() +
                                   " belongs to another account in a shared folder and is not followed");
    std::array<char, PATH_MAX> buffer{};
    const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
    if (n < 0) throw WriteFailure(path, Reason(errno));
    const fs::path link(std::string(buffer.data(), static_cast<std::size_t>(n)));
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  throw WriteFailure(path, Reason(ELOOP));
}

AtomicFile::AtomicFile(const fs::path& path) : path_(path) {
  IgnoreFileSizeSignal();
  if (path.empty()) throw WriteFailure(path, "no file name given");
  real_ = RealTarget(path);
  if (!real_.has_filename()) throw WriteFailure(path, Reason(EISDIR));

  struct stat st {};
  const bool exists = ::stat(real_.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) throw WriteFailure(path, Reason(EISDIR));
    if (!S_ISREG(st.st_mode)) throw WriteFailure(path, "not a regular file");
    // The mode bits count even for root, who may write anywhere: a file
    // nobody may write was protected on purpose.
    if ((st.st_mode & 0222) == 0 || (::access(real_.c_str(), W_OK) != 0 && errno == EACCES))
      throw WriteFailure(path, "the file is write-protected");
  }

  const fs::path folder = real_.has_parent_path() ? real_.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    temporary_ = folder / TemporaryName();
    // New files get the usual mode through the process's umask.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) fail(errno);
  }
  if (fd_ < 0) fail(EEXIST);
  temporary_files::Register(temporary_.c_str());
  if (exists && ::fchmod(fd_, st.st_mode & 07777) != 0) fail(errno);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) {
    ::unlink(temporary_.c_str());
  }
  if (!temporary_.empty()) temporary_files::Unregister(temporary_.c_str());
}

void AtomicFile::fail(int error) const { throw WriteFailure(path_, Reason(error)); }

void AtomicFile::write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    done += static_cast<std::size_t>(n);
  }
}

void AtomicFile::write(std::string_view bytes) {
  write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void AtomicFile::commit() {
  if (::fsync(fd_) != 0) fail(errno);
  const int rc = ::close(fd_);
  fd_ = -1;
  if (rc != 0) fail(errno);
  if (::rename(temporary_.c_str(), real_.c_str()) != 0) fail(errno);
  committed_ = true;
  try {
    SyncFolder(real_.has_parent_path() ? real_.parent_path() : fs::path("."));
  } catch (const FileWriteError& e) {
    throw WriteFailure(path_, e.reason());
  }
}

bool SameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  if (a.empty() || b.empty() || ::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void RefuseOverwritingInput(const fs::path& output, std::initializer_list<fs::path> inputs) {
  for (const fs::path& input : inputs)
    if (SameFile(output, input))
      throw WriteFailure(output, "it is the file read from (" + input.string() + "); choose another name");
}

void WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  AtomicFile file(path);
  file.write(bytes);
  file.commit();
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  AtomicFile file(path);
  file.write(bytes);
  file.commit();
}

}  // namespace pitdesk
