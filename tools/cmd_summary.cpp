// pitdesk-cli summary FILE --session N: the session's summary text.
#include <ostream>

#include "command.h"
#include "language/core_translator.h"
#include "load_file.h"
#include "selection.h"
#include "session/summary.h"

namespace pitdesk::cli {

// Runs `summary FILE --session N`: it loads the file and prints that slot's summary text,
// translated by the core translator.
int RunSummary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto files = Positionals(args, {"--session"});
  const auto sessionText = OptionValue(args, "--session");
  int session = 0;
  // The session option must be present and must parse as an integer.
  if (files.size() != 1 || !sessionText || !ParseInt(*sessionText, session)) {
    err << "usage: pitdesk-cli summary FILE --session N\n";
    return kExitBadInput;
  }
  TimerDocument doc;
  if (const int rc = LoadForCommand(doc, files[0], false, out, err); rc != kExitOk) return rc;
  const auto summary = SessionSummary(doc.decoded(), session, language::CoreTranslator());
  // An empty result means the slot holds no recorded session; this is reported as bad input, not
  // as a failure.
  if (!summary) {
    err << "pitdesk-cli: no recorded session in slot " << session << '\n';
    return kExitBadInput;
  }
  out << *summary << '\n';
  return kExitOk;
}

}  // namespace pitdesk::cli
