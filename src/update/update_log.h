#pragma once
// WUPDATE.LOG: one time-stamped line per update step. The log only helps
// support; a log that cannot be written never stops an update, but the
// first reason is kept so the result can mention it.
#include <QString>

namespace pitdesk::update {

class UpdateLog {
 public:
  explicit UpdateLog(QString path) : path_(std::move(path)) {}

  void write(const QString& step);
  // Empty while every line was written.
  const QString& error() const { return error_; }
  const QString& path() const { return path_; }

 private:
  QString path_;
  QString error_;
};

}  // namespace pitdesk::update
