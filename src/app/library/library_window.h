#pragma once
// The MDI child "Library": the season library in tabs. "Sessions" lists
// every stored session, "Records" the season's best laps and "Trends" one
// driver's best lap and consistency at one track over the season. Above
// them the club library's server address: empty for the library file on
// this computer. Closing only hides it: View > Library brings it back.
#include <QMdiSubWindow>
#include <QSet>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pitdesk::app {

class LibraryRecordsView;
class LibrarySessionsView;
class LibraryStore;
class LibraryTrendView;

class LibraryWindow : public QMdiSubWindow {
  Q_OBJECT
 public:
  explicit LibraryWindow(LibraryStore& store, QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }
  LibrarySessionsView& sessions() const { return *sessions_; }
  LibraryRecordsView& records() const { return *records_; }
  LibraryTrendView& trends() const { return *trends_; }
  QLineEdit* serverField() const { return server_; }
  QPushButton* connectButton() const { return connect_; }
  // Why the address in the field was refused; hidden when it was not.
  QLabel* serverProblem() const { return serverProblem_; }

  // Uses the address in the server field (the Connect button).
  void connectToServer();

 signals:
  // A view asks for a stored session to be shown.
  void openSessionRequested(qint64 id);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void retranslate();
  QWidget* createServerRow();
  // New sessions refresh the records or trends tab when it is shown, or
  // when it is next chosen: reading the records of a large library takes
  // a moment, so hidden tabs wait.
  void refreshWhenShown(QWidget* view);
  void refreshIfStale(QWidget* view);
  // The trend of the session picked in the sessions tab: its first driver
  // at its track.
  void showTrendOfSelectedSession();

  LibraryStore& store_;
  QLabel* serverCaption_ = nullptr;
  QLineEdit* server_ = nullptr;
  QPushButton* connect_ = nullptr;
  QLabel* serverProblem_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  LibrarySessionsView* sessions_ = nullptr;
  LibraryRecordsView* records_ = nullptr;
  LibraryTrendView* trends_ = nullptr;
  QSet<QWidget*> stale_;
};

}  // namespace pitdesk::app
