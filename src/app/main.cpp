// pitdesk: the desktop program for the TRENVIK Orvane and Celvo lap timers.
//   pitdesk [FILE]                 real timers over USB; FILE is opened as
//                                  File > Open would (for file managers)
//   pitdesk --simulate[=IMAGE]     a simulated timer holding IMAGE (default:
//                                  a generated 20-session Orvane image)
// A start while Pitdesk runs hands FILE to the running program and ends
// (runs with a simulated timer stand apart).
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/platform/app_info.h"
#include "app/timer/device_connection.h"
#include "app/windows/main_window.h"
#include "app/platform/single_instance.h"
#include "app/startup.h"
#include "app/looks/status_icons.h"

int main(int argc, char* argv[]) {
  using namespace pitdesk::app;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pitdesk"));
  QApplication::setOrganizationName(QStringLiteral("Trenvik"));
  QApplication::setApplicationVersion(ProgramVersion());

  // What QApplication left of the command line once it took its own options.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QString error;
  const auto options = ParseStartArguments(arguments, &error);
  if (!options) {
    std::fprintf(stderr, "pitdesk: %s\n%s\n", qPrintable(error), qPrintable(kStartUsage));
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", qPrintable(kStartUsage));
    return 0;
  }
  if (!options->simulate && HandOverToRunningInstance(options->fileToOpen)) return 0;
  const AppPaths paths = AppPaths::forRunningProgram();
  std::unique_ptr<DeviceConnection> device = CreateDeviceConnection(*options, paths, &error);
  if (!device) {
    std::fprintf(stderr, "pitdesk: %s\n", qPrintable(error));
    return 2;
  }

  const UserDialogs dialogs = UserDialogs::standard();
  ApplyRememberedLanguage(dialogs);
  ProgramWindows windows = CreateProgramWindows(paths, dialogs);
  windows.main->attachDevice(std::move(device));
  windows.main->show();
  InstanceServer instance;
  if (!options->simulate) {
    if (!instance.listen(&error)) {
      std::fprintf(stderr, "pitdesk: %s\n", qPrintable(error));
      windows.main->ShowStatus(error.toHtmlEscaped(), picture::kWrongFile, 10);
    }
    QObject::connect(&instance, &InstanceServer::openRequested, windows.main.get(),
                     [&windows](const QString& file) { windows.main->openFromOtherStart(file); });
  }
  if (!options->fileToOpen.isEmpty()) {
    const QString file = options->fileToOpen;
    QTimer::singleShot(0, windows.main.get(), [&windows, file] {
      windows.main->openFromCommandLine(file);
    });
  }
  return app.exec();
}
