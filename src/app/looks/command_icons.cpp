/*
 * Paints the command pictures with QPainter on a 24-unit grid. CommandImage gives DrawPicture the
 * requested size, the grid size and a lambda that draws the chosen picture, and CommandIcon asks
 * IconOfSizes for an image at each size it needs. Coordinates ending in .5 put 1-unit strokes on
 * pixel centres of that grid, so lines stay sharp at 24 pixels.
 */
#include "app/looks/command_icons.h"

#include <QPainter>
#include <QPainterPath>

#include "app/looks/status_icons.h"

namespace pitdesk::app {
namespace {

const QColor kOutline(60, 60, 70);
const QColor kTitleBlue(45, 105, 200);
const QColor kPaper(255, 255, 255);

// The outline is the fill colour darkened by darker(160), so every filled shape gets a matching
// edge.
void outlinedRect(QPainter& p, const QRectF& r, const QColor& fill, double radius = 1) {
  p.setPen(QPen(fill.darker(160), 1));
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);
}

// A window: white body with a blue title bar.
void window(QPainter& p, const QRectF& r) {
  outlinedRect(p, r, kPaper, 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(kTitleBlue);
  // The title bar is inset half a unit so that it sits inside the outline, and it is 3.5 units
  // tall.
  p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 3.5));
}

void drawExit(QPainter& p) {
  outlinedRect(p, QRectF(3.5, 2.5, 11, 19), QColor(150, 95, 50), 0.5);  // the door
  p.setBrush(QColor(240, 210, 120));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(12, 12.5), 1.1, 1.1);
  p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The arrow is a shaft plus a chevron head, both drawn with round caps and joins in a 3-unit red
  // pen.
  p.drawLine(QPointF(9, 12), QPointF(19, 12));
  p.drawPolyline(QPolygonF({{15.5, 8}, {20, 12}, {15.5, 16}}));
}

void drawOpen(QPainter& p) {
  p.setPen(QPen(QColor(160, 115, 20), 1));
  p.setBrush(QColor(225, 170, 50));
  p.drawPolygon(QPolygonF({{2.5, 5.5}, {9, 5.5}, {11, 7.5}, {19.5, 7.5}, {19.5, 19.5}, {2.5, 19.5}}));
  p.setBrush(QColor(250, 210, 100));
  // The back of the folder, with its tab, is drawn first. The front flap, shifted right at its top
  // edge, is then drawn over it.
  p.drawPolygon(QPolygonF({{6, 11.5}, {22.5, 11.5}, {19.5, 19.5}, {2.5, 19.5}}));
}

void drawFloppy(QPainter& p, const QRectF& r) {
  // u scales an 18-unit design to r. With drawSave's 18-wide rect u is 1; with drawSaveAs's
  // 16-wide rect u is 16/18 ≈ 0.89, so the disk shrinks and leaves room for the pencil.
  const double u = r.width() / 18.0;
  outlinedRect(p, r, QColor(45, 100, 190), 1.5 * u);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(215, 220, 228));
  p.drawRect(QRectF(r.left() + 4 * u, r.top() + 0.5, 10 * u, 6 * u));
  p.setBrush(QColor(45, 100, 190));
  p.drawRect(QRectF(r.left() + 10.5 * u, r.top() + 1.3 * u, 2 * u, 4 * u));
  p.setBrush(kPaper);
  p.drawRect(QRectF(r.left() + 3 * u, r.top() + 9.5 * u, 12 * u, 8 * u));
  p.setPen(QPen(QColor(170, 180, 200), 0.8 * u));
  for (double y : {12.0, 14.5}) p.drawLine(QPointF(r.left() + 5 * u, r.top() + y * u),
                                            QPointF(r.left() + 13 * u, r.top() + y * u));
}

void drawSave(QPainter& p) { drawFloppy(p, QRectF(3, 3, 18, 18)); }

void drawSaveAs(QPainter& p) {
  drawFloppy(p, QRectF(1.5, 1.5, 16, 16));
  // A pencil over the corner.
  p.save();
  // Rotating by -45° about (17, 17) lays the pencil diagonally across the corner. It is drawn
  // along x: the body from -7 to 3, the tip to 6.5 toward the upper right, and the eraser from -9
  // to -7.
  p.translate(17, 17);
  p.rotate(-45);
  p.setPen(QPen(QColor(120, 80, 20), 0.8));
  p.setBrush(QColor(245, 190, 40));
  p.drawRect(QRectF(-7, -1.8, 10, 3.6));
  p.setBrush(QColor(240, 215, 170));
  p.drawPolygon(QPolygonF({{3, -1.8}, {6.5, 0}, {3, 1.8}}));
  p.setBrush(QColor(230, 120, 140));
  p.drawRect(QRectF(-9, -1.8, 2, 3.6));
  // Restoring the painter undoes the translation and rotation for anything drawn afterwards.
  p.restore();
}

