#pragma once
// Lays a report out top to bottom on the pages of a printer or PDF writer:
// a running header and footer on every page, blocks moved to the next page
// whole when they do not fit. Positions and sizes are in points (1/72 inch)
// from the top left of the printable area; drawing converts them to the
// device's own units, so fonts are laid out at their real size on any
// device. A writer without a painter only measures: it counts the pages, so
// that the footer of the painting pass can say "Page 1 of 3".
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace pitdesk::report {

struct PageFrame {
  QString title;    // left in the header
  QString source;   // right in the header: the session file
  QString printed;  // left in the footer
};

class PageWriter {
 public:
  // `painter` is null for the measuring pass; `pageCount` is what that
  // pass counted (0 while measuring).
  PageWriter(QPagedPaintDevice& device, QPainter* painter, PageFrame frame, int pageCount);

  double width() const { return width_; }
  double y() const { return y_; }
  double room() const { return bottom_ - y_; }
  void advance(double points) { y_ += points; }
  // Starts a new page unless `points` still fit on this one.
  void keep(double points);
  void newPage();
  int page() const { return page_; }
  bool painting() const { return painter_ != nullptr; }
  QPainter* painter() const { return painter_; }
  QPagedPaintDevice& device() const { return device_; }
  // Device units per point.
  double unit() const { return unit_; }
  QRectF toDevice(const QRectF& points) const;

  // DejaVu Sans, which every machine here has, at `points`.
  QFont font(double points, bool bold = false) const;
  double textWidth(const QFont& font, const QString& text) const;
  double lineHeight(const QFont& font) const;

  // Drawing in points; nothing happens while measuring.
  void text(const QRectF& rect, int flags, const QString& text, const QFont& font, QColor colour = Qt::black) const;
  void fill(const QRectF& rect, QColor colour) const;
  void line(double x1, double y1, double x2, double y2, QColor colour, double width = 0.5) const;

  // A section title with a rule beneath it, kept with `following` points of
  // what comes after it.
  void heading(const QString& title, double following);
  // Wrapped text in `font`, grey unless told otherwise.
  void paragraph(const QString& text, const QFont& font, QColor colour = QColor(0x49, 0x50, 0x57));

 private:
  void decorate();

  QPagedPaintDevice& device_;
  QPainter* painter_;
  PageFrame frame_;
  int pageCount_;
  double unit_ = 1;
  double width_ = 0;
  double top_ = 0;
  double bottom_ = 0;
  double y_ = 0;
  int page_ = 1;
};

}  // namespace pitdesk::report
