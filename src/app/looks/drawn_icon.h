#pragma once
// An icon whose pictures are drawn when a size is first shown rather than
// all at once when the icon is made: the program makes about eighty icons
// before its window first appears, and most sizes are never asked for.
#include <QIcon>
#include <QImage>
#include <functional>

namespace pitdesk::app {

// The icon draws `picture(size)` for each size it is shown at and keeps it.
// The sizes it offers are those the menus and toolbars ask for.
QIcon IconOfSizes(std::function<QImage(int size)> picture);

}  // namespace pitdesk::app
