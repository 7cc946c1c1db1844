// The table of pitdesk-cli's commands. Each command lives in a file of its own.
#include "command.h"

// The commands that paint a report, write a workbook or talk to a timer are
// built into pitdesk-cli-full only; pitdesk-cli lists them and hands them on.
#ifdef PITDESK_FULL_TOOL
#define IN_FULL_TOOL(run) run
#else
// Without PITDESK_FULL_TOOL, each row wrapped in IN_FULL_TOOL keeps its name and usage but gets a
// null run pointer. Those Run functions are then never referenced and need no definition at link
// time.
#define IN_FULL_TOOL(run) nullptr
#endif

namespace pitdesk::cli {

// Each entry point is declared here rather than in a header. A definition whose signature differs
// from this one is a different overload, which leaves this declaration unresolved when linking.
int RunInfo(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunLaps(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunSummary(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunStats(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunRecords(const std::vector<std::string>&, std::ostream&, std::ostream&);
#ifdef PITDESK_REPORTS
// These three declarations and their three table rows sit under the same PITDESK_REPORTS guard, so
// adding or removing a report command means changing both places.
int RunReport(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunReportDrivers(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunReportTracks(const std::vector<std::string>&, std::ostream&, std::ostream&);
#endif
// RunGenerate, RunExportCsv, the set-* commands, RunGetLogo and RunLibrary are used unwrapped
// below, so their definitions must always be linked in. The remaining entries in this list go
// through IN_FULL_TOOL.
int RunGenerate(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunExportTimes(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunExportDrivers(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunExportTracks(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunExportCsv(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunDevices(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunReceive(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunSetDrivers(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunSetTracks(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunSetOwner(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunSetLogo(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunGetLogo(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunUploadDrivers(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunUploadTracks(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunUploadOwner(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunUploadLogo(const std::vector<std::string>&, std::ostream&, std::ostream&);
int RunLibrary(const std::vector<std::string>&, std::ostream&, std::ostream&);

// The table is built once on the first call. Initialising a function-local static is thread-safe
// in C++11 and later, and the returned reference stays valid until the program ends.
const std::vector<Command>& AllCommands() {
  // Each row gives a name, the usage line and a run pointer. The rows appear in the order help
  // lists them. For example, in pitdesk-cli "export-times" carries nullptr, while "info" always
  // carries RunInfo.
  static const std::vector<Command> commands = {
      {"info", "info FILE [--json]", RunInfo},
      {"laps", "laps FILE --session N [--driver D] [--json]", RunLaps},
      {"summary", "summary FILE --session N", RunSummary},
      {"stats", "stats FILE --session N [--json] [--all-laps]", RunStats},
      {"records", "records FILE [--json]", RunRecords},
#ifdef PITDESK_REPORTS
      {"report", "report FILE --session N OUT.pdf", IN_FULL_TOOL(RunReport)},
      {"report-drivers", "report-drivers FILE OUT.pdf", IN_FULL_TOOL(RunReportDrivers)},
      {"report-tracks", "report-tracks FILE OUT.pdf", IN_FULL_TOOL(RunReportTracks)},
#endif
      {"generate", "generate OUT.orv [--celvo] [--seed N] [--sessions N]", RunGenerate},
      {"export-times", "export-times FILE OUT.xls", IN_FULL_TOOL(RunExportTimes)},
      {"export-drivers", "export-drivers FILE OUT.xls", IN_FULL_TOOL(RunExportDrivers)},
      {"export-tracks", "export-tracks FILE OUT.xls", IN_FULL_TOOL(RunExportTracks)},
      {"export-csv", "export-csv FILE OUT.csv [--session N]", RunExportCsv},
      {"devices", "devices [--simulate[=IMAGE]] [--sim-log FILE] [--usb-ids VID:PID,...]", IN_FULL_TOOL(RunDevices)},
      {"receive", "receive OUT.orv [--simulate[=IMAGE]] [--sim-fault FAULT] [--sim-log FILE] [--usb-ids VID:PID,...]",
       IN_FULL_TOOL(RunReceive)},
      {"set-drivers", "set-drivers FILE CSV -o OUT.orv", RunSetDrivers},
      {"set-tracks", "set-tracks FILE CSV -o OUT.orv", RunSetTracks},
      {"set-owner", "set-owner FILE NAME -o OUT.orv", RunSetOwner},
      {"set-logo", "set-logo FILE BMP -o OUT.orv", RunSetLogo},
      {"get-logo", "get-logo FILE OUT.bmp", RunGetLogo},
      {"upload-drivers", "upload-drivers CSV [device options] [--save OUT.orv]", IN_FULL_TOOL(RunUploadDrivers)},
      {"upload-tracks", "upload-tracks CSV [device options] [--save OUT.orv]", IN_FULL_TOOL(RunUploadTracks)},
      {"upload-owner", "upload-owner NAME [device options] [--save OUT.orv]", IN_FULL_TOOL(RunUploadOwner)},
      {"upload-logo", "upload-logo BMP [device options] [--save OUT.orv]", IN_FULL_TOOL(RunUploadLogo)},
      {"library", "library import FILE... | list [--track T] [--driver D] [--from DATE] [--to DATE] [--serial N] [--json]"
                  " | records [--json] | trend --driver D --track T [--json] | export-csv OUT.csv | check"
                  " | push --to URL | pull --from URL  [--library PATH|URL]; URL postgresql://user@host/db, its password"
                  " from ~/.pgpass, PGPASSWORD or a service file",
       RunLibrary},
  };
  // The library usage is a single string built from adjacent literals joined at compile time, so
  // it is shown as one line however it is split here.
  return commands;
}

}  // namespace pitdesk::cli
