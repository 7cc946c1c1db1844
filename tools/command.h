#pragma once
// pitdesk-cli is a table of subcommands, one file each. A command receives
// the arguments after its name and returns the process exit code.
#include <filesystem>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pitdesk::cli {

struct Command {
  std::string_view name;
  std::string_view usage;  // shown by `pitdesk-cli help`
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Exit codes shared by the commands.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;     // a file could not be read or written
constexpr int kExitBadInput = 2;    // wrong file, wrong arguments

// Small argument helpers: "--name value" and "--name=value" both work.
bool HasFlag(const std::vector<std::string>& args, std::string_view flag);
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::string_view name);
// The arguments that are neither options nor option values.
std::vector<std::string> Positionals(const std::vector<std::string>& args,
                                     const std::vector<std::string_view>& optionsWithValue);

// False after a message on `err` when `output` is the same file as one of
// `inputs` (links followed, hard links too): the command would replace what
// it reads. The caller exits with kExitBadInput before touching anything.
bool OutputSparesInputs(const std::string& output, std::initializer_list<std::filesystem::path> inputs,
                        std::ostream& err);

// Every command, in the order `help` lists them (commands.cpp).
const std::vector<Command>& AllCommands();

}  // namespace pitdesk::cli
