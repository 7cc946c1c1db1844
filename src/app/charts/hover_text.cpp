/*
 * Keeps a chart's hover texts up. An event filter on the view's viewport swallows tool-tip events,
 * and ShowHoverText shows or hides Qt's single tool tip at the pointer.
 */
#include "app/charts/hover_text.h"

#include <QCursor>
#include <QEvent>
#include <QGraphicsView>
#include <QToolTip>

namespace pitdesk::app {
namespace {

class SwallowToolTips : public QObject {
 public:
  using QObject::QObject;
  // Returning true for a ToolTip event stops it before the view sees it; every other event passes
  // through.
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

// The filter's parent is the view, so it is deleted along with the view.
void KeepHoverTexts(QGraphicsView& view) { view.viewport()->installEventFilter(new SwallowToolTips(&view)); }

void ShowHoverText(bool on, const QString& text, QWidget* over) {
  if (on)
    QToolTip::showText(QCursor::pos(), text, over, {}, HoverTextMilliseconds);
  else
    QToolTip::hideText();
}

}  // namespace pitdesk::app
