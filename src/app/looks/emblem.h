#pragma once
// Pitdesk's emblem, drawn in code: a stopwatch ring around a chequered flag.
// The splash and about box show it, and the program's icons and the session
// file icon are made from it (Qt GUI only, so the icon maker needs no
// widgets).
#include <QImage>
#include <QLinearGradient>
#include <QRectF>

class QPainter;

namespace pitdesk::app {

// The blue of the shield, light at `top` and dark at `bottom`.
QLinearGradient ShieldBlue(qreal top, qreal bottom);

// The emblem inside `area` (a square), light on the dark blue of the shield.
void PaintEmblem(QPainter& p, const QRectF& area);

// The program's icon at `size` × `size` pixels: the emblem on a rounded blue
// tile.
QImage ProgramIcon(int size);

// The icon of a session file (*.orv): a sheet with a folded corner and the
// emblem on a blue band.
QImage SessionFileIcon(int size);

}  // namespace pitdesk::app
