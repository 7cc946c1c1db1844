#pragma once
// The season's records across the library: the best lap of each driver and
// of each track, and each driver's best theoretical lap per track, with the
// session that set it (date, time, timer and slot). A double-click or Enter
// on a record asks for its session to be opened.
#include <QString>
#include <QWidget>

#include "session/message.h"

class QLabel;
class QTreeWidget;

namespace pitdesk::library {
class Library;
}

namespace pitdesk::app {

class LibraryRecordsView : public QWidget {
  Q_OBJECT
 public:
  // `library` may be null: no library is open. Reads the records at once.
  explicit LibraryRecordsView(library::Library* library, QWidget* parent = nullptr);

  void setLibrary(library::Library* library);
  // Reads the records again; a library that cannot be read says why.
  void refresh();

  QTreeWidget* driversList() const { return lists_[0]; }
  QTreeWidget* tracksList() const { return lists_[1]; }
  QTreeWidget* theoreticalList() const { return lists_[2]; }
  // What is shown instead of the lists: no library, no record, a failure.
  QLabel* message() const { return message_; }

 signals:
  void sessionActivated(qint64 libraryId);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  enum class State { NoLibrary, NoRecords, Failed, Shown };
  void retranslate();
  void showState(State state);

  library::Library* library_ = nullptr;
  State state_ = State::NoLibrary;
  Message failure_;  // the library's own message, told in the language of the moment
  QLabel* message_ = nullptr;
  QWidget* listsPage_ = nullptr;
  QLabel* headings_[3] = {};
  QTreeWidget* lists_[3] = {};
};

}  // namespace pitdesk::app
