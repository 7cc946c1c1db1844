#pragma once
// The languages Pitdesk speaks and the user's remembered choice, shared by
// the desktop program and pitdesk-cli. The choice lives in the user's
// settings (organisation "Trenvik", application "Pitdesk"), group
// "Language", value "LocalizerExt": "DAN" for Danish, "EXE" for the
// program's built-in English.
#include <QString>
#include <optional>

namespace pitdesk::language {

enum class Language { English, Danish };

// "DAN" or "EXE".
QString LanguageCode(Language language);
// "EXE", "NTV" and an empty code are English, "DAN" is Danish, in any letter
// case; any other code is no language Pitdesk has.
std::optional<Language> LanguageFromCode(const QString& code);
// The language's name in the program's current language, for messages.
QString LanguageName(Language language);

// English when nothing, or a code Pitdesk does not know, is remembered.
Language RememberedLanguage();
// False, with `error` set, when the settings could not be written.
bool RememberLanguage(Language language, QString* error);

}  // namespace pitdesk::language
