// The main window's workbook exports: Edit > Export and the split-times
// window's export button.
#include "app/main_window.h"

namespace pitdesk::app {

void MainWindow::ExportTimesMenuClick() {
  // Writes the times workbook once the workbook writer is in place.
}

void MainWindow::DriversMenuClick() {
  // Writes the drivers workbook once the workbook writer is in place.
}

void MainWindow::TrackMenuClick() {
  // Writes the tracks workbook once the workbook writer is in place.
}

}  // namespace pitdesk::app
