/*
 * Gives the logo and owner dialogs their titles and the object names "Logo" and "Owner", which
 * HelpPageFor maps to uploads.md.
 */
#include "app/timer_dialogs.h"

namespace pitdesk::app {

LogoDialog::LogoDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("Logo");
  setWindowTitle(tr("Startup Logo"));
}

OwnerDialog::OwnerDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("Owner");
  setWindowTitle(tr("Owner"));
}

}  // namespace pitdesk::app
