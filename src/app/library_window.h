#pragma once
// The MDI child "Library": the season library in tabs. "Sessions" lists
// every stored session; the season's records and trends join as tabs of
// their own. Closing only hides it: View > Library brings it back.
#include <QMdiSubWindow>

class QTabWidget;

namespace pitdesk::app {

class LibrarySessionsView;
class LibraryStore;

class LibraryWindow : public QMdiSubWindow {
  Q_OBJECT
 public:
  explicit LibraryWindow(LibraryStore& store, QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }
  LibrarySessionsView& sessions() const { return *sessions_; }

 signals:
  // A view asks for a stored session to be shown.
  void openSessionRequested(qint64 id);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QTabWidget* tabs_ = nullptr;
  LibrarySessionsView* sessions_ = nullptr;
};

}  // namespace pitdesk::app
