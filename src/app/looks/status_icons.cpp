/*
 * Draws the status-line pictures in code. StatusPicture picks a drawing function by index and
 * hands it to DrawPicture, which paints on a 16-unit canvas scaled to the pixel size asked for,
 * and StatusIcon turns that into a QIcon through IconOfSizes. The drawing functions share only the
 * QPainter they are given, and each sets the pen and brush it needs before drawing.
 */
#include "app/looks/status_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace pitdesk::app {
namespace {

// Every picture is drawn on a 16-unit canvas and scaled to the size asked.
void disc(QPainter& p, QColor fill) {
  // The outline is the fill made darker, so one colour gives both. The 13-unit circle inset by 1.5
  // ends at 14.5, and half of the 1-unit pen takes it to 15, inside the 16-unit canvas.
  p.setPen(QPen(fill.darker(140), 1));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void tick(QPainter& p) {
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{4.5, 8.3}, {7, 10.8}, {11.5, 5.5}}));
}

void drawReady(QPainter& p) {
  disc(p, QColor(46, 160, 67));
  tick(p);
}

void drawWrongFile(QPainter& p) {
  // A sheet of paper with a red cross over its corner.
  p.setPen(QPen(QColor(110, 110, 110), 1));
  p.setBrush(Qt::white);
  QPainterPath sheet;
  // Coordinates ending in .5 put the middle of a 1-unit pen on the middle of a pixel, so at 16 px
  // the outline covers whole pixels instead of blurring over two.
  sheet.moveTo(2.5, 1.5);
  sheet.lineTo(9.5, 1.5);
  sheet.lineTo(12.5, 4.5);
  sheet.lineTo(12.5, 14.5);
  sheet.lineTo(2.5, 14.5);
  sheet.closeSubpath();
  p.drawPath(sheet);
  p.setPen(QPen(QColor(200, 200, 200), 1));
  for (double y : {6.5, 8.5, 10.5}) p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
  p.setPen(QPen(QColor(205, 35, 35), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8.5, 8.5), QPointF(14, 14));
  p.drawLine(QPointF(14, 8.5), QPointF(8.5, 14));
}

void drawReceiving(QPainter& p) {
  // An arrow coming down into a tray.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(33, 110, 200));
  p.drawPolygon(QPolygonF({{6, 1}, {10, 1}, {10, 6}, {13, 6}, {8, 11}, {3, 6}, {6, 6}}));
  p.setPen(QPen(QColor(70, 70, 70), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{1.5, 10.5}, {1.5, 14.5}, {14.5, 14.5}, {14.5, 10.5}}));
}

void drawDone(QPainter& p) {
  // A green flag, the end of a transfer.
  p.setPen(QPen(QColor(80, 80, 80), 1.4));
  p.drawLine(QPointF(3, 1.5), QPointF(3, 15));
  p.setPen(QPen(QColor(30, 130, 50), 1));
  p.setBrush(QColor(60, 180, 80));
  p.drawPolygon(QPolygonF({{3.5, 2}, {14, 2}, {11.5, 5.5}, {14, 9}, {3.5, 9}}));
  p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{5.5, 5.5}, {7.2, 7}, {10, 3.8}}));
}

void drawWaiting(QPainter& p) {
  // An hourglass.
  p.setPen(QPen(QColor(120, 80, 20), 1.2));
  p.drawLine(QPointF(3, 1.5), QPointF(13, 1.5));
  p.drawLine(QPointF(3, 14.5), QPointF(13, 14.5));
  p.setBrush(QColor(250, 238, 200));
  p.drawPolygon(QPolygonF({{4, 2}, {12, 2}, {8.8, 8}, {12, 14}, {4, 14}, {7.2, 8}}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(225, 160, 30));
  p.drawPolygon(QPolygonF({{5.5, 4}, {10.5, 4}, {8, 7.5}}));
  p.drawPolygon(QPolygonF({{8, 10.5}, {11, 13.5}, {5, 13.5}}));
}

void drawUnplugged(QPainter& p) {
  // A plug with a red slash.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 110, 110));
  p.drawRoundedRect(QRectF(4, 5, 8, 6), 1.5, 1.5);
  p.drawRect(QRectF(5.5, 1.5, 1.5, 3.5));
  p.drawRect(QRectF(9, 1.5, 1.5, 3.5));
  p.drawRect(QRectF(7.2, 11, 1.6, 4));
  p.setPen(QPen(QColor(215, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(2, 14), QPointF(14, 2));
}

void drawInfo(QPainter& p) {
  disc(p, QColor(80, 130, 200));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(7, 3.5, 2, 2));
  p.drawRect(QRectF(7, 6.5, 2, 6));
}

}  // namespace

QImage DrawPicture(int size, double canvas, const std::function<void(QPainter&)>& draw) {
  // The fill to transparent is needed because a new QImage's pixels are not initialised, and every
  // picture leaves most of the square unpainted.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Example: size 24 on the 16-unit canvas scales by 1.5, so the disc's 13-unit circle comes out
  // 19.5 px wide.
  p.scale(size / canvas, size / canvas);
  draw(p);
  return image;
}

QImage StatusPicture(int index, int size) {
  return DrawPicture(size, 16, [index](QPainter& p) {
    switch (index) {
      case picture::kReady: drawReady(p); break;
      case picture::kWrongFile: drawWrongFile(p); break;
      case picture::kReceiving: drawReceiving(p); break;
      case picture::kDone: drawDone(p); break;
      case picture::kWaiting: drawWaiting(p); break;
      case picture::kUnplugged: drawUnplugged(p); break;
      // Every index other than the six named ones, negative ones included, gets the information
      // mark.
      default: drawInfo(p); break;
    }
  });
}

QIcon StatusIcon(int index) {
  // The lambda lets IconOfSizes have the picture drawn afresh at any size it asks for.
  return IconOfSizes([index](int size) { return StatusPicture(index, size); });
}

}  // namespace pitdesk::app
