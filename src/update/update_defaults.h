#pragma once
// The built-in release server, set when the program is built.
#include <QUrl>

namespace pitdesk::update {
QUrl DefaultUpdateServer();
}  // namespace pitdesk::update
