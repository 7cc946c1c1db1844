// The main window's side of the timer link: the one-second poll and the
// transfer commands that follow an attached timer.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "app/main_window.h"
#include "app/navigation_panel.h"

namespace pitdesk::app {

void MainWindow::Timer1SecTimer() {
  // The device poll runs here once the timer link is in place.
}

void MainWindow::setTransferCommandsEnabled(bool enabled) {
  commands_.receive->setEnabled(enabled);
  TransferMenu_->menuAction()->setEnabled(enabled);
  commands_.logo->setEnabled(enabled);
  commands_.owner->setEnabled(enabled);
  navigation_->updateDriversButton()->setEnabled(enabled);
  navigation_->updateTracksButton()->setEnabled(enabled);
}

bool MainWindow::transferCommandsEnabled() const { return commands_.receive->isEnabled(); }

}  // namespace pitdesk::app
