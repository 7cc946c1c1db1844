#pragma once
// The Library window's session table: a model over the rows the library
// lists, so that thousands of sessions cost one vector and no items. The
// columns sort by their values (dates by date and time, times and counts as
// numbers), not by their text.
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

  // The rows as the library lists them, then in the order last asked for.
  void setRows(std::vector<library::SessionRow> rows);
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

 private:
  void applySort();

  std::vector<library::SessionRow> rows_;
  int sortColumn_ = -1;  // the library's order until a column is chosen
  Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
};

}  // namespace pitdesk::app
