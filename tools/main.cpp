// pitdesk-cli: the timers' data from the command line, for scripting and
// batch work. Output is UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "signals.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: pitdesk-cli COMMAND ...\nCommands:\n";
  for (const auto& c : pitdesk::cli::AllCommands()) out << "  pitdesk-cli " << c.usage << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  pitdesk::cli::InstallSignalHandlers();
  if (argc < 2 || std::string(argv[1]) == "help" || std::string(argv[1]) == "--help") {
    PrintUsage(argc < 2 ? std::cerr : std::cout);
    return argc < 2 ? pitdesk::cli::kExitBadInput : pitdesk::cli::kExitOk;
  }
  const std::string name = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& c : pitdesk::cli::AllCommands()) {
    if (c.name != name) continue;
    // No input may end the tool without a message: whatever escapes a
    // command is reported like every other failure.
    try {
      return c.run(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
      std::cerr << "pitdesk-cli: " << e.what() << '\n';
      return pitdesk::cli::kExitFailure;
    }
  }
  std::cerr << "pitdesk-cli: unknown command '" << name << "'\n";
  PrintUsage(std::cerr);
  return pitdesk::cli::kExitBadInput;
}
