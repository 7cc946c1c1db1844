#pragma once
// The language of what pitdesk-cli prints: `--language en|da` anywhere on
// the command line, otherwise the language last chosen in the desktop
// program. The texts the desktop program shares with the tool (captions,
// table headers, the summary, workbook headers, status messages) follow
// it; JSON output and the tool's own messages stay English.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "language/language.h"

namespace pitdesk::cli {

// Takes `--language CODE` or `--language=CODE` out of `args`. Nothing, with
// `error` set, for a code other than "en" or "da".
std::optional<language::Language> TakeLanguageOption(std::vector<std::string>& args, std::string* error);

// Speaks the chosen language; a language whose file is missing or broken
// is reported on `err` and the tool goes on in English.
void ApplyLanguage(language::Language chosen, std::ostream& err);

}  // namespace pitdesk::cli
