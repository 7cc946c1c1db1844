/*
 * Routes the core's marked texts through QCoreApplication::translate, so they come out through
 * whichever translators the application has installed. Messages translate themselves through
 * CoreTranslator. ErrorText translates MessageError messages and shows the what() text of any
 * other exception unchanged.
 */
#include "language/core_translator.h"

#include <QCoreApplication>

namespace pitdesk::language {

Translator CoreTranslator() {
  return [](const char* context, const char* english) {
    return QCoreApplication::translate(context, english).toStdString();
  };
}

QString CoreText(const char* context, std::string_view english) {
  // The copy gives translate a NUL-terminated string, which a string_view need not be.
  return QCoreApplication::translate(context, std::string(english).c_str());
}

QString MessageText(const Message& message) { return QString::fromStdString(message.translated(CoreTranslator())); }

QString ErrorText(const std::exception& error) {
  if (const auto* own = dynamic_cast<const MessageError*>(&error)) return MessageText(own->message());
  return QString::fromStdString(error.what());
}

}  // namespace pitdesk::language
