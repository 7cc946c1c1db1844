/*
 * Runs texts through an optional Translator. A translated printf format is kept only when
 * FormatConversions reduces it to the same argument kinds, in the same order, as the English one.
 */
#include "session/translatable.h"

#include <cstring>

namespace pitdesk {

std::string Translate(const Translator& translator, const char* context, std::string_view english) {
  std::string source(english);
  if (!translator) return source;
  return translator(context, source.c_str());
}

std::string FormatConversions(std::string_view format) {
  std::string kinds;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    // %% reads no argument. Example: "%2.2d:%s" gives "d s ", since flags, width and precision are
    // skipped.
    if (++i < format.size() && format[i] == '%') continue;
    // Flags, width and precision may differ; a '*' reads an argument.
    for (; i < format.size() && std::strchr("-+ #0123456789.*", format[i]); ++i)
      if (format[i] == '*') kinds += '*';
    // Length modifiers are kept, so %ld and %d count as different kinds.
    for (; i < format.size() && std::strchr("hlLqjzt", format[i]); ++i) kinds += format[i];
    if (i < format.size()) kinds += format[i];
    kinds += ' ';
  }
  return kinds;
}

std::string TranslateFormat(const Translator& translator, const char* context, const char* englishFormat) {
  std::string translated = Translate(translator, context, englishFormat);
  if (FormatConversions(translated) != FormatConversions(englishFormat)) return englishFormat;
  return translated;
}

}  // namespace pitdesk
