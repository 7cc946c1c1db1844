#include "language/core_translator.h"

#include <QCoreApplication>

namespace pitdesk::language {

Translator CoreTranslator() {
  return [](const char* context, const char* english) {
    return QCoreApplication::translate(context, english).toStdString();
  };
}

QString CoreText(const char* context, std::string_view english) {
  return QCoreApplication::translate(context, std::string(english).c_str());
}

}  // namespace pitdesk::language
