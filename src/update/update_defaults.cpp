/*
 * Turns the build-time PITDESK_UPDATE_SERVER address into a QUrl.
 */
#include "update/update_defaults.h"

namespace pitdesk::update {
QUrl DefaultUpdateServer() { return QUrl(QStringLiteral(PITDESK_UPDATE_SERVER)); }
}  // namespace pitdesk::update
