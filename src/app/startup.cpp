/*
 * Sets up the program at start. CreateProgramWindows makes the main window first, then the windows
 * and dialogs that hang off it, and attaches them. ApplyRememberedLanguage switches to the stored
 * language, ParseStartArguments turns the command line into StartOptions, and
 * CreateDeviceConnection picks a USB or simulated timer link from those options.
 */
#include "app/startup.h"

#include <QFile>

#include "app/timer/device_connection.h"
#include "app/timer/timer_ids_setting.h"
#include "app/looks/look_style.h"
#include "app/windows/main_window.h"
#include "app/windows/split_times_window.h"
#include "app/dialogs/logo_dialog.h"
#include "app/dialogs/owner_dialog.h"
#include "device/simulated_image.h"
#include "language/language_switch.h"

namespace pitdesk::app {

ProgramWindows CreateProgramWindows(const AppPaths& paths, const UserDialogs& dialogs) {
  LookStyle::installed();  // before the first widget, so nothing is polished twice
  ProgramWindows w;
  w.main = std::make_unique<MainWindow>(paths, dialogs);
  // The split-times window shares the main window's document, so the main window has to exist
  // before it.
  w.splitTimes = new SplitTimesWindow(w.main->document());
  w.main->attachSplitTimes(w.splitTimes);
  w.logo = new LogoDialog(w.main.get());
  w.owner = new OwnerDialog(w.main.get());
  w.main->attachTimerDialogs(w.logo, w.owner);
  return w;
}

void ApplyRememberedLanguage(const UserDialogs& dialogs) {
  QString error;
  if (!language::LanguageSwitch::program().switchTo(language::RememberedLanguage(), &error))
    dialogs.reportError(nullptr, error);
}

// Every failure path writes through error, so callers must pass a non-null pointer.
std::optional<StartOptions> ParseStartArguments(const QStringList& arguments, QString* error) {
  static const QString kSimulate = QStringLiteral("--simulate");
  StartOptions options;
  QStringList files;
  bool optionsEnded = false;
  for (const QString& a : arguments) {
    // Anything not starting with two dashes, and anything after a bare --, is a file:
    // --simulate=a.img -- --odd gives a simulated timer with image a.img and the file --odd.
    if (optionsEnded || !a.startsWith(QLatin1String("--"))) {
      files << a;
    } else if (a == QLatin1String("--")) {
      optionsEnded = true;
    } else if (a == kSimulate) {
      options.simulate = true;
    } else if (a.startsWith(kSimulate + '=')) {
      options.simulate = true;
      options.simulateImage = a.mid(kSimulate.size() + 1);
      if (options.simulateImage.isEmpty()) {
        *error = QStringLiteral("--simulate= needs the name of a session file");
        return std::nullopt;
      }
    } else if (a == QLatin1String("--help")) {
      options.help = true;
    } else {
      *error = QStringLiteral("unknown option %1").arg(a);
      return std::nullopt;
    }
  }
  // Files are counted only after every argument has been read, so an unknown option is reported
  // before a surplus file.
  if (files.size() > 1) {
    *error = QStringLiteral("only one session file can be opened");
    return std::nullopt;
  }
  if (!files.isEmpty()) options.fileToOpen = files.front();
  return options;
}

std::unique_ptr<DeviceConnection> CreateDeviceConnection(const StartOptions& options, const AppPaths& paths,
                                                         QString* error) {
  // Without --simulate, the USB ids come from the settings file through TimerIdsSetting.
  if (!options.simulate) return DeviceConnection::Usb(TimerIdsSetting(paths));
  try {
    // encodeName turns the name into the system's file-name bytes; any std::exception from the
    // image loader becomes the error text and a null connection.
    return DeviceConnection::Simulated(
        device::SimulatedImageFor(QFile::encodeName(options.simulateImage).toStdString()));
  } catch (const std::exception& e) {
    *error = QString::fromStdString(e.what());
    return nullptr;
  }
}

}  // namespace pitdesk::app
