#pragma once
// A message of the program's own for the user: an English text, marked for
// the translators (session/translatable.h) under `context`, that may hold
// %1, %2, ... for its arguments (names, numbers, the system's reasons),
// which are never translated.
#include <stdexcept>
#include <string>
#include <vector>

#include "session/translatable.h"

namespace pitdesk {

struct Message {
  const char* context = "";
  std::string text;
  std::vector<std::string> arguments;

  // In the translator's language, the arguments filled in; English without one.
  std::string translated(const Translator& translator = {}) const;
};

// `text` with %1 ... %9 replaced by the arguments, each marker wherever it
// stands; a marker inside an argument stays as it is.
std::string FillArguments(std::string_view text, const std::vector<std::string>& arguments);

// An error a window can show in the user's language; what() is English.
class MessageError : public std::runtime_error {
 public:
  explicit MessageError(Message message) : std::runtime_error(message.translated()), message_(std::move(message)) {}
  const Message& message() const { return message_; }

 private:
  Message message_;
};

}  // namespace pitdesk
