/*
 * Draws the program's emblem with QPainter and builds the program icon and the session-file icon
 * from it. PaintEmblem works on a fixed 106-unit square and scales that square into whatever area
 * it is given. It saves and restores the painter, so callers keep their own state. ProgramIcon and
 * SessionFileIcon each paint a shape on a transparent image, fill it with the ShieldBlue gradient,
 * then place the emblem on top.
 */
#include "app/looks/emblem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pitdesk::app {

namespace {

// The emblem's drawing is laid out on a square of this many units.
constexpr qreal kUnits = 106;

const QColor kRing(0xE8, 0xEE, 0xF8);
const QColor kFlagDark(0x0A, 0x1A, 0x3C);

// A new QImage holds undefined pixels, so it is cleared to transparent before anything is drawn.
QImage Transparent(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QLinearGradient ShieldBlue(qreal top, qreal bottom) {
  QLinearGradient blue(0, top, 0, bottom);
  blue.setColorAt(0, QColor(0x2D, 0x5B, 0xB4));
  blue.setColorAt(1, QColor(0x06, 0x1A, 0x4A));
  return blue;
}

void PaintEmblem(QPainter& p, const QRectF& area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(area.topLeft());
  // A non-square area stretches the emblem, because each axis is scaled on its own.
  p.scale(area.width() / kUnits, area.height() / kUnits);
  const QPointF centre(kUnits / 2, kUnits / 2);
  // 47 units: the 10-unit pen is centred on the circle, so the ring's outer edge lies at 52, one
  // unit inside the square's half-width of 53.
  const qreal radius = kUnits / 2 - 6;
  p.setPen(QPen(kRing, 10));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, radius, radius);
  p.setPen(QPen(kRing, 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(centre.x(), -2), QPointF(centre.x(), 10));  // the crown
  // The flag: 4 × 3 squares, tilted like one waved at the line.
  p.translate(centre);
  p.rotate(-12);
  // About 14.7 units. The flag spans four squares across, from -2 to +2 around the centre, and
  // three down, from -1.5 to +1.5.
  const qreal square = radius / 3.2;
  // Cells where row plus column is odd are dark, so the top-left cell is white.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      p.fillRect(QRectF((column - 2) * square, (row - 1.5) * square, square, square),
                 (row + column) % 2 ? kFlagDark : QColor(Qt::white));
  p.setPen(QPen(kRing, 4, Qt::SolidLine, Qt::RoundCap));
  // The staff runs down the flag's left edge, from its top to 2.6 squares below the centre, past
  // the flag's lower edge at 1.5.
  p.drawLine(QPointF(-2 * square, -1.5 * square), QPointF(-2 * square, 2.6 * square));  // the staff
  p.restore();
}

QImage ProgramIcon(int size) {
  QImage image = Transparent(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A 3 % margin on each side; at 32 pixels the tile runs from 0.96 to 31.04.
  const QRectF tile(size * 0.03, size * 0.03, size * 0.94, size * 0.94);
  p.setPen(Qt::NoPen);
  p.setBrush(ShieldBlue(tile.top(), tile.bottom()));
  p.drawRoundedRect(tile, size * 0.2, size * 0.2);
  const qreal emblem = size * 0.7;
  // The emblem is 70 % of the size, centred and moved down by 3 %: at 32 pixels it is 22.4 wide
  // with its top-left corner at (4.8, 5.76).
  PaintEmblem(p, QRectF((size - emblem) / 2, (size - emblem) / 2 + size * 0.03, emblem, emblem));
  return image;
}


QImage SessionFileIcon(int size) {
  QImage image = Transparent(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The sheet takes 72 % of the width and 92 % of the height; the fold cuts a 22 % triangle off
  // its top-right corner.
  const qreal left = size * 0.14, right = size * 0.86, top = size * 0.04, bottom = size * 0.96;
  const qreal fold = size * 0.22;
  QPainterPath sheet;
  sheet.moveTo(left, top);
  sheet.lineTo(right - fold, top);
  sheet.lineTo(right, top + fold);
  sheet.lineTo(right, bottom);
  sheet.lineTo(left, bottom);
  sheet.closeSubpath();
  // The outline is one pixel wide up to 48 pixels and grows above that, to 2 at 96.
  p.setPen(QPen(QColor(0x7A, 0x86, 0x99), qMax(1.0, size / 48.0)));
  p.setBrush(QColor(0xFA, 0xFB, 0xFD));
  p.drawPath(sheet);
  QPainterPath corner;
  corner.moveTo(right - fold, top);
  corner.lineTo(right - fold, top + fold);
  corner.lineTo(right, top + fold);
  // The fold triangle is filled a darker grey and keeps the sheet's outline pen.
  p.setBrush(QColor(0xD5, 0xDC, 0xE8));
  p.drawPath(corner);
  // A square band, 60 % of the size on each side: 20 % to 80 % across and 34 % to 94 % down, so it
  // stays inside the sheet's bottom at 96 %.
  const QRectF band(left + size * 0.06, size * 0.34, right - left - size * 0.12, right - left - size * 0.12);
  p.setPen(Qt::NoPen);
  p.setBrush(ShieldBlue(band.top(), band.bottom()));
  p.drawRoundedRect(band, size * 0.08, size * 0.08);
  // The emblem is 80 % of the band, which is 48 % of the icon; it is centred on the band and
  // lowered by 1 %.
  const qreal emblem = band.width() * 0.8;
  PaintEmblem(p, QRectF(band.center().x() - emblem / 2, band.center().y() - emblem / 2 + size * 0.01, emblem,
                        emblem));
  return image;
}

}  // namespace pitdesk::app
