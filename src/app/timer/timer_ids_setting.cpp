/*
 * Reads [USB] TimerIds from the settings file and falls back to the default IDs when it is blank
 * or cannot be parsed, warning only in the second case.
 */
#include "app/timer/timer_ids_setting.h"

#include <QString>

#include "app/platform/app_paths.h"
#include "app/platform/ini_file.h"

namespace pitdesk::app {

std::vector<device::UsbId> TimerIdsSetting(const AppPaths& paths) {
  const QString text = IniFile::load(paths.settingsFile).text("USB", "TimerIds", "");
  // A blank or whitespace-only value counts as unset and gives no warning.
  if (text.trimmed().isEmpty()) return device::DefaultTimerIds();
  if (auto ids = device::ParseUsbIds(text.toStdString())) return *ids;
  qWarning("pitdesk: [USB] TimerIds=%s in %s is not a list of VID:PID pairs in hex; using 10C4:EA61",
           qPrintable(text), qPrintable(paths.settingsFile));
  return device::DefaultTimerIds();
}

}  // namespace pitdesk::app
