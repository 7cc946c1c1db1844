#pragma once
// Replaces a set of files in one folder, all or nothing. The folder is opened
// once and each file is reached through it without following a link, so a
// link planted where a file goes is refused, never written through. Every new
// file is first written in full to a temporary file beside its target; only
// then are the targets replaced one by one, and a failure on the way puts
// back the files already replaced.
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pitdesk::update {

class InstallError : public std::runtime_error {
 public:
  enum class Kind {
    NotWritable,  // the folder or a file in it cannot be changed; all is as it was
    Link,         // a link stands where a file goes; all is as it was
    Mixed,        // a failure that could not be undone: some files are new
  };
  InstallError(Kind kind, const QString& message)
      : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}
  Kind kind() const { return kind_; }
  const QString& message() const { return message_; }

 private:
  Kind kind_;
  QString message_;
};

class StagedFiles {
 public:
  // Opens `folder`; throws InstallError (NotWritable) when it cannot be.
  explicit StagedFiles(const QString& folder);
  // Removes the temporary files and the old files set aside that are left.
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Writes `bytes` to a temporary file beside `name` (a plain file name) with
  // the mode of the file it replaces; a new file gets 0755 less the umask.
  // Throws InstallError.
  void stage(const QString& name, const QByteArray& bytes);

  // Called before each file replaces the old one; tests change the folder there.
  using BeforeReplace = std::function<void(const QString& name)>;
  // Puts every staged file in place. On a failure puts back those already
  // replaced and throws InstallError: NotWritable, or Mixed when putting back
  // failed too.
  void replace(const BeforeReplace& before = {});

 private:
  struct Staged {
    QString name;
    std::string temporary;
    std::string aside;  // where the old file waits while the new one goes in
    bool existed = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool replaced = false;
  };

  void replaceOne(Staged& file);
  void putBack(const QString& why);
  QString where(const QString& name) const;

  QString folder_;
  int folderFd_ = -1;
  std::vector<Staged> files_;
};

}  // namespace pitdesk::update
