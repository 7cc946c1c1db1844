#pragma once
// The behaviour of the Drivers and Tracks grids: a plain text editor in the
// name column and a numeric one in the value column, 25 characters at most;
// a click on a header sorts by that column (names ignoring letter case,
// values as numbers, empty cells last); and a record of typed edits that
// were not yet written with "&Update".
#include <QObject>
#include <vector>

#include "upload/name_lists.h"

class QString;
class QTableWidget;

namespace pitdesk::app {

// The texts a cell of the value column takes: digits with at most one
// decimal point or comma, as typed into its editor.
bool IsTypedValue(const QString& text);

class NameListGrid : public QObject {
  Q_OBJECT
 public:
  // Takes over the behaviour of `grid` (24 rows, 2 columns).
  explicit NameListGrid(QTableWidget& grid);

  std::vector<upload::NameRow> rows() const;
  // Shows `rows` in order; an edit made so counts as none.
  void setRows(const std::vector<upload::NameRow>& rows);

  void sortByColumn(int column);

  // Typed edits since the grid was last filled or written.
  bool edited() const { return edited_; }
  void markWritten() { edited_ = false; }

  QTableWidget& grid() const { return grid_; }

 signals:
  void editedChanged(bool edited);

 private:
  QTableWidget& grid_;
  bool edited_ = false;
  bool filling_ = false;
};

}  // namespace pitdesk::app
