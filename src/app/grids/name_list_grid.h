#pragma once
// The behaviour of the Drivers and Tracks grids: a plain text editor in the
// name column and a numeric one in the value column, 25 characters at most.
// The grid shows rows it is given and tells what the user typed and which
// header was clicked; the rows, their order and whether they were written
// belong to the workspace.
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

  QTableWidget& grid() const { return grid_; }

 signals:
  // The user typed or pasted into a cell: rows() holds the grid as it now stands.
  void rowsTyped();
  // A click on the header of `column` (0 name, 1 value) asks for that order.
  void sortRequested(int column);

 private:
  QTableWidget& grid_;
  bool filling_ = false;
};

}  // namespace pitdesk::app
