/*
 * Serves the library's session rows to a table view, read through Library::list with the current
 * filter. setSource resets the model and reads one page, or the whole filter when a value sort is
 * active. fetchMore then appends kPage rows at a time as the view scrolls, while the library's
 * order stands. sort may first read the rows not yet read, then applySort reorders rows_ while
 * persistent indexes stay on their sessions. total_ is the filter's count and rows_ never holds
 * more; total_ drops to the rows held when a read fails or comes back empty.
 */
#include "app/library/library_session_model.h"

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <tuple>

#include "language/core_translator.h"
#include "session/split_times.h"
#include "app/platform/std_text.h"

namespace pitdesk::app {
namespace {

// The session's drivers joined by ", ".
QString DriversText(const library::SessionRow& r) {
  QStringList names;
  for (const std::string& name : r.drivers) names << Q(name);
  return names.join(QStringLiteral(", "));
}

// hh:mm of the stored hh:mm:ss.
QString TimeText(const std::optional<std::string>& time) { return time ? Q(time->substr(0, 5)) : QString(); }

// Whether `a` comes before `b` in ascending order of a column of values.
// Sessions without a date, time or best lap come first, so descending puts
// them last, as the library lists them.
bool Less(int column, const library::SessionRow& a, const library::SessionRow& b) {
  using Column = LibrarySessionModel::Column;
  // Empty optionals compare less than any value; dates that are equal are ordered by time.
  switch (column) {
    case Column::Date: return std::tie(a.date, a.time) < std::tie(b.date, b.time);
    case Column::Time: return a.time < b.time;
    case Column::Best: return a.best < b.best;
    case Column::Laps: return a.laps < b.laps;
    // Timers are ordered by model, then by serial number.
    case Column::Timer: return std::tie(a.model, a.serial) < std::tie(b.model, b.serial);
    case Column::Slot: return a.slot < b.slot;
    // Track and Drivers are sorted with a collator in applySort; any other column compares equal
    // here, which leaves the stable sort's order as read.
    default: return false;
  }
}

}  // namespace

LibrarySessionModel::LibrarySessionModel(QObject* parent) : QAbstractTableModel(parent) {}

void LibrarySessionModel::setSource(library::Library* library, library::SessionFilter filter) {
  // The reset begins before any state changes so that attached views never see rows_ and total_
  // out of step.
  beginResetModel();
  library_ = library;
  filter_ = std::move(filter);
  rows_.clear();
  total_ = 0;
  try {
    if (library_) {
      total_ = library_->count(filter_);
      // With a filter of 1,000 sessions, library order reads 200 rows now, while a sort by Laps
      // reads all 1,000.
      rows_ = read(inLibraryOrder() ? kPage : total_);
    }
  } catch (...) {
    library_ = nullptr;
    total_ = 0;
    endResetModel();
    throw;
  }
  // Keeps the column the user chose across a change of source.
  applySort();
  endResetModel();
}

std::vector<library::SessionRow> LibrarySessionModel::read(int count) {
  // The offset is the number of rows already held, so each read continues where the last stopped:
  // with 400 held, read(200) asks for rows 400 to 599.
  return library_->list(filter_, {.offset = static_cast<int>(rows_.size()), .limit = count});
}

bool LibrarySessionModel::inLibraryOrder() const {
  // No chosen column, or Date descending, counts as the library's own order, in which pages can be
  // read lazily.
  return sortColumn_ < 0 || (sortColumn_ == Date && sortOrder_ == Qt::DescendingOrder);
}

bool LibrarySessionModel::canFetchMore(const QModelIndex& parent) const {
  // Only the top level fetches, and only until rows_ reaches total_.
  return !parent.isValid() && library_ && static_cast<int>(rows_.size()) < total_;
}

void LibrarySessionModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  std::vector<library::SessionRow> more;
  try {
    more = read(kPage);
  } catch (const library::LibraryError& e) {
    total_ = static_cast<int>(rows_.size());  // no more tries until the next reload
    emit fetchFailed(language::ErrorText(e));
    return;
  }
  if (more.empty()) {
    total_ = static_cast<int>(rows_.size());  // sessions went since the count
    return;
  }
  const int first = static_cast<int>(rows_.size());
  // With 200 rows held and 200 read, the new rows are 200 to 399.
  beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
  for (library::SessionRow& r : more) rows_.push_back(std::move(r));
  endInsertRows();
}

int LibrarySessionModel::rowOf(std::int64_t id) const {
  const auto it = std::find_if(rows_.begin(), rows_.end(), [id](const library::SessionRow& r) { return r.id == id; });
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

// Views then fetch every header text again through headerData.
void LibrarySessionModel::retranslate() { emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1); }

int LibrarySessionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LibrarySessionModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant LibrarySessionModel::data(const QModelIndex& index, int role) const {
  // Indexes past the rows read return nothing.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const library::SessionRow& r = row(index.row());
  if (role == kIdRole) return QVariant::fromValue<qint64>(r.id);
  if (role == Qt::TextAlignmentRole) {
    // Best lap, Laps and Slot are right-aligned.
    const bool number = index.column() == Best || index.column() == Laps || index.column() == Slot;
    return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  // Tooltips show the same text as the cell, so a truncated cell can be read whole.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case Date: return r.date ? Q(*r.date) : QString();
    case Time: return TimeText(r.time);
    case Track: return Q(r.track);
    case Drivers: return DriversText(r);
    case Best: return r.best ? Q(FormatLapTime(*r.best)) : QString();
    // Laps and Slot are returned as numbers and formatted by the view.
    case Laps: return r.laps;
    // The timer's model name, a space and its serial number.
    case Timer: return QStringLiteral("%1 %2").arg(QString::fromUtf8(ModelName(r.model))).arg(r.serial);
    case Slot: return r.slot;
    default: return {};
  }
}

QVariant LibrarySessionModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case Date: return tr("Date");
    case Time: return tr("Time");
    case Track: return tr("Track");
    case Drivers: return tr("Drivers");
    case Best: return tr("Best lap");
    case Laps: return tr("Laps");
    case Timer: return tr("Timer");
    // The Slot column is headed "Session".
    case Slot: return tr("Session");
    default: return {};
  }
}

void LibrarySessionModel::sort(int column, Qt::SortOrder order) {
  // Columns out of range, -1 included, leave the sort as it is.
  if (column < 0 || column >= ColumnCount) return;
  sortColumn_ = column;
  sortOrder_ = order;
  // Here canFetchMore means some rows of the filter are still unread.
  if (!inLibraryOrder() && canFetchMore()) {
    // Sorting by values needs every row of the filter.
    try {
      std::vector<library::SessionRow> rest = read(total_ - static_cast<int>(rows_.size()));
      const int first = static_cast<int>(rows_.size());
      if (!rest.empty()) {
        beginInsertRows({}, first, first + static_cast<int>(rest.size()) - 1);
        for (library::SessionRow& r : rest) rows_.push_back(std::move(r));
        endInsertRows();
      }
    } catch (const library::LibraryError& e) {
      emit fetchFailed(language::ErrorText(e));
    }
    // Even after a failed read, total_ is set to the rows held, so fetchMore stops and the sort
    // works on what was read.
    total_ = static_cast<int>(rows_.size());
  }
  // The selection and current row stay on their sessions.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Each persistent index is remembered by its session id, since rows move.
  const QModelIndexList before = persistentIndexList();
  std::vector<std::int64_t> ids;
  for (const QModelIndex& i : before) ids.push_back(row(i.row()).id);
  applySort();
  QModelIndexList after;
  // Each index is rebuilt on its session's new row, in the same column.
  for (std::size_t k = 0; k < ids.size(); ++k) after << index(rowOf(ids[k]), before[int(k)].column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LibrarySessionModel::applySort() {
  // With no column chosen, rows stay in the order the library listed them.
  if (sortColumn_ < 0) return;
  const int column = sortColumn_;
  const bool ascending = sortOrder_ == Qt::AscendingOrder;
  // A permutation of row indexes is sorted, so that rows are moved only once at the end.
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  if (column == Track || column == Drivers) {
    // Names in the user's alphabet; each row's key made once, not at every
    // comparison.
    const QCollator collator;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows_.size());
    for (const library::SessionRow& r : rows_)
      keys.push_back(collator.sortKey(column == Track ? Q(r.track) : DriversText(r)));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      // Descending swaps the arguments; the stable sort keeps equal rows in the order they were
      // read.
      return ascending ? keys[a].compare(keys[b]) < 0 : keys[b].compare(keys[a]) < 0;
    });
  } else {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return ascending ? Less(column, rows_[a], rows_[b]) : Less(column, rows_[b], rows_[a]);
    });
  }
  std::vector<library::SessionRow> sorted;
  sorted.reserve(rows_.size());
  // Each row is moved out of rows_ into the sorted order.
  for (std::size_t i : order) sorted.push_back(std::move(rows_[i]));
  rows_ = std::move(sorted);
}

}  // namespace pitdesk::app
