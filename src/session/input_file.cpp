/*
 * Reads a whole file into a string after fstat shows it is a regular file no larger than the
 * limit; any failure throws FileReadError carrying the path and the reason.
 */
#include "session/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pitdesk {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& reason) {
  throw FileReadError(path.string() + ": " + reason);
}

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string ReadInputFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK keeps the open itself from waiting on a FIFO before the type check can refuse it.
  // The Descriptor closes the file on every exit, including thrown ones.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) Fail(path, std::strerror(errno));
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) Fail(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) Fail(path, std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) Fail(path, "not a regular file");
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
    Fail(path, "larger than " + std::to_string(maxBytes) + " bytes");

  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path, std::strerror(errno));
    // A zero-byte read before the stat size is reached means the file shrank.
    if (n == 0) Fail(path, "the file changed while it was read");
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

}  // namespace pitdesk
