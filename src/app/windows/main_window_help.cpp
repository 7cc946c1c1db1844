// Help > Help (F1): the manual in its own window.
#include <QApplication>

#include "app/windows/help_window.h"
#include "app/windows/main_window.h"
#include "app/looks/status_icons.h"
#include "language/language_switch.h"

namespace pitdesk::app {

// Danish gives the manual folder "da"; every other program language falls back to "en".
QString MainWindow::manualLanguage() const {
  return language::LanguageSwitch::program().current() == language::Language::Danish ? QStringLiteral("da")
                                                                                     : QStringLiteral("en");
}

void MainWindow::HelpMenuClick() {
  const QString page = HelpPageFor(QApplication::focusWidget());
  const QString folder = ManualFolder(QCoreApplication::applicationDirPath(), manualLanguage());
  // An empty folder means no manual was found, and the status line says so for eight seconds.
  if (folder.isEmpty()) {
    ShowStatus(tr("The manual was not found beside the program or in its installed place"), picture::kWrongFile,
               8);
    return;
  }
  // The window remembers the folder it was built on, so a changed folder builds a new window
  // instead of reusing the old one.
  if (helpWindow_ && helpWindow_->property("folder").toString() != folder) {
    delete helpWindow_;  // another language was chosen since
    helpWindow_ = nullptr;
  }
  if (!helpWindow_) {
    helpWindow_ = new HelpWindow(folder, this);
    helpWindow_->setProperty("folder", folder);
  }
  helpWindow_->showPage(page);
  // Shown, raised and activated, so a help window already open comes to the front.
  helpWindow_->show();
  helpWindow_->raise();
  helpWindow_->activateWindow();
}

}  // namespace pitdesk::app
