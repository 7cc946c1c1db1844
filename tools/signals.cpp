/*
 * Handles SIGINT and SIGTERM by removing temporary files, then re-raising the signal under its
 * default action so that the process ends by that signal.
 */
#include "signals.h"

#include <atomic>
#include <csignal>

#include "session/temporary_files.h"

namespace pitdesk::cli {

namespace {

std::atomic<bool> stoppable{false};
std::atomic<bool> stopRequested{false};

extern "C" void OnSignal(int signal) {
  // Inside a StoppableSpan the first signal only sets the flag and returns; any later signal falls
  // through and ends the process.
  if (stoppable.load() && !stopRequested.exchange(true)) return;
  temporary_files::RemoveAll();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void InstallSignalHandlers() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

StoppableSpan::StoppableSpan() { stoppable = true; }
StoppableSpan::~StoppableSpan() { stoppable = false; }

bool StopRequested() { return stopRequested.load(); }

}  // namespace pitdesk::cli
