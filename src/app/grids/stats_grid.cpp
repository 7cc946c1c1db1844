#include "app/grids/stats_grid.h"

#include <QHeaderView>
#include <algorithm>
#include <QPixmap>
#include <QTableWidget>

#include "analysis/stats_cells.h"
#include "report/driver_colours.h"
#include "report/report.h"

namespace pitdesk::app {
namespace {

QIcon Swatch(const QColor& colour) {
  QPixmap square(12, 12);
  square.fill(colour);
  return QIcon(square);
}

}  // namespace

void FillStatsGrid(QTableWidget& grid, const std::vector<analysis::DriverStats>& stats) {
  const QStringList figures = report::StatsHeaderTexts().mid(1);  // the driver heads the column
  grid.clear();
  grid.setRowCount(int(figures.size()));
  grid.setColumnCount(int(stats.size()));
  grid.setVerticalHeaderLabels(figures);
  for (int c = 0; c < int(stats.size()); ++c) {
    const analysis::StatsRow cells = analysis::StatsCells(stats[c]);
    auto* head = new QTableWidgetItem(Swatch(report::DriverColour(stats[c].driver)),
                                      QString::fromStdString(cells[analysis::kStatsDriver]));
    head->setToolTip(head->text());
    grid.setHorizontalHeaderItem(c, head);
    for (int r = 0; r < int(figures.size()); ++r) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[r + 1]));
      item->setTextAlignment(Qt::AlignCenter);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid.setItem(r, c, item);
    }
  }
  // As wide as the figures and the driver's name, so that the header shows
  // the name whole; only a name too long to leave the table room beside the
  // chart is shortened, and shown whole as its tip.
  const QFontMetrics metrics = grid.horizontalHeader()->fontMetrics();
  constexpr int kSwatchRoom = 26;
  constexpr int kWidestColumn = 180;
  for (int c = 0; c < grid.columnCount(); ++c) {
    int width = 96;
    for (int r = 0; r < grid.rowCount(); ++r)
      width = std::max(width, grid.fontMetrics().horizontalAdvance(grid.item(r, c)->text()) + 20);
    QTableWidgetItem* head = grid.horizontalHeaderItem(c);
    width = std::max(width, std::min(kWidestColumn, metrics.horizontalAdvance(head->toolTip()) + kSwatchRoom + 12));
    head->setText(metrics.elidedText(head->toolTip(), Qt::ElideRight, width - kSwatchRoom));
    grid.setColumnWidth(c, width);
  }
}

}  // namespace pitdesk::app
