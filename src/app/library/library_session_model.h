#pragma once
// The Library window's session table: a model over the rows the library
// lists, so that thousands of sessions cost one vector and no items. In
// the library's order (newest first) rows are read a page at a time as the
// view scrolls to them (canFetchMore/fetchMore), so a library of 100,000
// sessions opens as quickly as one of 100. The other columns sort by
// their values (dates by date and time, times and counts as numbers), not
// by their text, over every row of the filter, read at that moment.
#include <QAbstractTableModel>
#include <vector>

#include "library/library.h"

namespace pitdesk::app {

class LibrarySessionModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Date, Time, Track, Drivers, Best, Laps, Timer, Slot, ColumnCount };
  static constexpr int kIdRole = Qt::UserRole + 1;

  explicit LibrarySessionModel(QObject* parent = nullptr);

  static constexpr int kPage = 200;

  // The filter's sessions from `library` (null: none), its first page
  // read now. Throws LibraryError.
  void setSource(library::Library* library, library::SessionFilter filter);
  // How many sessions the filter lists, read or not.
  int total() const { return total_; }
  const library::SessionRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  // The row of session `id`; -1 when it is not listed.
  int rowOf(std::int64_t id) const;
  // The headers anew, after a language switch.
  void retranslate();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  bool canFetchMore(const QModelIndex& parent = {}) const override;
  void fetchMore(const QModelIndex& parent = {}) override;

 signals:
  // Reading the next page failed; the rows read so far stay.
  void fetchFailed(const QString& message);

 private:
  void applySort();
  bool inLibraryOrder() const;
  // The rows of the next `count` sessions of the filter.
  std::vector<library::SessionRow> read(int count);

  library::Library* library_ = nullptr;
  library::SessionFilter filter_;
  int total_ = 0;
  std::vector<library::SessionRow> rows_;
  int sortColumn_ = -1;  // the library's order until a column is chosen
  Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
};

}  // namespace pitdesk::app
