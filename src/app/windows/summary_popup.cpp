/*
 * Presents one rich-text message in a small frameless tool window, placed at the bottom right of a
 * screen and faded in, then hidden by a single-shot timer. showMessage resets the shown session
 * and restarts the fade and the timer. showSession builds a session summary through SummaryText,
 * shows it that way and only then records the document and slot. changeEvent uses that record to
 * reword a visible summary when the language changes, through setMessage, which resizes and
 * re-places the window without fading it in again.
 */
#include "app/windows/summary_popup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "language/core_translator.h"
#include "session/document.h"
#include "session/summary.h"

namespace pitdesk::app {

SummaryPopup::SummaryPopup(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      label_(new QLabel(this)),
      fade_(this, "windowOpacity") {
  // Shown without taking focus from the window the user is working in.
  setObjectName("AlertWindow");
  setAttribute(Qt::WA_ShowWithoutActivating);
  label_->setTextFormat(Qt::RichText);
  label_->setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, QColor(0x00, 0x1E, 0x64));
  label_->setPalette(palette);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->addWidget(label_);

  hideTimer_.setSingleShot(true);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  fade_.setDuration(450);
  fade_.setStartValue(0.0);
  fade_.setEndValue(kOpacity);
}

QString SummaryPopup::message() const { return label_->text(); }

void SummaryPopup::setMessage(const QString& html) {
  label_->setText(html);
  // The label's new text changes the window's size, so the size is fixed before placeAtBottomRight
  // reads width() and height().
  adjustSize();
  placeAtBottomRight();
}

namespace {

// The summary of the document's session `slot`, in the program's language.
std::optional<QString> SummaryText(const TimerDocument& document, int slot) {
  const auto summary = SessionSummary(document.decoded(), slot, language::CoreTranslator());
  // No summary for this slot: the caller gets nothing and nothing is shown.
  if (!summary) return std::nullopt;
  return QString::fromStdString(*summary);
}

}  // namespace

bool SummaryPopup::showSession(const TimerDocument& document, int slot) {
  const auto summary = SummaryText(document, slot);
  if (!summary) return false;
  // showMessage sets session_ to 0, so the slot is recorded after it; the other order would leave
  // session_ at 0.
  showMessage(*summary);
  document_ = &document;
  session_ = slot;
  return true;
}

std::optional<QString> SummaryPopup::sessionSummary() const {
  // Session 0 means the message shown is not a session summary, so a language change leaves it as
  // it is.
  if (!document_ || session_ == 0) return std::nullopt;
  return SummaryText(*document_, session_);
}

void SummaryPopup::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only a visible window is reworded.
  if (event->type() != QEvent::LanguageChange || !isVisible()) return;
  if (const auto summary = sessionSummary()) setMessage(*summary);
}

void SummaryPopup::showMessage(const QString& html) {
  session_ = 0;  // until showSession says which
  setMessage(html);
  // Stopping the running fade and starting from opacity 0 makes a replacing message fade in from
  // transparent too.
  fade_.stop();
  setWindowOpacity(0.0);
  show();
  fade_.start();
  // Restarting the single-shot timer gives each new message the full kDisplayMs before the hide.
  hideTimer_.start(kDisplayMs);
}

void SummaryPopup::placeAtBottomRight() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  // Without a screen the window stays where it was.
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // An 8-pixel gap from the available area's right and bottom edges: with area.right() 1919 and a
  // 300-pixel-wide window, x is 1611.
  move(area.right() - width() - 8, area.bottom() - height() - 8);
}

void SummaryPopup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient background(0, 0, 0, height());
  background.setColorAt(0, QColor(0xC4, 0xDA, 0xFA));
  background.setColorAt(1, QColor(0xA0, 0xBF, 0xF5));
  p.fillRect(rect(), background);
  // A 5-pixel caption band at the top, over the background gradient.
  QLinearGradient caption(0, 0, 0, 5);
  caption.setColorAt(0, QColor(0x59, 0x87, 0xD6));
  caption.setColorAt(1, QColor(0x00, 0x2D, 0x96));
  p.fillRect(QRect(0, 0, width(), 5), caption);
  p.setPen(QColor(0x00, 0x2D, 0x96));
  // Shrunk by one pixel because a one-pixel pen's rectangle spans width + 1 pixels.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace pitdesk::app
