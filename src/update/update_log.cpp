/*
 * Adds one ISO time-stamped line per call by rewriting the whole log atomically as its old text
 * plus the new line.
 */
#include "update/update_log.h"

#include <QDateTime>
#include <filesystem>

#include "session/atomic_file.h"
#include "session/input_file.h"

namespace pitdesk::update {
namespace {
// A log that has grown past this starts again rather than grow without end.
constexpr std::size_t kMaxLogSize = 1024 * 1024;
}  // namespace

void UpdateLog::write(const QString& step) {
  // An empty path turns logging off without an error.
  if (path_.isEmpty()) return;
  const std::filesystem::path path = path_.toStdString();
  const std::string line =
      (QDateTime::currentDateTime().toString(Qt::ISODate) + u' ' + step + u'\n').toStdString();
  try {
    std::string text;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      // A missing log, or one of 1 MiB or more, starts the new file with only this line.
      if (std::filesystem::file_size(path, ec) < kMaxLogSize) text = ReadInputFile(path, kMaxLogSize);
    }
    WriteFileAtomically(path, text + line);
  } catch (const std::exception& e) {
    // Only the first failure is kept, matching what the result reports.
    if (error_.isEmpty()) error_ = QString::fromStdString(e.what());
  }
}

}  // namespace pitdesk::update
