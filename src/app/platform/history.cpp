/*
 * Keeps the recent-file list in memory and on disk. parse and format convert between the file's
 * lines and a string list. loadAtStart fills the list from the file, and AddToHistory moves a path
 * to the top and rewrites the whole file with an atomic write.
 */
#include "app/platform/history.h"

#include <QFile>
#include "session/atomic_file.h"

namespace pitdesk::app {

History::History(QString file) : file_(std::move(file)) {}

QStringList History::parse(const QByteArray& bytes) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines << QFile::decodeName(bytes.mid(start, i - start));
    // A CR directly followed by LF ends one line, not two: "a\r\nb" gives "a" and "b".
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines << QFile::decodeName(bytes.mid(start));
  return lines;
}

QByteArray History::format(const QStringList& entries) {
  QByteArray out;
  for (const QString& e : entries) out += QFile::encodeName(e) + "\r\n";
  return out;
}

void History::loadAtStart() {
  QFile f(file_);
  if (f.open(QIODevice::ReadOnly)) {
    entries_ = parse(f.readAll());
  } else {
    entries_.clear();
    save();
  }
  if (!entries_.isEmpty()) {
    const QString first = entries_.first();  // a copy: AddToHistory edits the list
    // Re-adding the first entry drops an equal entry further down and cuts the list to five.
    AddToHistory(first);
  }
}

bool History::AddToHistory(const QString& path) {
  const qsizetype last = entries_.lastIndexOf(path);  // exact, letter case counts
  if (last >= 0) entries_.removeAt(last);
  entries_.prepend(path);
  while (entries_.size() > kMaxEntries) entries_.removeLast();
  return save();
}

bool History::save() const {
  try {
    // A FileWriteError from the atomic writer becomes a false result.
    WriteFileAtomically(QFile::encodeName(file_).toStdString(), format(entries_).toStdString());
  } catch (const FileWriteError&) {
    return false;
  }
  return true;
}

}  // namespace pitdesk::app
