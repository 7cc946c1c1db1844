#include "app/timer/device_messages.h"

#include "language/core_translator.h"

namespace pitdesk::app {

namespace {
QString Localized(std::string_view english) { return language::CoreText(device::kMessagesContext, english); }
}  // namespace

QString DeviceMessageText(const device::StatusMessage& message) {
  QString text = message.localizable ? Localized(message.text)
                                     : QString::fromUtf8(message.text.data(), qsizetype(message.text.size()));
  // The arguments are file names, byte counts and the system's reasons:
  // plain text in a rich-text line. Each arg() fills the lowest marker left.
  for (const std::string& argument : message.arguments)
    text = text.arg(QString::fromStdString(argument).toHtmlEscaped());
  return text;
}

QString ByteCountText(std::uint32_t total) { return QString::number(total) + Localized(device::kBytesSuffix); }

}  // namespace pitdesk::app
