// A stand-in for pitdesk in the restart test, built like its main(): a
// window, the single-instance socket, and "Restart Pitdesk" from the running
// event loop. PITDESK_PROBE_MODE says which start this is:
//   old     restarts itself as "new", reports "old ended" and ends
//   refuse  as old, but its window will not close
//   new     reports to the socket PITDESK_PROBE_REPORT whether it could
//           hand over to a running one and whether it owns the socket now
#include <QApplication>
#include <QCloseEvent>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "app/platform/single_instance.h"
#include "app/update/update_restart.h"

namespace {

class Window : public QWidget {
 public:
  explicit Window(bool refuseClose) : refuseClose_(refuseClose) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (refuseClose_) event->ignore();
  }

 private:
  bool refuseClose_;
};

void Report(const QByteArray& line) {
  QLocalSocket socket;
  socket.connectToServer(qEnvironmentVariable("PITDESK_PROBE_REPORT"));
  if (!socket.waitForConnected(5000)) return;
  socket.write(line + '\n');
  socket.waitForBytesWritten(5000);
  socket.disconnectFromServer();
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace pitdesk::app;
  QApplication app(argc, argv);
  const QByteArray mode = qgetenv("PITDESK_PROBE_MODE");
  if (mode == "new") {
    if (HandOverToRunningInstance({}, 2000)) {
      Report("handed over");
      return 0;
    }
    InstanceServer instance;
    QString error;
    Report(instance.listen(&error) ? "alone" : "no socket: " + error.toUtf8());
    return 0;
  }

  int exitCode = 0;
  {
    Window window(mode == "refuse");
    window.show();
    InstanceServer instance;
    QString error;
    if (!instance.listen(&error)) {
      std::fprintf(stderr, "probe: %s\n", qPrintable(error));
      return 2;
    }
    QTimer::singleShot(0, &window, [&] {
      qputenv("PITDESK_PROBE_MODE", "new");
      const bool restarting = RestartAs(QCoreApplication::applicationFilePath());
      std::printf(restarting ? "restarting\n" : "stayed\n");
      std::fflush(stdout);
      if (!restarting) QCoreApplication::exit(3);
    });
    exitCode = app.exec();
  }
  // The windows and the socket are gone, as at the end of pitdesk's main().
  Report("old ended");
  return exitCode;
}
