// Tools > Look & Feel: the six styles, the window colours that go with them
// and the three check items for the toolbar buttons.
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

#include "app/looks/look_painting.h"
#include "app/looks/look_style.h"
#include "app/windows/main_window.h"
#include "app/looks/menu_keep_open.h"
#include "app/windows/navigation_panel.h"
#include "app/windows/split_times_window.h"

namespace pitdesk::app {

void MainWindow::applyStyle(int index) {
  styleIndex_ = index;
  commands_.styles[index]->setChecked(true);
  look_ = LookAfterStyle(look_, index);
  showLook();
  SetStyleColors(index);
}

void MainWindow::showLook() {
  LookStyle::installed().setControlLook(look_.controls);
  LookStyle::setBarStyle(*menuBar(), look_.mainBars);
  for (QToolBar* bar : toolBars_)
    if (bar) LookStyle::setBarStyle(*bar, look_.mainBars);
  if (splitTimes_) LookStyle::setBarStyle(*splitTimes_->toolBar(), look_.timesBars);
  LookStyle::setStatusBarStyle(*statusBar(), look_.statusBar);
  update();  // the area behind the toolbars
}

void MainWindow::SetStyleColors(int index) {
  const StyleColors colors = StyleColorsFor(index);
  mdiArea_->setBackground(colors.workspace ? QBrush(*colors.workspace) : palette().brush(QPalette::Dark));
  if (splitTimes_) {
    QPalette p = splitTimes_->palette();
    p.setColor(QPalette::Window, colors.timesBackground.value_or(palette().color(QPalette::Button)));
    splitTimes_->setPalette(p);
  }
  navigation_->setGridPagesColor(kOfficeDock);
}

// Only the main window's buttons carry captions or not.
void MainWindow::ShowCaptionsClick() {
  const bool captions = settings_.look.captions;
  for (QToolBar* bar : toolBars_)
    bar->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void MainWindow::LargeIconsMenuClick() {
  const QSize size = settings_.look.largeIcons ? QSize(24, 24) : QSize(16, 16);
  for (QToolBar* bar : toolBars_) bar->setIconSize(size);
  if (splitTimes_) splitTimes_->toolBar()->setIconSize(size);
}

void MainWindow::ShowColorClick() {
  const bool grey = !settings_.look.colorIcons;
  for (QToolBar* bar : toolBars_) LookStyle::setGreyIcons(*bar, grey);
  if (splitTimes_) LookStyle::setGreyIcons(*splitTimes_->toolBar(), grey);
}

// The toolbars' rows (or columns) take the bars' dock colour from one edge
// of the window to the other, as the bars themselves do not fill them.
void MainWindow::paintDockArea() {
  QPainter painter(this);
  for (QToolBar* bar : toolBars_) {
    if (!bar || !bar->isVisible() || bar->isFloating()) continue;
    const QRect band = bar->orientation() == Qt::Horizontal
                           ? QRect(0, bar->y(), width(), bar->height())
                           : QRect(bar->x(), bar->y(), bar->width(), bar->height());
    PaintDockArea(painter, band, rect(), ResolvedBarStyle(look_.mainBars, look_.controls), palette());
  }
}

}  // namespace pitdesk::app
