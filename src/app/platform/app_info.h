#pragma once
#include <QString>

namespace pitdesk::app {

// The application title, also the main window's title with nothing loaded.
inline const QString kAppTitle = QStringLiteral("TRENVIK Pitdesk");

// The running program's file-version text, e.g. "1.0.0.0".
QString ProgramVersion();

}  // namespace pitdesk::app
