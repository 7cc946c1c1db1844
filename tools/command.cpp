/*
 * Parses subcommand arguments and guards output paths. HasFlag and OptionValue look up options,
 * and Positionals gathers what is left, skipping the values of the options it is given.
 * OutputSparesInputs catches the refusal thrown by RefuseOverwritingInput and turns it into a
 * message and a false return.
 */
#include "command.h"

#include <algorithm>
#include <ostream>

#include "session/atomic_file.h"

namespace pitdesk::cli {

bool HasFlag(const std::vector<std::string>& args, std::string_view flag) {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::string_view name) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == name) {
      if (i + 1 < args.size()) return args[i + 1];
      // When the option is the last argument, the result is an empty string rather than nothing,
      // so a caller can tell a missing value from a missing option.
      return std::string();
    }
    // The '=' must follow the name exactly, so "--sessions=3" does not match "--session".
    if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=')
      return a.substr(name.size() + 1);
  }
  return std::nullopt;
}

std::vector<std::string> Positionals(const std::vector<std::string>& args,
                                     const std::vector<std::string_view>& optionsWithValue) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (std::find(optionsWithValue.begin(), optionsWithValue.end(), a) != optionsWithValue.end()) {
      ++i;  // skip the value
      continue;
    }
    // Any other argument that starts with "--" is dropped, including "--name=value". The argument
    // after an option missing from optionsWithValue stays positional.
    if (a.rfind("--", 0) == 0) continue;
    result.push_back(a);
  }
  return result;
}

bool OutputSparesInputs(const std::string& output, std::initializer_list<std::filesystem::path> inputs,
                        std::ostream& err) {
  try {
    RefuseOverwritingInput(output, inputs);
    return true;
  } catch (const FileWriteError& e) {
    err << "pitdesk-cli: " << e.what() << '\n';
    return false;
  }
}

}  // namespace pitdesk::cli
