#pragma once
// A main window's chrome — its menus, tool bars and status text — copied
// onto a plain QMainWindow, for a start-up baseline that has everything the
// program's window has except its content. SaveChrome writes the chrome of a
// window into a folder (a text file and the tool-bar icons as PNG);
// BuildChrome puts it on another window in a later process.
#include <QString>

class QMainWindow;

namespace pitdesk::bench {

void SaveChrome(const QMainWindow& window, const QString& folder);
// False when the folder holds no chrome.
bool BuildChrome(QMainWindow& window, const QString& folder);

}  // namespace pitdesk::bench
