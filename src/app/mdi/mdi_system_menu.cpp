#include "app/mdi/mdi_system_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <iterator>

namespace pitdesk::app {

void RetranslateSystemMenu(QMdiSubWindow& window) {
  // The English texts Qt gives the menu's items, in their order, to look
  // up anew in Qt's translations. A window made while Danish was spoken
  // has Danish texts, so they cannot be taken from the items themselves.
  static const char* const kEnglish[] = {"&Restore",  "&Move",        "&Size",  "Mi&nimize",
                                         "Ma&ximize", "Stay on &Top", "&Close"};
  QMenu* menu = window.systemMenu();
  if (!menu) return;
  QList<QAction*> items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) items << action;
  if (items.size() != static_cast<int>(std::size(kEnglish))) return;  // another Qt's menu: left as Qt made it
  for (int i = 0; i < items.size(); ++i)
    items[i]->setText(QCoreApplication::translate("QMdiSubWindow", kEnglish[i]));
}

}  // namespace pitdesk::app
