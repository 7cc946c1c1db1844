// pitdesk-cli laps FILE --session N [--driver D] [--json]: the split-times
// table exactly as the window shows it.
#include <ostream>

#include "command.h"
#include "json.h"
#include "language/core_translator.h"
#include "load_file.h"
#include "selection.h"
#include "text_table.h"
#include "session/split_times.h"

namespace pitdesk::cli {
namespace {

void WriteJson(std::ostream& out, int session, const SplitTimesView& v) {
  // Each cell carries its text and whether it is the best value.
  out << "{\"session\": " << session << ", \"columns\": " << v.columns << ", \"rows\": [";
  for (std::size_t r = 0; r < v.rows.size(); ++r) {
    out << (r ? ", " : "") << '[';
    for (std::size_t c = 0; c < v.rows[r].size(); ++c)
      out << (c ? ", " : "") << "{\"text\": " << JsonString(v.rows[r][c].text)
          << ", \"best\": " << (v.rows[r][c].best ? "true" : "false") << '}';
    out << ']';
  }
  out << "], \"tyre_grid\": [";
  // The tyre grid is always written to JSON, even when the text view would hide it.
  for (std::size_t r = 0; r < v.tyreRows.size(); ++r) {
    out << (r ? ", " : "") << '[';
    for (std::size_t c = 0; c < v.tyreRows[r].size(); ++c) out << (c ? ", " : "") << JsonString(v.tyreRows[r][c]);
    out << ']';
  }
  out << "]}\n";
}

void WriteText(std::ostream& out, int session, const SplitTimesView& v) {
  out << "Session " << session << '\n';
  // The text view prints the tyre grid only when the view marks it visible and it has more than
  // one row.
  if (v.tyreGridVisible && v.tyreRows.size() > 1) {
    WriteTable(out, v.tyreRows);
    out << '\n';
  }
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : v.rows) {
    std::vector<std::string> line;
    // A best cell is marked with a trailing * rather than a separate column, as the legend line
    // explains.
    for (const auto& cell : row) line.push_back(cell.best ? cell.text + "*" : cell.text);
    cells.push_back(std::move(line));
  }
  WriteTable(out, cells);
  out << "(* = best)\n";
}

}  // namespace

int RunLaps(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto files = Positionals(args, {"--session", "--driver"});
  const auto sessionText = OptionValue(args, "--session");
  // --driver defaults to "1", while --session is required and must parse.
  const auto driverText = OptionValue(args, "--driver").value_or("1");
  int session = 0;
  int driver = 1;
  if (files.size() != 1 || !sessionText || !ParseInt(*sessionText, session) || !ParseInt(driverText, driver)) {
    err << "usage: pitdesk-cli laps FILE --session N [--driver D] [--json]\n";
    return kExitBadInput;
  }
  const bool json = HasFlag(args, "--json");
  TimerDocument doc;
  if (const int rc = LoadForCommand(doc, files[0], json, out, err); rc != kExitOk) return rc;
  // An image without a signature has no laps, which is reported as bad input rather than as an
  // empty table.
  if (doc.deviceModel() == DeviceModel::None) {
    err << "pitdesk-cli: " << files[0] << " carries no timer signature; there are no laps to show\n";
    return kExitBadInput;
  }
  // Output uses sel.session, the session SelectSession settled on, rather than the number typed.
  const Selection sel = SelectSession(doc, session, driver);
  // JSON keeps the English headers in every language: scripts read it.
  const auto view = ShowSplitTimes(doc.decoded(), doc.deviceModel(), sel.session, sel.driver, 5,
                                   json ? Translator() : language::CoreTranslator());
  // view is used directly, with no check that it holds a value.
  if (json)
    WriteJson(out, sel.session, *view);
  else
    WriteText(out, sel.session, *view);
  return kExitOk;
}

}  // namespace pitdesk::cli
