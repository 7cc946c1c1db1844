// pitdesk-cli export-csv FILE OUT.csv [--session N]: every lap of every
// recorded session, or of one, as CSV.
#include <optional>
#include <ostream>

#include "analysis/laps_csv.h"
#include "command.h"
#include "load_file.h"
#include "selection.h"
#include "session/atomic_file.h"

namespace pitdesk::cli {

int RunExportCsv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto files = Positionals(args, {"--session"});
  const auto sessionText = OptionValue(args, "--session");
  std::optional<int> session;
  // A value that does not parse leaves session empty. The check below then sees sessionText
  // without session and prints the usage.
  if (sessionText) {
    int n = 0;
    if (ParseInt(*sessionText, n)) session = n;
  }
  if (files.size() != 2 || (sessionText && !session)) {
    err << "usage: pitdesk-cli export-csv FILE OUT.csv [--session N]\n";
    return kExitBadInput;
  }
  if (!OutputSparesInputs(files[1], {files[0]}, err)) return kExitBadInput;
  TimerDocument doc;
  if (const int rc = LoadForCommand(doc, files[0], false, out, err); rc != kExitOk) return rc;
  // The requested slot is checked before the empty-file test, so a bad slot is bad input even in a
  // file with nothing recorded.
  if (session && !CheckRecordedSlot(doc, *session, err)) return kExitBadInput;
  // As the workbooks: nothing recorded, nothing written.
  if (RecordedSlots(doc.decoded()).empty()) {
    out << "No recorded session: nothing exported.\n";
    return kExitOk;
  }
  try {
    // WriteLapsCsv returns the number of lap lines written. An empty session writes every recorded
    // session.
    const int laps = analysis::WriteLapsCsv(doc.decoded(), files[1], session);
    // The singular is used only for exactly one lap.
    out << "Wrote " << files[1] << " (" << laps << (laps == 1 ? " lap" : " laps") << ")\n";
  } catch (const FileWriteError& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace pitdesk::cli
