#include "app/update/update_restart.h"

#include <spawn.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <cstdlib>
#include <mutex>
#include <string>

extern char** environ;

namespace pitdesk::app {
namespace {

// Never destroyed: the exit handler runs after main() has returned and
// after static objects made later than its registration are gone.
std::string& ProgramToStart() {
  static auto* program = new std::string;
  return *program;
}

// Runs at exit, when Qt and every window are gone: starts the program in a
// session of its own so that it outlives this one and its terminal.
void StartProgramAtExit() {
  const std::string& program = ProgramToStart();
  if (program.empty()) return;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return;
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
}

}  // namespace

bool StartWhenThisProcessEnds(const QString& program) {
  const QByteArray path = QFile::encodeName(program);
  if (path.isEmpty() || ::access(path.constData(), X_OK) != 0) return false;
  static std::once_flag registered;
  bool ok = true;
  std::call_once(registered, [&] { ok = std::atexit(StartProgramAtExit) == 0; });
  if (ok) ProgramToStart() = path.toStdString();
  return ok;
}

void DontStartWhenThisProcessEnds() { ProgramToStart().clear(); }

bool QuitProgram() {
  // QCoreApplication::quit() does the same but does not tell whether a
  // window refused to close.
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
  return quit.isAccepted();
}

bool RestartAs(const QString& program) {
  if (!StartWhenThisProcessEnds(program)) return false;
  if (QuitProgram()) return true;
  DontStartWhenThisProcessEnds();
  return false;
}

}  // namespace pitdesk::app
