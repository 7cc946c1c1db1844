/*
 * Lays out report content with a vertical cursor, `y_`, kept in points between the header and
 * footer bands. All drawing is converted to device units by `unit_` and goes through the painter
 * only when there is one. A writer without a painter makes the same measurements with the device's
 * own font metrics, and so takes the same page breaks. That is why a measuring run can count the
 * pages for the painting run. `keep` moves whole blocks to a new page, and each new page gets its
 * header and footer from `decorate`.
 */
#include "report/page_writer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace pitdesk::report {
namespace {

constexpr double kHeaderHeight = 26;  // the running header and the space below it
constexpr double kFooterHeight = 20;
const QColor kRuleColour(0xad, 0xb5, 0xbd);
const QColor kQuietText(0x6c, 0x75, 0x7d);

}  // namespace

PageWriter::PageWriter(QPagedPaintDevice& device, QPainter* painter, PageFrame frame, int pageCount)
    : device_(device), painter_(painter), frame_(std::move(frame)), pageCount_(pageCount) {
  // For example, a 600 dpi device gives 600/72 ≈ 8.33 device units per point.
  unit_ = device.logicalDpiX() / 72.0;
  width_ = device.width() / unit_;
  top_ = kHeaderHeight;
  // `bottom_` is the lowest point content may reach; the footer band lies below it.
  bottom_ = device.height() / unit_ - kFooterHeight;
  y_ = top_;
  // Decorates the first page here; later pages are decorated by newPage.
  decorate();
}

QRectF PageWriter::toDevice(const QRectF& r) const {
  return {r.x() * unit_, r.y() * unit_, r.width() * unit_, r.height() * unit_};
}

QFont PageWriter::font(double points, bool bold) const {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setKerning(true);
  return f;
}

double PageWriter::textWidth(const QFont& font, const QString& text) const {
  // Measured against the device so the widths match what it will print, then converted back to
  // points.
  return QFontMetricsF(font, &device_).horizontalAdvance(text) / unit_;
}

double PageWriter::lineHeight(const QFont& font) const { return QFontMetricsF(font, &device_).height() / unit_; }

void PageWriter::text(const QRectF& rect, int flags, const QString& text, const QFont& font, QColor colour) const {
  if (!painter_) return;
  painter_->setFont(font);
  painter_->setPen(colour);
  painter_->drawText(toDevice(rect), flags, text);
}

void PageWriter::fill(const QRectF& rect, QColor colour) const {
  if (painter_) painter_->fillRect(toDevice(rect), colour);
}

void PageWriter::line(double x1, double y1, double x2, double y2, QColor colour, double width) const {
  if (!painter_) return;
  // The width is scaled to device units too. The flat cap keeps lines from sticking out past their
  // endpoints.
  painter_->setPen(QPen(colour, width * unit_, Qt::SolidLine, Qt::FlatCap));
  painter_->drawLine(QPointF(x1, y1) * unit_, QPointF(x2, y2) * unit_);
}

void PageWriter::keep(double points) {
  // Never breaks while still at the top of a page, so a block taller than a page is drawn there
  // anyway rather than starting an endless run of blank pages.
  if (y_ > top_ && room() < points) newPage();
}

void PageWriter::newPage() {
  // Only the painting pass asks the device for a page. The counter advances in both passes, so the
  // measuring writer's `page()` is the total.
  if (painter_) device_.newPage();
  ++page_;
  y_ = top_;
  decorate();
}

void PageWriter::decorate() {
  const QFont small = font(7.5);
  const double h = lineHeight(small);
  // The title and the source share the header line, one aligned left and one right. A rule runs 3
  // pt below them.
  text({0, 0, width_, h}, Qt::AlignLeft | Qt::AlignVCenter, frame_.title, font(7.5, true), kQuietText);
  text({0, 0, width_, h}, Qt::AlignRight | Qt::AlignVCenter, frame_.source, small, kQuietText);
  line(0, h + 3, width_, h + 3, kRuleColour);
  // The footer text sits at the very bottom of the page area, with its rule 3 pt above.
  const double footer = bottom_ + kFooterHeight - h;
  line(0, footer - 3, width_, footer - 3, kRuleColour);
  text({0, footer, width_, h}, Qt::AlignLeft | Qt::AlignVCenter, frame_.printed, small, kQuietText);
  // While measuring, `pageCount_` is 0, so no page number is written.
  const QString number = pageCount_ > 0 ? QStringLiteral("%1 / %2").arg(page_).arg(pageCount_) : QString();
  text({0, footer, width_, h}, Qt::AlignRight | Qt::AlignVCenter, number, small, kQuietText);
}

void PageWriter::heading(const QString& title, double following) {
  const QFont f = font(11.5, true);
  const double h = lineHeight(f);
  // Reserves the heading's height plus `following`, so a heading is never left alone at the foot
  // of a page.
  keep(h + 6 + following);
  advance(4);
  text({0, y_, width_, h}, Qt::AlignLeft | Qt::AlignVCenter, title, f, QColor(0x21, 0x25, 0x29));
  line(0, y_ + h + 1.5, width_, y_ + h + 1.5, QColor(0x21, 0x25, 0x29), 0.8);
  advance(h + 6);
}

void PageWriter::paragraph(const QString& text, const QFont& font, QColor colour) {
  // Laid out at the device's resolution, so the line breaks match the print.
  QTextLayout layout(text, font, &device_);
  layout.beginLayout();
  double height = 0;
  while (true) {
    QTextLine l = layout.createLine();
    if (!l.isValid()) break;
    // The line width is in device units, because the layout runs at the device's resolution.
    // `height` is summed in points.
    l.setLineWidth(width_ * unit_);
    l.setPosition(QPointF(0, height * unit_));
    height += l.height() / unit_;
  }
  layout.endLayout();
  // A paragraph is never split: if it does not fit, all of it moves to the next page.
  keep(height);
  if (painter_) {
    painter_->setPen(colour);
    // Drawn at `y_` as it stands after `keep`, which may already be the top of a new page.
    layout.draw(painter_, QPointF(0, y_ * unit_));
  }
  advance(height);
}

}  // namespace pitdesk::report
