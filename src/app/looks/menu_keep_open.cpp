#include "app/looks/menu_keep_open.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace pitdesk::app {
namespace {

// QMenu closes after any item it triggers itself, so the chosen item is
// triggered here and the event that would have closed the menu is eaten.
class KeepOpenFilter : public QObject {
 public:
  KeepOpenFilter(QMenu& menu, const QList<QAction*>& actions) : QObject(&menu), actions_(actions) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = static_cast<QMenu*>(watched);
    QAction* chosen = nullptr;
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) chosen = menu->actionAt(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) chosen = menu->activeAction();
    }
    if (!chosen || !chosen->isEnabled() || !actions_.contains(chosen)) return false;
    chosen->trigger();
    menu->update();  // the check mark moves
    return true;
  }

 private:
  QList<QAction*> actions_;
};

}  // namespace

void KeepMenuOpenOn(QMenu& menu, const QList<QAction*>& actions) {
  menu.installEventFilter(new KeepOpenFilter(menu, actions));
}

}  // namespace pitdesk::app
