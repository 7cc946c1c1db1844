#pragma once
// The core's texts in the program's language: Qt's translator behind the
// core's Translator (session/translatable.h), for the desktop program and
// pitdesk-cli alike.
#include <QString>
#include <exception>
#include <string_view>

#include "session/message.h"
#include "session/translatable.h"

namespace pitdesk::language {

// QCoreApplication::translate with the context the core marked its text with.
Translator CoreTranslator();

// One core text, marked under `context`, as the windows show it.
QString CoreText(const char* context, std::string_view english);

// One of the core's messages in the program's language.
QString MessageText(const Message& message);

// An error for the user: the core's own messages (MessageError) in the
// program's language, any other as it reads.
QString ErrorText(const std::exception& error);

}  // namespace pitdesk::language
