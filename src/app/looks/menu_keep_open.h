#pragma once
// Menu items that leave their menu open when chosen, so that the user can
// try them one after the other; the menu's other items close it as usual.
#include <QList>

class QAction;
class QMenu;

namespace pitdesk::app {

// A click on one of `actions` in `menu`, or Return on it, triggers it and
// keeps `menu` open.
void KeepMenuOpenOn(QMenu& menu, const QList<QAction*>& actions);

}  // namespace pitdesk::app
