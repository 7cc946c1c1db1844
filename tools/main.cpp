// pitdesk-cli: the timers' data from the command line, for scripting and
// batch work. Output is UTF-8.
#include <QCoreApplication>
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "language_option.h"
#include "signals.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: pitdesk-cli [--language en|da] COMMAND ...\nCommands:\n";
  for (const auto& c : pitdesk::cli::AllCommands()) out << "  pitdesk-cli " << c.usage << '\n';
  out << "Without --language the texts follow the language chosen in Pitdesk.\n";
}

}  // namespace

int main(int argc, char** argv) {
  pitdesk::cli::InstallSignalHandlers();
  // Qt's translators live in an application object. Numbers are printed as
  // before, whatever the user's locale: the C locale stays.
  QCoreApplication application(argc, argv);
  std::setlocale(LC_ALL, "C");

  std::vector<std::string> words(argv + 1, argv + argc);
  std::string optionError;
  const auto chosen = pitdesk::cli::TakeLanguageOption(words, &optionError);
  if (!chosen) {
    std::cerr << "pitdesk-cli: " << optionError << '\n';
    return pitdesk::cli::kExitBadInput;
  }
  if (words.empty() || words[0] == "help" || words[0] == "--help") {
    PrintUsage(words.empty() ? std::cerr : std::cout);
    return words.empty() ? pitdesk::cli::kExitBadInput : pitdesk::cli::kExitOk;
  }
  pitdesk::cli::ApplyLanguage(*chosen, std::cerr);
  const std::string name = words[0];
  const std::vector<std::string> args(words.begin() + 1, words.end());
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
