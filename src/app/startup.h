#pragma once
// The program's windows, created in the order the program starts in: the
// main window (which shows the splash), the split-times window, the logo
// dialog and the owner dialog. Also the command line and the timer link it
// chooses.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/platform/app_paths.h"
#include "app/dialogs/user_dialogs.h"

namespace pitdesk::app {

class MainWindow;
class SplitTimesWindow;
class LogoDialog;
class OwnerDialog;
class DeviceConnection;

struct ProgramWindows {
  std::unique_ptr<MainWindow> main;
  SplitTimesWindow* splitTimes = nullptr;  // owned by the main window's MDI area
  LogoDialog* logo = nullptr;              // owned by the main window
  OwnerDialog* owner = nullptr;
};

ProgramWindows CreateProgramWindows(const AppPaths& paths, const UserDialogs& dialogs);

// Start-up, before any window is made: the language chosen last. A language
// whose file is missing or cannot be read is reported through `dialogs`,
// and the program starts in English.
void ApplyRememberedLanguage(const UserDialogs& dialogs);

// `pitdesk [--simulate[=IMAGE]] [FILE]`.
struct StartOptions {
  bool simulate = false;   // a simulated timer instead of USB
  QString simulateImage;   // its memory; empty: a generated 20-session Orvane image
  QString fileToOpen;      // a session file to open, as a file manager passes it
  bool help = false;
};

inline const QString kStartUsage = QStringLiteral("usage: pitdesk [--simulate[=IMAGE]] [FILE]");

// `arguments` without the program's name. Nothing, with `error` set, for an
// unknown option, an empty IMAGE or more than one file.
std::optional<StartOptions> ParseStartArguments(const QStringList& arguments, QString* error);

// The timer link the options ask for: the simulated timer, or real timers
// through libusb matched by the settings file's [USB] TimerIds (default
// 10C4:EA61). Nothing, with `error` set, when IMAGE holds no timer image.
std::unique_ptr<DeviceConnection> CreateDeviceConnection(const StartOptions& options, const AppPaths& paths,
                                                         QString* error);

}  // namespace pitdesk::app
