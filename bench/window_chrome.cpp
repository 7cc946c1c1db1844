/*
 * Writes a main window's menus, tool-bar buttons and status-bar labels to a tab-separated text
 * file in a folder, with one PNG per tool-bar icon, and rebuilds them on another window from that
 * folder. SaveChrome walks the menu bar through saveMenu, which gives every item a depth one below
 * its menu. BuildChrome reads the lines back in file order and keeps the latest menu at each
 * depth, so every item must follow the menu it belongs to. Icons are numbered in the order their
 * buttons are written, and each button line names its file.
 */
#include "window_chrome.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextStream>
#include <QToolBar>

// One line an item, fields separated by tabs:
//   menu <depth> <title>      a menu or sub-menu
//   action <depth> <text> <shortcut>
//   separator <depth>
//   toolbar                   a tool bar; its buttons follow
//   button <text> <icon file>
//   status <text>             a label in the status bar
namespace pitdesk::bench {
namespace {

QString chromeFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("chrome.txt")); }

// Tabs and line breaks would split a field or a line of the file, so both become spaces:
// "Lap\ttimes" is saved as "Lap times".
QString clean(QString text) { return text.replace('\t', ' ').replace('\n', ' '); }

// Items sit one level below their menu: a top-level menu at depth 0 writes its actions at depth 1,
// and a sub-menu line at depth 1 whose own items are at depth 2.
void saveMenu(const QMenu& menu, int depth, QTextStream& out) {
  out << "menu\t" << depth << '\t' << clean(menu.title()) << '\n';
  for (const QAction* action : menu.actions()) {
    // A sub-menu is tested first, so it is written as a menu line and recursed into rather than
    // written as an action.
    if (action->menu())
      saveMenu(*action->menu(), depth + 1, out);
    else if (action->isSeparator())
      out << "separator\t" << depth + 1 << '\n';
    else
      out << "action\t" << depth + 1 << '\t' << clean(action->text()) << '\t'
          << action->shortcut().toString() << '\n';
  }
}

}  // namespace

void SaveChrome(const QMainWindow& window, const QString& folder) {
  QFile file(chromeFile(folder));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
  QTextStream out(&file);
  for (const QAction* action : window.menuBar()->actions())
    if (action->menu()) saveMenu(*action->menu(), 0, out);
  // One counter over all tool bars keeps the file names distinct: if the first bar has two buttons
  // (icon-0, icon-1), the next bar starts at icon-2.
  int icons = 0;
  for (const QToolBar* bar : window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
    out << "toolbar\n";
    for (const QAction* action : bar->actions()) {
      // Tool-bar separators are not written, so a rebuilt bar has none.
      if (action->isSeparator()) continue;
      const QString icon = QStringLiteral("icon-%1.png").arg(icons++);
      action->icon().pixmap(bar->iconSize()).save(QDir(folder).filePath(icon));
      out << "button\t" << clean(action->text()) << '\t' << icon << '\n';
    }
  }
  for (const QLabel* label : window.statusBar()->findChildren<QLabel*>())
    out << "status\t" << clean(label->text()) << '\n';
}

bool BuildChrome(QMainWindow& window, const QString& folder) {
  QFile file(chromeFile(folder));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&file);
  // open[i] is the menu most recently opened at depth i.
  QList<QMenu*> open;  // the menu at each depth
  QToolBar* bar = nullptr;
  while (!in.atEnd()) {
    const QStringList f = in.readLine().split('\t');
    const QString& kind = f[0];
    const int depth = f.size() > 1 ? f[1].toInt() : 0;
    if (kind == "menu" && f.size() >= 3) {
      // Cutting the list to `depth` drops the menus at this depth and deeper, so open.last() is
      // the parent one level up: after menus at depths 0 and 1, a new depth-1 menu is added under
      // the depth-0 one.
      open.resize(depth);
      QMenu* menu = depth == 0 ? window.menuBar()->addMenu(f[2]) : open.last()->addMenu(f[2]);
      open.append(menu);
    } else if (kind == "action" && f.size() >= 4 && depth <= open.size()) {
      // An item at depth n goes into open[n - 1], the menu it was saved under.
      QAction* action = open[depth - 1]->addAction(f[2]);
      action->setShortcut(QKeySequence(f[3]));
    } else if (kind == "separator" && depth <= open.size()) {
      open[depth - 1]->addSeparator();
    } else if (kind == "toolbar") {
      // Each toolbar line starts a new bar, and the following buttons go onto it; buttons before
      // any toolbar line are skipped because bar is still null.
      bar = window.addToolBar(QString());
    } else if (kind == "button" && bar && f.size() >= 3) {
      bar->addAction(QIcon(QDir(folder).filePath(f[2])), f[1]);
    } else if (kind == "status" && f.size() >= 2) {
      window.statusBar()->addWidget(new QLabel(f[1]));
    }
  }
  // True once the file opens, even when none of its lines is used.
  return true;
}

}  // namespace pitdesk::bench
