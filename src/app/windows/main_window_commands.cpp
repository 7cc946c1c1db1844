// The main window's commands as the workspace and the timer allow them: one
// place derives every command's enabled state.
#include <QAction>
#include <QMenu>

#include "app/timer/timer_controller.h"
#include "app/windows/main_window.h"
#include "app/windows/navigation_panel.h"

namespace pitdesk::app {

void MainWindow::connectWorkspace() {
  connect(&workspace_, &Workspace::stateChanged, this, &MainWindow::updateCommands);
  updateCommands();
}

bool MainWindow::transferCommandsEnabled() const {
  // A poll tick holding the link does not count: a transfer asked for then
  // waits for it.
  if (!timer_ || timer_->attached() == DeviceModel::None) return false;
  const TimerJob job = timer_->busy();
  return job == TimerJob::None || job == TimerJob::Poll;
}

void MainWindow::updateCommands() {
  const Commands& c = commands_;
  // A session from the library is no timer's file: it is neither saved as
  // one nor written to a timer.
  const bool readOnly = workspace_.librarySession().has_value();
  const bool data = workspace_.dataOnView();
  for (QAction* a : {c.report, c.reportBtn, c.timing, c.lapChart}) a->setEnabled(data);
  for (QAction* a : {c.save, c.saveAs}) a->setEnabled(data && !readOnly);

  const bool ready = transferCommandsEnabled();
  c.receive->setEnabled(ready);
  TransferMenu_->menuAction()->setEnabled(ready);
  const bool uploads = ready && !readOnly;
  c.logo->setEnabled(uploads);
  c.owner->setEnabled(uploads);
  if (navigation_) navigation_->setUpdateButtonsEnabled(uploads);

  // The clipboard commands follow the grid that has the keyboard focus.
  c.copy->setEnabled(focusedGrid() != nullptr);
  c.paste->setEnabled(focusedGridTakesPaste());
}

}  // namespace pitdesk::app
