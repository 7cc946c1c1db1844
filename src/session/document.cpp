#include "session/document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pitdesk {

TimerDocument::TimerDocument()
    : image_(std::make_unique<ImageBuffer>()), decoded_(std::make_unique<DecodedImage>()) {
  image_->fill(0);
}

void TimerDocument::clearImage() { image_->fill(0); }

void TimerDocument::replaceWith(TimerDocument&& loaded) {
  *image_ = *loaded.image_;
  *decoded_ = std::move(*loaded.decoded_);
  imageSize_ = loaded.imageSize_;
  holdsImage_ = loaded.holdsImage_;
  noSessionReason_ = std::move(loaded.noSessionReason_);
  model_ = loaded.model_;
  imageModel_ = loaded.imageModel_;
}

namespace {

constexpr std::size_t kReadBlock = 32768;

LoadResult FileError(std::uint64_t size, const std::filesystem::path& path, int error) {
  return {LoadStatus::FileError, size, path.string() + ": " + std::strerror(error)};
}

// Opens a file for reading and closes it on every path. The open does not
// block, so a FIFO or a device given as a session file cannot hang the
// program before it is refused as not a regular file.
class ReadFile {
 public:
  explicit ReadFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~ReadFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads until `count` bytes arrived or the file ends; returns the bytes read
// or -1 with errno set.
ssize_t ReadFully(int fd, std::uint8_t* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// The file ended before its size said it would: it changed while it was read.
LoadResult ShortRead(std::uint64_t size, const std::filesystem::path& path) {
  return {LoadStatus::FileError, size, path.string() + ": the file changed while it was read"};
}

// An image preceded by one extra byte: the byte is dropped.
bool HasLeadingByte(std::uint64_t size) { return size == kOrvaneImageSize + 1 || size == kCelvoImageSize + 1; }

}  // namespace

LoadResult TimerDocument::load(const std::filesystem::path& path, const LoadProgress& progress) {
  ReadFile file(path);
  if (file.fd() < 0) return FileError(0, path, errno);
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0) return FileError(0, path, errno);
  if (S_ISDIR(st.st_mode)) return FileError(0, path, EISDIR);
  if (!S_ISREG(st.st_mode)) return {LoadStatus::FileError, 0, path.string() + ": not a regular file"};
  const std::uint64_t fileSize = static_cast<std::uint64_t>(st.st_size);

  startLoad(path);
  imageSize_ = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, SIZE_MAX));
  if (HasLeadingByte(fileSize)) {
    std::uint8_t dropped;
    const ssize_t n = ReadFully(file.fd(), &dropped, 1);
    if (n < 0) return FileError(fileSize, path, errno);
    if (n != 1) return ShortRead(fileSize, path);
    --imageSize_;
  }
  if (!IsAcceptedImageSize(imageSize_)) return rejectSize(fileSize);

  std::size_t done = 0;
  while (done < imageSize_) {
    const ssize_t n = ReadFully(file.fd(), image_->data() + done, std::min(kReadBlock, imageSize_ - done));
    if (n < 0) return FileError(fileSize, path, errno);
    if (n == 0) return ShortRead(fileSize, path);
    done += static_cast<std::size_t>(n);
    if (progress) progress(done, imageSize_);
  }
  return finishLoad(fileSize);
}

LoadResult TimerDocument::loadBytes(const std::string& bytes) {
  const std::uint64_t fileSize = bytes.size();
  std::size_t skip = HasLeadingByte(fileSize) ? 1 : 0;
  startLoad({});
  imageSize_ = bytes.size() - skip;
  if (!IsAcceptedImageSize(imageSize_)) return rejectSize(fileSize);
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end(), image_->begin());
  return finishLoad(fileSize);
}

void TimerDocument::startLoad(const std::filesystem::path& path) {
  holdsImage_ = false;
  noSessionReason_ = path.empty() ? std::string("the last image held no session")
                                  : path.filename().string() + " held no session";
  clearImage();
  // Nothing of an earlier image may show through the new one.
  decoded_->clear();
}

LoadResult TimerDocument::rejectSize(std::uint64_t fileSize) {
  model_ = DeviceModel::None;
  return {LoadStatus::WrongSize, fileSize, {}};
}

LoadResult TimerDocument::finishLoad(std::uint64_t fileSize) {
  model_ = imageModel_ = DetectModel(*image_);
  if (model_ == DeviceModel::None) return {LoadStatus::NoSignature, fileSize, {}};
  holdsImage_ = true;
  DecodeImage(*image_, imageSize_, model_, *decoded_);
  return {LoadStatus::Loaded, fileSize, {}};
}

void TimerDocument::redecode() {
  if (!holdsImage_) return;
  decoded_->clear();
  DecodeImage(*image_, imageSize_, imageModel_, *decoded_);
}

void TimerDocument::save(const std::filesystem::path& path) const {
  if (!holdsImage_) throw SaveError("There is no session to save: " + noSessionReason_ + ".");
  WriteImageFile(path, *image_);
}

}  // namespace pitdesk
