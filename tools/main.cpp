// pitdesk-cli: the timers' data from the command line, for scripting and
// batch work. Output is UTF-8.
#include <QCoreApplication>
#if defined(PITDESK_FULL_TOOL) && defined(PITDESK_REPORTS)
#include <QGuiApplication>
#endif
#include <algorithm>
#include <clocale>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "full_tool.h"
#include "language_option.h"
#include "signals.h"
#include "terminal_text.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: pitdesk-cli [--language en|da] COMMAND ...\nCommands:\n";
  for (const auto& c : pitdesk::cli::AllCommands()) out << "  pitdesk-cli " << c.usage << '\n';
  out << "Without --language the texts follow the language chosen in Pitdesk.\n";
}

// The application object: Qt GUI on the offscreen platform for the commands
// that paint a report, Qt Core (for the translators) for every other.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
#if defined(PITDESK_FULL_TOOL) && defined(PITDESK_REPORTS)
  const auto paints = [](const char* word) {
    const std::string w = word;
    return w == "report" || w == "report-drivers" || w == "report-tracks";
  };
  if (std::any_of(argv + 1, argv + argc, paints)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt GUI would take options such as --session for itself: it gets the
    // program's name only.
    static int guiArgc = 1;
    static char* guiArgv[] = {argv[0], nullptr};
    return std::make_unique<QGuiApplication>(guiArgc, guiArgv);
  }
#endif
  return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  pitdesk::cli::InstallSignalHandlers();
  // The arguments as given, for a command handed on to pitdesk-cli-full
  // (Qt may take some out of argv for itself).
  std::vector<char*> given(argv, argv + argc + 1);
  // Qt's translators live in an application object. Numbers are printed as
  // before, whatever the user's locale: the C locale stays.
  const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv);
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
  const std::string name = words[0];
  const auto& commands = pitdesk::cli::AllCommands();
  const auto command = std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.name == name; });
#ifndef PITDESK_FULL_TOOL
  if (command != commands.end() && !command->run) return pitdesk::cli::RunInFullTool(given.data(), std::cerr);
#endif
  pitdesk::cli::ApplyLanguage(*chosen, std::cerr);
  const std::vector<std::string> args(words.begin() + 1, words.end());
  // Names, tracks and file names reach the terminal with their control
  // characters escaped; JSON output escapes by its own rules and stays exact.
  pitdesk::cli::TerminalStreamBuf textOut(std::cout.rdbuf()), textErr(std::cerr.rdbuf());
  std::ostream escapedOut(&textOut), err(&textErr);
  std::ostream& out = pitdesk::cli::HasFlag(args, "--json") ? std::cout : escapedOut;
  if (command == commands.end()) {
    err << "pitdesk-cli: unknown command '" << name << "'\n";
    PrintUsage(err);
    return pitdesk::cli::kExitBadInput;
  }
  // No input may end the tool without a message: whatever escapes a
  // command is reported like every other failure.
  try {
    return command->run(args, out, err);
  } catch (const std::exception& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return pitdesk::cli::kExitFailure;
  }
}
