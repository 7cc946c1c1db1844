#pragma once
// The one way a file of the user's reaches the disk. The bytes go to a
// temporary file in the target's real folder (symbolic links followed where
// the kernel would follow them), which is flushed to disk and renamed over
// the target, and the folder is flushed after the rename. Until the rename the old file is untouched, so a failure,
// a full disk or a killed process never costs the user the file they had.
// An existing target keeps its mode; a write-protected one is refused.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pitdesk {

// A file could not be written; what() names it and gives the reason, e.g.
// "Cannot write /a/b.orv: Permission denied".
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(const std::filesystem::path& path, const std::string& reason)
      : std::runtime_error("Cannot write " + path.string() + ": " + reason), path_(path), reason_(reason) {}
  // A failure that is not about one file, e.g. "There is no session to save".
  explicit FileWriteError(const std::string& message) : std::runtime_error(message) {}

  const std::filesystem::path& path() const { return path_; }
  // "Permission denied", "the file is write-protected", ...
  const std::string& reason() const { return reason_; }

 private:
  std::filesystem::path path_;
  std::string reason_;
};

// The file a write to `path` really replaces: symbolic links are followed,
// also to a file that does not exist yet. Relative link targets are taken
// from the link's folder. Throws FileWriteError for a loop of links, and for
// a link the kernel would not follow either (fs.protected_symlinks): one of
// another account in a sticky folder writable by all, such as /tmp, unless
// that account owns the folder.
std::filesystem::path RealTarget(const std::filesystem::path& path);

class AtomicFile {
 public:
  // Checks the target and creates the temporary file. Throws FileWriteError
  // for a folder, a write-protected file or a folder that takes no new file.
  explicit AtomicFile(const std::filesystem::path& path);
  // Removes the temporary file unless commit() succeeded.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(std::span<const std::uint8_t> bytes);
  void write(std::string_view bytes);
  // Flushes, renames over the target and flushes the folder.
  void commit();

  // The path as given, for messages.
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& temporaryPath() const { return temporary_; }

 private:
  [[noreturn]] void fail(int error) const;

  std::filesystem::path path_;
  std::filesystem::path real_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

// True when `a` and `b` are the same existing file, links followed: the same
// device and inode, so a hard link or another spelling of the path counts.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Refuses a write that would replace a file the same command reads: throws
// FileWriteError naming `output` when it is the same file as one of `inputs`,
// e.g. "Cannot write a.orv: it is the file read from (a.orv); choose another
// name".
void RefuseOverwritingInput(const std::filesystem::path& output,
                            std::initializer_list<std::filesystem::path> inputs);

// Writes `bytes` as the whole new content of `path`, atomically.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace pitdesk
