/*
 * Gives a two-column QTableWidget its behaviour. A delegate supplies line editors capped at
 * upload::kMaxTypedLength, and in column 1 it adds a numeric validator. Header clicks are passed
 * on as sortRequested. Item changes are passed on as rowsTyped, except while setRows is writing
 * cells, which it marks with filling_. rows() reads the grid back into upload::NameRow values.
 */
#include "app/grids/name_list_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>


namespace pitdesk::app {

namespace {

// Every part of the pattern is optional, so empty text matches. The validator uses the pattern
// unanchored; IsTypedValue anchors it so that the whole text has to match.
const QRegularExpression& TypedValue() {
  static const QRegularExpression numeric(QStringLiteral("[0-9]*([.,][0-9]*)?"));
  return numeric;
}

}  // namespace

bool IsTypedValue(const QString& text) {
  // For example, "12,5" and "" pass, while "1.2.3" fails; text longer than kMaxTypedLength fails
  // whatever it holds.
  static const QRegularExpression whole(QRegularExpression::anchoredPattern(TypedValue().pattern()));
  return text.size() <= int(upload::kMaxTypedLength) && whole.match(text).hasMatch();
}

namespace {

// Column 0 a plain line, column 1 digits with one decimal point.
class CellEditors : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setMaxLength(int(upload::kMaxTypedLength));
    if (index.column() == 1) editor->setValidator(new QRegularExpressionValidator(TypedValue(), editor));
    return editor;
  }
};

}  // namespace

NameListGrid::NameListGrid(QTableWidget& grid) : QObject(&grid), grid_(grid) {
  grid_.setItemDelegate(new CellEditors(&grid_));
  grid_.setSortingEnabled(false);  // sorted here, by the core's rules
  grid_.horizontalHeader()->setSectionsClickable(true);
  // The clicked section index is forwarded as the requested column.
  connect(grid_.horizontalHeader(), &QHeaderView::sectionClicked, this, &NameListGrid::sortRequested);
  connect(&grid_, &QTableWidget::itemChanged, this, [this] {
    // Without filling_, every cell that setRows writes would be reported as typed by the user.
    if (!filling_) emit rowsTyped();
  });
}

std::vector<upload::NameRow> NameListGrid::rows() const {
  std::vector<upload::NameRow> rows;
  for (int r = 0; r < grid_.rowCount(); ++r) {
    auto text = [&](int c) {
      const QTableWidgetItem* item = grid_.item(r, c);
      // A cell with no item reads as an empty string.
      return item ? item->text().toStdString() : std::string();
    };
    rows.push_back({text(0), text(1)});
  }
  return rows;
}

void NameListGrid::setRows(const std::vector<upload::NameRow>& rows) {
  filling_ = true;
  // The loop runs over the grid's rows, not over the given rows: grid rows beyond rows.size() are
  // blanked, and given rows beyond the grid's row count are ignored.
  for (int r = 0; r < grid_.rowCount(); ++r) {
    for (int c = 0; c < 2; ++c) {
      QTableWidgetItem* item = grid_.item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        // The value column is right-aligned only when its item is first created.
        if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_.setItem(r, c, item);
      }
      const upload::NameRow row = r < int(rows.size()) ? rows[r] : upload::NameRow{};
      const QString text = QString::fromStdString(c == 0 ? row.name : row.value);
      // Writing only changed text avoids itemChanged for cells that stay the same.
      if (item->text() != text) item->setText(text);
    }
  }
  filling_ = false;
}

}  // namespace pitdesk::app
