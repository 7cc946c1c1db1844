// pitdesk-cli export-times / export-drivers / export-tracks FILE OUT.xls:
// the Excel 97 workbooks of a session file.
#include <ostream>

#include "command.h"
#include "export/name_list_workbook.h"
#include "export/times_workbook.h"
#include "export/xls/ole_file.h"
#include "language/core_translator.h"
#include "load_file.h"

namespace pitdesk::cli {
namespace {

// The same text is printed by every workbook export when the file holds no recorded session.
constexpr const char* kNothingRecorded = "No recorded session: nothing exported.\n";

// Loads FILE; `write` makes the workbook and returns false when there was
// nothing to write.
template <typename Write>
int RunExport(const std::vector<std::string>& args, std::string_view usage, std::ostream& out,
              std::ostream& err, Write write) {
  // Exactly two positionals are expected, the session file and the output path. No option takes a
  // value here.
  const auto files = Positionals(args, {});
  if (files.size() != 2) {
    err << "usage: pitdesk-cli " << usage << '\n';
    return kExitBadInput;
  }
  // This runs before loading, so a rejected output path costs no load. No message is added here,
  // so OutputSparesInputs must report on err itself.
  if (!OutputSparesInputs(files[1], {files[0]}, err)) return kExitBadInput;
  TimerDocument doc;
  // Any code other than kExitOk from the load is returned unchanged. The false asks for plain-text
  // reporting, the slot where info passes its --json flag.
  if (const int rc = LoadForCommand(doc, files[0], false, out, err); rc != kExitOk) return rc;
  // As in the desktop program, a file without recorded sessions exports
  // nothing, drivers and tracks included.
  if (RecordedSlots(doc.decoded()).empty()) {
    out << kNothingRecorded;
    return kExitOk;
  }
  // Only xls::WriteError is turned into a message and kExitFailure. Other exceptions pass to the
  // caller.
  try {
    write(doc, files[1]);
  } catch (const xls::WriteError& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return kExitFailure;
  }
  out << "Wrote " << files[1] << '\n';
  return kExitOk;
}

}  // namespace

int RunExportTimes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The times workbook is built from the decoded image, with its labels taken from the core
  // translator.
  return RunExport(args, "export-times FILE OUT.xls", out, err, [](const TimerDocument& doc, const std::string& path) {
    exporting::ExportTimes(doc.decoded(), path, exporting::TranslatedTimesTexts(language::CoreTranslator()));
  });
}

int RunExportDrivers(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunExport(args, "export-drivers FILE OUT.xls", out, err, [](const TimerDocument& doc, const std::string& path) {
    // The drivers grid and the tracks grid, below, each become an entry list for the same
    // name-list writer, which is told which list it is writing.
    exporting::ExportNameList(exporting::EntriesOf(doc.decoded().driverGrid), exporting::NameList::Drivers, path,
                              exporting::DriverListTexts(language::CoreTranslator()));
  });
}

int RunExportTracks(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunExport(args, "export-tracks FILE OUT.xls", out, err, [](const TimerDocument& doc, const std::string& path) {
    exporting::ExportNameList(exporting::EntriesOf(doc.decoded().trackGrid), exporting::NameList::Tracks, path,
                              exporting::TrackListTexts(language::CoreTranslator()));
  });
}

}  // namespace pitdesk::cli
