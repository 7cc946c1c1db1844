#pragma once
// A dialog of fixed size is as wide as its contents, which in Danish can be
// narrower than its title: the window manager then cuts the title off.
#include <QString>

class QWidget;

namespace pitdesk::app {

// The width a title bar needs for `title` over `window`: the text in a bold
// face of the window's font, the window icon and the bar's buttons.
int TitleBarWidth(const QWidget& window, const QString& title);

// Keeps `window` wide enough for its present title by widening `spanning`,
// a part that spans the window's width; call again after the title changes.
void RoomForTitle(QWidget& window, QWidget& spanning);

}  // namespace pitdesk::app
