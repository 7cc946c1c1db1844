// pitdesk: the desktop program for the TRENVIK Orvane and Celvo lap timers.
// The only argument it takes is a session file to open, so that a file
// manager can open .orv files with it.
#include <QApplication>
#include <QTimer>

#include "app/app_info.h"
#include "app/main_window.h"
#include "app/startup.h"

int main(int argc, char* argv[]) {
  using namespace pitdesk::app;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pitdesk"));
  QApplication::setOrganizationName(QStringLiteral("Trenvik"));
  QApplication::setApplicationVersion(ProgramVersion());

  ProgramWindows windows = CreateProgramWindows(AppPaths::forRunningProgram(),
                                                UserDialogs::standard());
  windows.main->show();
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) {
    const QString file = args.at(1);
    QTimer::singleShot(0, windows.main.get(), [&windows, file] {
      windows.main->openFromCommandLine(file);
    });
  }
  return app.exec();
}
