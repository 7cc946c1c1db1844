#pragma once
// The recent-file list: at most five session-file paths, newest first, kept
// in a text file of CR LF lines. Paths compare exactly, byte for byte.
#include <QString>
#include <QStringList>

namespace pitdesk::app {

class History {
 public:
  static constexpr int kMaxEntries = 5;

  explicit History(QString file);

  // Reads the history file. When it cannot be read the empty list is written
  // to it instead. Then, when the list holds an entry, AddToHistory with the
  // first one trims the list and rewrites the file.
  void loadAtStart();

  // Puts `path` at the top: removes the last entry equal to it, inserts it,
  // keeps five entries and rewrites the file. Returns false when the file
  // could not be written (the list is changed all the same).
  bool AddToHistory(const QString& path);

  const QStringList& entries() const { return entries_; }
  const QString& file() const { return file_; }

  // CR, LF and CR LF all end a line; every line, empty ones included, is an
  // entry. A final line without an ending counts too.
  static QStringList parse(const QByteArray& bytes);
  static QByteArray format(const QStringList& entries);

 private:
  bool save() const;

  QString file_;
  QStringList entries_;
};

}  // namespace pitdesk::app
