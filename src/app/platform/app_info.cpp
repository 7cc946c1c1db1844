/*
 * Gives the program's version text, fixed at build time by PITDESK_VERSION_TEXT.
 */
#include "app/platform/app_info.h"

namespace pitdesk::app {

QString ProgramVersion() { return QStringLiteral(PITDESK_VERSION_TEXT); }

}  // namespace pitdesk::app
