#include "app/startup.h"

#include "app/main_window.h"
#include "app/split_times_window.h"
#include "app/timer_dialogs.h"

namespace pitdesk::app {

ProgramWindows CreateProgramWindows(const AppPaths& paths, const UserDialogs& dialogs) {
  ProgramWindows w;
  w.main = std::make_unique<MainWindow>(paths, dialogs);
  w.splitTimes = new SplitTimesWindow(w.main->document());
  w.main->attachSplitTimes(w.splitTimes);
  w.logo = new LogoDialog(w.main.get());
  w.owner = new OwnerDialog(w.main.get());
  return w;
}

}  // namespace pitdesk::app
