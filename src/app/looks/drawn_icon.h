#pragma once
// An icon whose pictures are drawn when a size is first shown rather than
// all at once when the icon is made: the program makes about eighty icons
// before its window first appears, and most sizes are never asked for.
#include <QIcon>
#include <QImage>
#include <QList>
#include <functional>

namespace pitdesk::app {

// The icon draws `picture(size)` for each size it is shown at and keeps it.
// The sizes it offers are `sizes`: by default those the menus and toolbars
// ask for.
QIcon IconOfSizes(std::function<QImage(int size)> picture, QList<int> sizes = {16, 24, 32, 48});

}  // namespace pitdesk::app
