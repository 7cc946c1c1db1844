// The table of pitdesk-cli's commands. Each command lives in a file of its own.
#include "command.h"

namespace pitdesk::cli {

int RunInfo(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunLaps(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunSummary(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunGenerate(const std::vector<std::string>&, std::ostream&, std::ostream&);

const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = {
      {"info", "info FILE [--json]", RunInfo},
      {"laps", "laps FILE --session N [--driver D] [--json]", RunLaps},
      {"summary", "summary FILE --session N", RunSummary},
      {"generate", "generate OUT.orv [--celvo] [--seed N] [--sessions N]", RunGenerate},
  };
  return commands;
}

}  // namespace pitdesk::cli
