/*
 * Fills numbered markers into a message after translation, so translators see the markers but
 * never the arguments.
 */
#include "session/message.h"

namespace pitdesk {

std::string FillArguments(std::string_view text, const std::vector<std::string>& arguments) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A next character below '0' wraps to a large value and fails the range check; "%5" with two
    // arguments stays as written.
    const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
    if (text[i] == '%' && n >= 1 && n <= 9 && n <= arguments.size()) {
      out += arguments[n - 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Message::translated(const Translator& translator) const {
  return FillArguments(Translate(translator, context, text), arguments);
}

}  // namespace pitdesk
