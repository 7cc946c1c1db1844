#pragma once
// The texts a chart shows while the pointer rests on a marker. Qt's graphics
// view answers a resting pointer (a tool-tip event) with its items' own tips;
// the charts' items have none, so it hid the hover text about a second after
// it came up. A chart view made with KeepHoverTexts leaves that event alone.
#include <QString>

class QGraphicsView;
class QWidget;

namespace pitdesk::app {

// The view's own tool-tip handling off, so that a hover text stays.
void KeepHoverTexts(QGraphicsView& view);

// How long a hover text may stay at most: longer than any pointer rests, and
// short enough that Qt's timers do not overflow (they do at INT_MAX).
inline constexpr int HoverTextMilliseconds = 60 * 60 * 1000;

// Shows `text` at the pointer over `over` (on) until the pointer leaves the
// marker (off), however long it rests there.
void ShowHoverText(bool on, const QString& text, QWidget* over);

}  // namespace pitdesk::app
