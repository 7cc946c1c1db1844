#pragma once
// Window > Tile Horizontally and Tile Vertically, as Windows arranges the
// windows of a workspace: every shown window that is not an icon gets an
// equal share of the workspace's visible area, so none reaches past it.
#include <QRect>
#include <vector>

class QMdiArea;

namespace pitdesk::app {

enum class Tiling {
  Horizontally,  // one above the other, each the full width
  Vertically     // side by side, each the full height
};

// `count` equal strips of `area` in the order of `tiling`, the last one
// taking what the division leaves.
std::vector<QRect> TileRects(const QRect& area, int count, Tiling tiling);

// Restores maximised windows and tiles the shown ones in the order the
// workspace lists them, above the row of icons when there are any.
void TileWorkspace(QMdiArea& workspace, Tiling tiling);

}  // namespace pitdesk::app
