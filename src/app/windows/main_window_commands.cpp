// The main window's commands as the workspace and the timer allow them: one
// place derives every command's enabled state, and the Drivers and Tracks
// grids are joined to the workspace's lists.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "app/grids/name_list_grid.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"

namespace pitdesk::app {

void MainWindow::connectWorkspace() {
  connect(&workspace_, &Workspace::stateChanged, this, &MainWindow::updateCommands);
  for (upload::NameList list : {upload::NameList::Drivers, upload::NameList::Tracks}) {
    NameListGrid& grid = nameListGrid(list);
    grid.setRows(workspace_.nameRows(list));
    connect(&grid, &NameListGrid::rowsTyped, this, [this, list, &grid] { workspace_.typeNameRows(list, grid.rows()); });
    connect(&grid, &NameListGrid::sortRequested, this,
            [this, list](int column) { workspace_.sortNameList(list, Workspace::SortColumn(column)); });
  }
  connect(&workspace_, &Workspace::nameListChanged, this,
          [this](upload::NameList list) { nameListGrid(list).setRows(workspace_.nameRows(list)); });
  updateCommands();
}

void MainWindow::setTransferCommandsEnabled(bool ready) {
  timerCommands_.ready = ready;
  updateCommands();
}

void MainWindow::updateCommands() {
  const Commands& c = commands_;
  // A session from the library is no timer's file: it is neither saved as
  // one nor written to a timer.
  const bool readOnly = workspace_.librarySession().has_value();
  const bool data = workspace_.dataOnView();
  for (QAction* a : {c.report, c.reportBtn, c.timing, c.lapChart}) a->setEnabled(data);
  for (QAction* a : {c.save, c.saveAs}) a->setEnabled(data && !readOnly);

  c.receive->setEnabled(timerCommands_.ready);
  TransferMenu_->menuAction()->setEnabled(timerCommands_.ready);
  const bool uploads = timerCommands_.ready && !readOnly;
  c.logo->setEnabled(uploads);
  c.owner->setEnabled(uploads);
  if (navigation_) {
    navigation_->updateTracksButton()->setEnabled(uploads);
    navigation_->updateDriversButton()->setEnabled(uploads);
  }

  // The clipboard commands follow the grid that has the keyboard focus.
  c.copy->setEnabled(focusedGrid() != nullptr);
  c.paste->setEnabled(focusedGridTakesPaste());
}

}  // namespace pitdesk::app
