#include "language/core_translator.h"

#include <QCoreApplication>

#include "session/message.h"

namespace pitdesk::language {

Translator CoreTranslator() {
  return [](const char* context, const char* english) {
    return QCoreApplication::translate(context, english).toStdString();
  };
}

QString CoreText(const char* context, std::string_view english) {
  return QCoreApplication::translate(context, std::string(english).c_str());
}

QString ErrorText(const std::exception& error) {
  if (const auto* own = dynamic_cast<const MessageError*>(&error))
    return QString::fromStdString(own->message().translated(CoreTranslator()));
  return QString::fromStdString(error.what());
}

}  // namespace pitdesk::language
