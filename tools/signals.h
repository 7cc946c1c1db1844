#pragma once
// Ctrl+C and SIGTERM in the command-line tool. A temporary file of a write
// under way is removed on the way out. During a transfer the signal only
// asks the transfer to stop, so what the timer already sent is kept and
// said; a second signal ends the process at once.
namespace pitdesk::cli {

void InstallSignalHandlers();

// Marks the span of a transfer that watches StopRequested().
class StoppableSpan {
 public:
  StoppableSpan();
  ~StoppableSpan();
  StoppableSpan(const StoppableSpan&) = delete;
  StoppableSpan& operator=(const StoppableSpan&) = delete;
};

bool StopRequested();

}  // namespace pitdesk::cli
