// pitdesk-cli report FILE --session N OUT.pdf, report-drivers FILE OUT.pdf
// and report-tracks FILE OUT.pdf: the desktop program's printed reports,
// written as PDF without a window (main() starts Qt GUI on the offscreen
// platform for these commands).
#include <optional>
#include <ostream>

#include "command.h"
#include "load_file.h"
#include "report/report.h"
#include "selection.h"
#include "session/atomic_file.h"

namespace pitdesk::cli {
namespace {

// Shared by the three report commands. Only the split-times kind uses --session, and usage is the
// text echoed back on bad arguments.
int WriteReport(report::ReportKind kind, const std::vector<std::string>& args, std::string_view usage,
                std::ostream& out, std::ostream& err) {
  const bool withSession = kind == report::ReportKind::SplitTimes;
  // --session is a value option, so its number is not counted as a positional; the remaining
  // positionals must be FILE and OUT.pdf.
  const auto files = Positionals(args, {"--session"});
  const auto sessionText = OptionValue(args, "--session");
  int session = 0;
  // --session is required exactly when withSession is true. For example, report-drivers with
  // --session 2 is rejected, and so is report with --session x, because ParseInt fails.
  if (files.size() != 2 || withSession != bool(sessionText) || (sessionText && !ParseInt(*sessionText, session))) {
    err << "usage: pitdesk-cli " << usage << '\n';
    return kExitBadInput;
  }
  // Checked before loading, so that OUT.pdf cannot overwrite the input file.
  if (!OutputSparesInputs(files[1], {files[0]}, err)) return kExitBadInput;
  TimerDocument doc;
  if (const int rc = LoadForCommand(doc, files[0], false, out, err); rc != kExitOk) return rc;
  if (withSession && !CheckRecordedSlot(doc, session, err)) return kExitBadInput;
  const report::ReportRequest request{
      .kind = kind, .session = session,
      .source = QString::fromStdString(std::filesystem::path(files[0]).filename().string())};
  try {
    const int pages = report::WriteReportPdf(files[1], doc.decoded(), request);
    // Example: 1 prints "(1 page)" and 3 prints "(3 pages)".
    out << "Wrote " << files[1] << " (" << pages << (pages == 1 ? " page" : " pages") << ")\n";
  } catch (const FileWriteError& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return WriteReport(report::ReportKind::SplitTimes, args, "report FILE --session N OUT.pdf", out, err);
}

int RunReportDrivers(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return WriteReport(report::ReportKind::Drivers, args, "report-drivers FILE OUT.pdf", out, err);
}

int RunReportTracks(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return WriteReport(report::ReportKind::Tracks, args, "report-tracks FILE OUT.pdf", out, err);
}

}  // namespace pitdesk::cli
