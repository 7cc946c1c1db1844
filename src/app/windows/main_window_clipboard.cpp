// Edit > Copy to Clipboard and Edit > Paste: the grids and a spreadsheet.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTableWidget>

#include "app/grids/grid_clipboard.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"
#include "app/looks/status_icons.h"

namespace pitdesk::app {

QTableWidget* MainWindow::focusedGrid() const {
  // Walks up from the focused widget; the first table grid found ends the search, and it counts
  // only if it sits in this window, so a grid in another top-level window yields null.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (auto* grid = qobject_cast<QTableWidget*>(w)) return grid->window() == this ? grid : nullptr;
  }
  return nullptr;
}

bool MainWindow::focusedGridTakesPaste() const {
  QTableWidget* grid = focusedGrid();
  // Only the navigation panel's name grids take a paste; with no panel, or no focused grid, this
  // is false.
  return navigation_ && navigation_->isNameGrid(grid);
}

void MainWindow::CopyMenuClick() {
  QTableWidget* grid = focusedGrid();
  if (!grid) return;
  const QList<QStringList> rows = CopiedCells(*grid);
  qsizetype cells = 0;
  // The count sums each copied row's length, so ragged rows count as they are.
  for (const QStringList& row : rows) cells += row.size();
  QApplication::clipboard()->setMimeData(CellsAsMimeData(rows));
  ShowStatus(tr("Cells copied to the clipboard: %1").arg(cells), picture::kDone, 3);
}

void MainWindow::PasteMenuClick() {
  if (!focusedGridTakesPaste()) return;
  QTableWidget* grid = focusedGrid();
  const QString text = QApplication::clipboard()->text();
  // An empty clipboard text stops here before any parsing.
  if (text.isEmpty()) {
    ShowStatus(tr("The clipboard holds no text to paste"), picture::kWrongFile, 4);
    return;
  }
  const PasteOutcome outcome = PasteIntoNameGrid(*grid, ParseTabSeparated(text));
  QString message = tr("Cells pasted: %1").arg(outcome.pasted);
  if (outcome.refused) message += tr("; left out as no number: %1").arg(outcome.refused);
  if (outcome.cutOff) message += tr("; left out beyond the grid: %1").arg(outcome.cutOff);
  // Any refused or cut-off cell switches the icon to the warning picture, even when others were
  // pasted.
  ShowStatus(message, outcome.refused || outcome.cutOff ? picture::kWrongFile : picture::kDone, 5);
}

}  // namespace pitdesk::app