void drawReport(QPainter& p) {
  p.setPen(QPen(QColor(120, 120, 130), 1));
  p.setBrush(kPaper);
  p.drawPolygon(QPolygonF({{4.5, 1.5}, {15, 1.5}, {19.5, 6}, {19.5, 22.5}, {4.5, 22.5}}));
  p.drawPolyline(QPolygonF({{15, 1.5}, {15, 6}, {19.5, 6}}));
  p.setPen(QPen(QColor(190, 195, 205), 1));
  for (double y : {6.5, 9.0}) p.drawLine(QPointF(7, y), QPointF(13, y));
  p.setPen(Qt::NoPen);
  const QColor bars[3] = {QColor(45, 105, 200), QColor(60, 170, 80), QColor(230, 150, 30)};
  const double heights[3] = {5, 9, 7};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(bars[i]);
    // The three bars share a baseline at y = 20, and bar i starts at x = 7 + 3.7·i. Example: bar 1
    // starts at 10.7 and rises 9 units to y = 11.
    p.drawRect(QRectF(7 + 3.7 * i, 20 - heights[i], 2.8, heights[i]));
  }
}

void drawCascade(QPainter& p) {
  window(p, QRectF(2.5, 3.5, 13, 11));
  window(p, QRectF(8.5, 9.5, 13, 11));
}

void drawTileHorizontally(QPainter& p) {
  window(p, QRectF(3.5, 2.5, 17, 9));
  window(p, QRectF(3.5, 12.5, 17, 9));
}

void drawTileVertically(QPainter& p) {
  window(p, QRectF(2.5, 3.5, 9, 17));
  window(p, QRectF(12.5, 3.5, 9, 17));
}

void drawTiming(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 90, 100));
  p.drawRect(QRectF(10.5, 1.5, 3, 3));
  p.save();
  p.translate(12, 14);
  p.rotate(45);
  // The side button is rotated 45° about the dial centre (12, 14), so it stands off the case at an
  // angle from the top crown.
  p.drawRect(QRectF(-1.2, -11, 2.4, 2.5));
  p.restore();
  p.setPen(QPen(QColor(70, 70, 80), 2));
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(12, 14), 8.5, 8.5);
  p.setPen(QPen(QColor(120, 120, 130), 1));
  // With i = 0, 3, 6 and 9, ticks appear only at the four quarter positions: 0°, 90°, 180° and
  // 270°.
  for (int i = 0; i < 12; i += 3) {
    p.save();
    p.translate(12, 14);
    p.rotate(30 * i);
    p.drawLine(QPointF(0, -7), QPointF(0, -5.5));
    p.restore();
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 170, 80, 110));
  // drawPie takes angles in sixteenths of a degree. The slice starts at twelve o'clock (90°) and
  // sweeps 110° clockwise, because the span is negative.
  p.drawPie(QRectF(6, 8, 12, 12), 90 * 16, -110 * 16);
  p.setPen(QPen(QColor(205, 35, 35), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12, 14), QPointF(17, 11.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 70, 80));
  p.drawEllipse(QPointF(12, 14), 1.2, 1.2);
}

void drawSplitTimes(QPainter& p) {
  outlinedRect(p, QRectF(2.5, 3.5, 19, 17), kPaper, 0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 255, 210));
  p.drawRect(QRectF(9, 13, 6, 3.5));
  p.setBrush(kTitleBlue);
  p.drawRect(QRectF(3, 4, 18, 4.5));
  p.setPen(QPen(QColor(170, 180, 200), 0.8));
  for (double y : {12.5, 16.5}) p.drawLine(QPointF(3, y), QPointF(21, y));
  for (double x : {9.0, 15.0}) p.drawLine(QPointF(x, 8.5), QPointF(x, 20));
}

