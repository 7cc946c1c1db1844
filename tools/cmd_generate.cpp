// pitdesk-cli generate OUT.orv [--celvo] [--seed N] [--sessions N]: writes a
// realistic made-up session file, for demos and trying the program out
// without a timer.
#include <ostream>

#include "command.h"
#include "selection.h"
#include "session/builder/image_builder.h"
#include "session/document.h"

namespace pitdesk::cli {

int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto files = Positionals(args, {"--seed", "--sessions"});
  GeneratorOptions options;
  int seed = 1;
  if (files.size() != 1 || !ParseInt(OptionValue(args, "--seed").value_or("1"), seed) ||
      !ParseInt(OptionValue(args, "--sessions").value_or("20"), options.sessions)) {
    err << "usage: pitdesk-cli generate OUT.orv [--celvo] [--seed N] [--sessions N]\n";
    return kExitBadInput;
  }
  options.seed = static_cast<std::uint32_t>(seed);
  const bool celvo = HasFlag(args, "--celvo");
  TimerDocument doc;
  doc.loadBytes(celvo ? GenerateCelvoImage(options) : GenerateOrvaneImage(options));
  try {
    doc.save(files[0]);
  } catch (const SaveError& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return kExitFailure;
  }
  out << "Wrote " << (celvo ? "a Celvo" : "an Orvane") << " session file: " << files[0] << '\n';
  return kExitOk;
}

}  // namespace pitdesk::cli
