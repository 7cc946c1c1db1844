/*
 * Maps the Settings struct onto named sections and keys of an IniFile. read asks for each key with
 * a default as the fallback and range-checks the style, window state and file dialog size. write
 * sets every key back, and the two helpers each handle one window's placement section.
 */
#include "app/platform/settings.h"

namespace pitdesk::app {
namespace {

WindowPlacement readPlacement(const IniFile& ini, const QString& section) {
  WindowPlacement p;
  // The fallbacks match WindowPlacement's own defaults, so a missing section gives the same
  // placement as a fresh struct.
  p.bounds.setWidth(ini.integer(section, "Width", 800));
  p.bounds.setHeight(ini.integer(section, "Height", 600));
  p.bounds.moveLeft(ini.integer(section, "Left", 100));
  p.bounds.moveTop(ini.integer(section, "Top", 100));
  const int state = ini.integer(section, "WindowState", 2);
  if (state >= 0 && state <= 2)
    p.state = static_cast<StoredWindowState>(state);
  else
    p.state.reset();
  return p;
}

void writePlacement(IniFile& ini, const QString& section, const WindowPlacement& p) {
  // An empty state, from an out-of-range value, is written back as 0 together with the current
  // bounds.
  const StoredWindowState state = p.state.value_or(StoredWindowState::Normal);
  if (state == StoredWindowState::Normal) {
    ini.setInteger(section, "Left", p.bounds.left());
    ini.setInteger(section, "Top", p.bounds.top());
    ini.setInteger(section, "Width", p.bounds.width());
    ini.setInteger(section, "Height", p.bounds.height());
  }
  ini.setInteger(section, "WindowState", static_cast<int>(state));
}

}  // namespace

Settings Settings::read(const IniFile& ini) {
  Settings s;
  s.version = ini.text(keys::kProgram, "Version", s.version);
  s.look.captions = ini.boolean(keys::kSetup, "Captions", true);
  s.look.largeIcons = ini.boolean(keys::kSetup, "LargeIcons", true);
  s.look.colorIcons = ini.boolean(keys::kSetup, "ColorIcons", false);
  // 9 and 4 match the LookSettings defaults, so a missing key and a fresh struct agree.
  s.look.language = ini.integer(keys::kSetup, "Language", 9);
  const int style = ini.integer(keys::kSetup, "Style", 4);
  if (style >= 0 && style <= 5)
    s.look.style = style;
  else
    s.look.style.reset();
  s.mainWindow = readPlacement(ini, keys::kPositionMain);
  s.timesWindow = readPlacement(ini, keys::kPositionTimes);
  // Without the section the optional stays empty, and write then leaves that section out as well.
  if (ini.hasSection(keys::kPositionLibrary)) s.libraryWindow = readPlacement(ini, keys::kPositionLibrary);
  if (ini.hasSection(keys::kPositionChart)) s.chartWindow = readPlacement(ini, keys::kPositionChart);
  const QSize dialog(ini.integer(keys::kDialogs, "FileWidth", s.fileDialog.width()),
                     ini.integer(keys::kDialogs, "FileHeight", s.fileDialog.height()));
  // Both sides must reach the minimum: 800 × 250 keeps the whole default of 900 × 560.
  if (dialog.width() >= 400 && dialog.height() >= 300) s.fileDialog = dialog;
  s.autoImport = ini.boolean(keys::kLibrary, "AutoImport", true);
  // Spaces around the URL are dropped before it is used.
  s.libraryUrl = ini.text(keys::kLibrary, "Url", QString()).trimmed();
  return s;
}

void Settings::write(IniFile& ini) const {
  ini.setValue(keys::kProgram, "Version", version);
  ini.setBoolean(keys::kSetup, "Captions", look.captions);
  ini.setBoolean(keys::kSetup, "ColorIcons", look.colorIcons);
  ini.setBoolean(keys::kSetup, "LargeIcons", look.largeIcons);
  ini.setInteger(keys::kSetup, "Language", look.language);
  // A style that was read as out of range is written back as 4.
  ini.setInteger(keys::kSetup, "Style", look.style.value_or(4));
  writePlacement(ini, keys::kPositionMain, mainWindow);
  writePlacement(ini, keys::kPositionTimes, timesWindow);
  if (libraryWindow) writePlacement(ini, keys::kPositionLibrary, *libraryWindow);
  if (chartWindow) writePlacement(ini, keys::kPositionChart, *chartWindow);
  ini.setInteger(keys::kDialogs, "FileWidth", fileDialog.width());
  ini.setInteger(keys::kDialogs, "FileHeight", fileDialog.height());
  ini.setBoolean(keys::kLibrary, "AutoImport", autoImport);
  // Written even when empty, so a cleared URL replaces the older one in the file.
  ini.setValue(keys::kLibrary, "Url", libraryUrl);
}

}  // namespace pitdesk::app
