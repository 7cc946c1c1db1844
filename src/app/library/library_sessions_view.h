#pragma once
// The Library window's "Sessions" tab: every stored session in a sortable
// table, filtered by track, driver, a date range that can stay open at
// either end, and timer. It reads the library again when sessions were
// added (at once on screen, otherwise when shown next). A row opens with a
// double-click, Enter or the Open button.
#include <QWidget>

#include "library/library.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace pitdesk::app {

class LibrarySessionModel;
class LibraryStore;

class LibrarySessionsView : public QWidget {
  Q_OBJECT
 public:
  explicit LibrarySessionsView(LibraryStore& store, QWidget* parent = nullptr);

  // The filter choices and the rows for the filter, from the library; or
  // the reason the library cannot be read.
  void reload();
  library::SessionFilter filter() const;
  // Opens the selected row, as the Open button does.
  void openSelected();
  // Reads every page of the library (the Check button): says that it is
  // sound, or shows the damage found (a copy of the file kept).
  void checkLibrary();

  LibrarySessionModel& model() const { return *model_; }
  QTableView* table() const { return table_; }
  QComboBox* trackBox() const { return track_; }
  QComboBox* driverBox() const { return driver_; }
  QComboBox* timerBox() const { return timer_; }
  QCheckBox* fromBox() const { return fromOn_; }
  QCheckBox* toBox() const { return toOn_; }
  QDateEdit* fromDate() const { return from_; }
  QDateEdit* toDate() const { return to_; }
  QPushButton* openButton() const { return open_; }
  // Shown instead of the table when there is no library yet or it cannot
  // be opened or read.
  QLabel* problemLabel() const { return problem_; }

 signals:
  void openRequested(qint64 id);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QLayout* createFilters();
  void retranslate();
  void reloadRows();
  void showProblem(const QString& message, bool failed);
  void updateOpenButton();
  void updateCount();

  LibraryStore& store_;
  bool stale_ = true;
  LibrarySessionModel* model_ = nullptr;
  QLabel* trackCaption_ = nullptr;
  QLabel* driverCaption_ = nullptr;
  QLabel* timerCaption_ = nullptr;
  QComboBox* track_ = nullptr;
  QComboBox* driver_ = nullptr;
  QComboBox* timer_ = nullptr;
  QCheckBox* fromOn_ = nullptr;
  QCheckBox* toOn_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QPushButton* open_ = nullptr;
  QLabel* count_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* problem_ = nullptr;
};

}  // namespace pitdesk::app
