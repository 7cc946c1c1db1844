#pragma once
// The program's own English texts and their translation. Every text the user
// sees is marked where it is written, with QT_TRANSLATE_NOOP(context, text),
// so that Qt's lupdate collects it into translations/. The desktop program
// and pitdesk-cli hand the core a Translator that looks a text up in the
// chosen language. The core itself needs no Qt: here the marker is the text.
#include <functional>
#include <string>
#include <string_view>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace pitdesk {

// Looks up `english` (a marked text) under `context` and returns it in the
// user's language, or `english` itself when there is no translation.
using Translator = std::function<std::string(const char* context, const char* english)>;

// `english` through `translator`; `english` itself without one.
std::string Translate(const Translator& translator, const char* context, std::string_view english);

// A printf format through `translator`. A translation whose conversions
// (%d, %2.2d, %s, ...) differ from the English format's in kind or order
// would read the wrong arguments: the English format is kept instead.
std::string TranslateFormat(const Translator& translator, const char* context, const char* englishFormat);

// The arguments a printf format reads, in order ("d", "*d", "s", "lu", ...).
std::string FormatConversions(std::string_view format);

}  // namespace pitdesk
