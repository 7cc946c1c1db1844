// The table of pitdesk-cli's commands. Each command lives in a file of its own.
#include "command.h"

namespace pitdesk::cli {

int RunInfo(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunLaps(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunSummary(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunGenerate(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunExportTimes(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunExportDrivers(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunExportTracks(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunDevices(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunReceive(const std::vector<std::string>&, std::ostream&, std::ostream&);

const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = {
      {"info", "info FILE [--json]", RunInfo},
      {"laps", "laps FILE --session N [--driver D] [--json]", RunLaps},
      {"summary", "summary FILE --session N", RunSummary},
      {"generate", "generate OUT.orv [--celvo] [--seed N] [--sessions N]", RunGenerate},
      {"export-times", "export-times FILE OUT.xls", RunExportTimes},
      {"export-drivers", "export-drivers FILE OUT.xls", RunExportDrivers},
      {"export-tracks", "export-tracks FILE OUT.xls", RunExportTracks},
      {"devices", "devices [--simulate[=IMAGE]] [--sim-log FILE] [--usb-ids VID:PID,...]", RunDevices},
      {"receive", "receive OUT.orv [--simulate[=IMAGE]] [--sim-log FILE] [--usb-ids VID:PID,...]", RunReceive},
  };
  return commands;
}

}  // namespace pitdesk::cli