void drawSessions(QPainter& p) {
  p.setPen(QPen(QColor(90, 70, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 2.5), QPointF(4, 22));
  const QRectF flag(5, 3, 16, 11);
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  p.drawRect(flag);
  p.setBrush(QColor(30, 30, 35));
  const double w = flag.width() / 4, h = flag.height() / 3;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      if ((r + c) % 2 == 0) p.drawRect(QRectF(flag.left() + c * w, flag.top() + r * h, w, h));
  p.setPen(QPen(QColor(30, 30, 35), 0.8));
  p.setBrush(Qt::NoBrush);
  // The border is drawn after the squares so that it stays on top of them.
  p.drawRect(flag);
}

void drawDrivers(QPainter& p) {
  QPainterPath shell;
  shell.moveTo(3, 18.5);
  // The helmet shell is closed along its flat bottom from (21.5, 18.5) back to (3, 18.5).
  shell.cubicTo(2.5, 8, 8, 3, 13.5, 3);
  shell.cubicTo(19, 3, 21.5, 7.5, 21.5, 12.5);
  shell.lineTo(21.5, 18.5);
  shell.closeSubpath();
  p.setPen(QPen(QColor(140, 20, 20), 1));
  p.setBrush(QColor(215, 45, 45));
  p.drawPath(shell);
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  p.drawRect(QRectF(4, 10, 8, 2));  // a stripe
  p.setBrush(QColor(40, 45, 60));
  p.drawRoundedRect(QRectF(11, 8, 10.5, 5.5), 2, 2);  // the visor
  p.setBrush(QColor(140, 170, 220));
  p.drawRoundedRect(QRectF(13, 9, 6, 1.6), 0.8, 0.8);
  p.setBrush(QColor(120, 20, 20));
  p.drawRect(QRectF(3, 17.5, 18.5, 3));
}

void drawTracks(QPainter& p) {
  QPainterPath circuit;
  circuit.moveTo(6, 19);
  circuit.cubicTo(1, 19, 1, 11, 6, 11);
  circuit.lineTo(10, 11);
  circuit.cubicTo(13, 11, 12, 5, 16, 5);
  circuit.cubicTo(23, 5, 23, 19, 17, 19);
  circuit.closeSubpath();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(80, 85, 95), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(circuit);
  p.setPen(QPen(kPaper, 0.9, Qt::DashLine));
  // The same path is drawn twice: first as a 4-unit grey track, then as a thin dashed white centre
  // line over it.
  p.drawPath(circuit);
  p.setPen(QPen(QColor(60, 170, 80), 1.2));
  // A green start line crosses the bottom straight.
  p.drawLine(QPointF(11.5, 17), QPointF(11.5, 21));
}

void drawDeviceInfo(QPainter& p) {
  outlinedRect(p, QRectF(5.5, 1.5, 13, 21), QColor(40, 80, 150), 2.5);
  p.setPen(QPen(QColor(30, 50, 40), 0.8));
  p.setBrush(QColor(190, 225, 170));
  p.drawRect(QRectF(8, 4.5, 8, 7));
  p.setPen(QPen(QColor(30, 50, 40), 1.2));
  p.drawLine(QPointF(9.5, 7), QPointF(14.5, 7));
  p.drawLine(QPointF(9.5, 9.5), QPointF(12.5, 9.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 240, 250));
  // The two light buttons sit side by side under the screen, and the red one sits below them.
  for (double x : {9.5, 14.5}) p.drawEllipse(QPointF(x, 15.5), 1.5, 1.5);
  p.setBrush(QColor(220, 60, 50));
  p.drawEllipse(QPointF(12, 19), 1.6, 1.6);
}

}  // namespace

QImage CommandImage(CommandPicture picture, int size) {
  return DrawPicture(size, 24, [picture](QPainter& p) {
    switch (picture) {
      case CommandPicture::Exit: drawExit(p); break;
      case CommandPicture::Open: drawOpen(p); break;
      case CommandPicture::Save: drawSave(p); break;
      case CommandPicture::SaveAs: drawSaveAs(p); break;
      case CommandPicture::Report: drawReport(p); break;
      case CommandPicture::Cascade: drawCascade(p); break;
      case CommandPicture::TileHorizontally: drawTileHorizontally(p); break;
      case CommandPicture::TileVertically: drawTileVertically(p); break;
      case CommandPicture::Timing: drawTiming(p); break;
      case CommandPicture::SplitTimes: drawSplitTimes(p); break;
      case CommandPicture::Sessions: drawSessions(p); break;
      case CommandPicture::Drivers: drawDrivers(p); break;
      case CommandPicture::Tracks: drawTracks(p); break;
      case CommandPicture::DeviceInfo: drawDeviceInfo(p); break;
    }
  });
}

QIcon CommandIcon(CommandPicture picture) {
  return IconOfSizes([picture](int size) { return CommandImage(picture, size); });
}

}  // namespace pitdesk::app
