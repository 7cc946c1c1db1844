/*
 * Splits a workspace's visible area into equal strips and moves its shown, non-minimised windows
 * into them. TileWorkspace collects the windows in list order and measures the tallest icon so a
 * row stays free at the bottom. It then hands the remaining rectangle to TileRects and applies the
 * strips index by index.
 */
#include "app/mdi/mdi_tiling.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace pitdesk::app {

std::vector<QRect> TileRects(const QRect& area, int count, Tiling tiling) {
  std::vector<QRect> rects;
  if (count <= 0 || area.isEmpty()) return rects;
  const bool stacked = tiling == Tiling::Horizontally;
  const int length = stacked ? area.height() : area.width();
  for (int i = 0; i < count; ++i) {
    // Edges come from proportional integer division, so strips differ by at most one pixel and the
    // last ends exactly at length: 100 over 3 gives edges 0, 33, 66, 100, so strips of 33, 33 and
    // 34.
    const int from = length * i / count;
    const int to = length * (i + 1) / count;
    rects.push_back(stacked ? QRect(area.left(), area.top() + from, area.width(), to - from)
                            : QRect(area.left() + from, area.top(), to - from, area.height()));
  }
  return rects;
}

void TileWorkspace(QMdiArea& workspace, Tiling tiling) {
  std::vector<QMdiSubWindow*> windows;
  int iconRow = 0;
  for (QMdiSubWindow* w : workspace.subWindowList()) {
    if (!w->isVisible()) continue;  // closed: stays closed
    if (w->isMinimized())
      iconRow = std::max(iconRow, w->height());
    else
      windows.push_back(w);
  }
  // The whole workspace: once nothing reaches past it, no scroll bar takes room.
  QRect area(QPoint(0, 0), workspace.contentsRect().size());
  area.setBottom(area.bottom() - iconRow);
  const std::vector<QRect> rects = TileRects(area, int(windows.size()), tiling);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // Restored first, so the window leaves the maximised state before it takes its strip.
    if (windows[i]->isMaximized()) windows[i]->showNormal();
    windows[i]->setGeometry(rects[i]);
  }
}

}  // namespace pitdesk::app
