#pragma once
// The program's settings as they live in Pitdesk.ini: typed values with
// their defaults, read from and written to an IniFile. Anything missing or
// malformed in the file yields the default.
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "app/platform/ini_file.h"

namespace pitdesk::app {

// Window state as the settings file stores it.
enum class StoredWindowState : int { Normal = 0, Minimized = 1, Maximized = 2 };

// Bounds and state of one window. `state` is nullopt when the file held a
// value outside 0..2: the window then takes the normal state.
struct WindowPlacement {
  QRect bounds{100, 100, 800, 600};
  std::optional<StoredWindowState> state = StoredWindowState::Maximized;
};

// Look settings; `style` is nullopt when the stored index lies outside 0..5.
struct LookSettings {
  bool captions = true;
  bool largeIcons = true;
  bool colorIcons = false;
  int language = 9;
  std::optional<int> style = 4;  // 0 Standard .. 4 Office, 5 Use Look & Feel
};

struct Settings {
  QString version = QStringLiteral("0.0.0.0");
  LookSettings look;
  WindowPlacement mainWindow;
  WindowPlacement timesWindow;
  // The Library and lap chart windows inside the workspace, once they have
  // been open: [Position Library] and [Position Chart].
  std::optional<WindowPlacement> libraryWindow;
  std::optional<WindowPlacement> chartWindow;
  // Qt's own file dialog (where the desktop offers none): the size the user
  // last gave it. [Dialogs] FileWidth and FileHeight, at least 400 × 300.
  QSize fileDialog{900, 560};
  // [Library] AutoImport: every opened or received image goes into the
  // season library.
  bool autoImport = true;
  // [Library] Url: a club library on a PostgreSQL server
  // (postgresql://user@host/db, never with a password); empty: the
  // library file on this computer.
  QString libraryUrl;

  static Settings read(const IniFile& ini);

  // Writes every key in the order of closing. Bounds go in only for a
  // window whose current state is normal, so the last normal bounds stay.
  void write(IniFile& ini) const;
};

// Section and key names, shared by the reader, the writer and the tests.
namespace keys {
inline const QString kProgram = QStringLiteral("Program");
inline const QString kSetup = QStringLiteral("Setup");
inline const QString kPositionMain = QStringLiteral("Position Main");
inline const QString kPositionTimes = QStringLiteral("Position Times");
inline const QString kPositionLibrary = QStringLiteral("Position Library");
inline const QString kPositionChart = QStringLiteral("Position Chart");
inline const QString kDialogs = QStringLiteral("Dialogs");
inline const QString kLibrary = QStringLiteral("Library");
}  // namespace keys

}  // namespace pitdesk::app
