#include "session/session_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "session/layout.h"

namespace pitdesk {

bool IsAcceptedImageSize(std::uint64_t size) {
  return size == kCelvoImageSize || size == kOrvaneImageSize || size == kSavedImageSize;
}

DeviceModel DetectModel(const ImageBuffer& image) {
  DeviceModel model = DeviceModel::None;
  if (ReadWordLE(image, layout::orvane::kSignatureOffset) == layout::kSignature) model = DeviceModel::Orvane;
  if (ReadWordBE(image, layout::celvo::kSignatureOffset) == layout::kSignature) model = DeviceModel::Celvo;
  return model;
}

namespace {

std::string SystemReason(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

// Closes a descriptor and removes a temporary file unless told to keep it.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
    fd_ = ::mkstemp(path_.data());
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Closes the file; returns 0 or the errno of a failing close.
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }
  void keep() { kept_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool kept_ = false;
};

}  // namespace

void WriteImageFile(const std::filesystem::path& path, const ImageBuffer& image) {
  // Write next to the target so the final rename stays on one file system.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  TemporaryFile tmp((dir / ("." + path.filename().string() + ".XXXXXX")).string());
  if (tmp.fd() < 0) throw SaveError(SystemReason("Cannot save", path, errno));

  // New session files get the usual permissions, not mkstemp's private ones.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(tmp.fd(), 0666 & ~mask);

  std::size_t written = 0;
  while (written < kSavedImageSize) {
    const ssize_t n = ::write(tmp.fd(), image.data() + written, kSavedImageSize - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw SaveError(SystemReason("Cannot save", path, errno));
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(tmp.fd()) != 0) throw SaveError(SystemReason("Cannot save", path, errno));
  if (const int err = tmp.close(); err != 0) throw SaveError(SystemReason("Cannot save", path, err));
  if (::rename(tmp.path().c_str(), path.c_str()) != 0) throw SaveError(SystemReason("Cannot save", path, errno));
  tmp.keep();
}

}  // namespace pitdesk
