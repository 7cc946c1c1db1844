/*
 * StatusLabel draws one line of rich text from a QTextDocument, in which status pictures appear as
 * images named idx:N. StatusLine turns a message and an optional picture index into that HTML and
 * paints it at once. A single-shot timer then clears it after the given number of seconds. The
 * known pictures are registered up front and any other index on first use. The label's minimum
 * width follows the text, up to a cap.
 */
#include "app/windows/status_line.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>

#include "app/looks/status_icons.h"

namespace pitdesk::app {

StatusLabel::StatusLabel(QWidget* parent) : QWidget(parent) {
  document_.setDocumentMargin(0);
  // Registers the six named pictures under idx:N, so the HTML can refer to them.
  for (int index : {picture::kReady, picture::kWrongFile, picture::kReceiving, picture::kDone,
                    picture::kWaiting, picture::kUnplugged})
    document_.addResource(QTextDocument::ImageResource, QUrl(QString("idx:%1").arg(index)),
                          StatusPicture(index));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatusLabel::setLine(const QString& html) {
  line_ = html;
  // The widget's font is set before setHtml, so the text is laid out in it.
  document_.setDefaultFont(font());
  // Unknown indices share the neutral picture; register it on first use.
  static const QRegularExpression idx(QStringLiteral("idx:(\\d+)"));
  for (auto it = idx.globalMatch(html); it.hasNext();) {
    const QUrl url(it.next().captured(0));
    // Only URLs the document does not have yet get a picture added.
    if (document_.resource(QTextDocument::ImageResource, url).isNull())
      document_.addResource(QTextDocument::ImageResource, url,
                            StatusPicture(url.path().toInt()));
  }
  document_.setHtml(html);
  updateGeometry();  // a longer message asks for more room
  update();
}

QSize StatusLabel::sizeHint() const { return {200, qMax(18, fontMetrics().height() + 2)}; }

void StatusLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Centres the text vertically; y goes below zero when the text is taller than the widget.
  const qreal y = (height() - document_.size().height()) / 2.0;
  p.translate(0, y);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  // The clip is given in translated coordinates, so it covers exactly the widget's area.
  context.clip = QRectF(0, -y, width(), height());
  document_.documentLayout()->draw(&p, context);
}

QSize StatusLabel::minimumSizeHint() const {
  // For example, an ideal width of 600 gives a minimum of 480, while 120 gives 120.
  constexpr int kMostKept = 480;
  const int text = static_cast<int>(std::ceil(document_.idealWidth()));
  return {std::min(text, kMostKept), sizeHint().height()};
}

StatusLine::StatusLine(QWidget* parent) : QObject(parent), label_(new StatusLabel(parent)) {
  StatusBarTimer_.setSingleShot(true);
  connect(&StatusBarTimer_, &QTimer::timeout, this, &StatusLine::StatusBarTimerTimer);
}

QString StatusLine::FormatLine(const QString& message, int picture) {
  // -1 means no picture. Both forms start with a space.
  if (picture == -1) return QStringLiteral(" ") + message;
  return QStringLiteral(" <IMG src=\"idx:%1\" align=\"Middle\"> ").arg(picture) + message;
}

void StatusLine::ShowStatus(const QString& message, int picture, quint16 seconds) {
  label_->setLine(FormatLine(message, picture));
  // Callers often go on with blocking work; paint now, not at the next loop.
  label_->repaint();
  // The time is converted to milliseconds, and restarting means a newer message gets its full
  // time; 0 seconds clears it at the next pass of the event loop.
  StatusBarTimer_.start(int(seconds) * 1000);
}

void StatusLine::StatusBarTimerTimer() {
  label_->setLine(QString());
  StatusBarTimer_.stop();
}

}  // namespace pitdesk::app
