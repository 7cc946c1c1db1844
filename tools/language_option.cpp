/*
 * Removes the --language option from the argument list and maps its code to a language, falling
 * back to the remembered one; ApplyLanguage then switches the program-wide LanguageSwitch.
 */
#include "language_option.h"

#include <ostream>

#include "language/language_switch.h"

namespace pitdesk::cli {

std::optional<language::Language> TakeLanguageOption(std::vector<std::string>& args, std::string* error) {
  static const std::string kOption = "--language";
  std::optional<std::string> code;
  // i only moves on when nothing was erased, since erasing shifts the next word into place; with
  // several options the last one wins.
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] == kOption) {
      // A trailing --language with no value gives an empty code, which is rejected below; min
      // keeps the erase inside args.
      code = i + 1 < args.size() ? args[i + 1] : std::string();
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, args.size())));
    } else if (args[i].rfind(kOption + "=", 0) == 0) {
      code = args[i].substr(kOption.size() + 1);
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (!code) return language::RememberedLanguage();
  if (*code == "en") return language::Language::English;
  if (*code == "da") return language::Language::Danish;
  *error = "--language takes en (English) or da (Danish), not '" + *code + "'";
  return std::nullopt;
}

void ApplyLanguage(language::Language chosen, std::ostream& err) {
  QString error;
  if (!language::LanguageSwitch::program().switchTo(chosen, &error))
    err << "pitdesk-cli: " << error.toStdString() << '\n';
}

}  // namespace pitdesk::cli
