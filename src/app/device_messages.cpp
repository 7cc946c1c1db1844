#include "app/device_messages.h"

#include <QCoreApplication>

namespace pitdesk::app {

namespace {
constexpr const char* kContext = "DeviceMessages";

QString Localized(std::string_view english) {
  const std::string source(english);
  return QCoreApplication::translate(kContext, source.c_str());
}
}  // namespace

QString DeviceMessageText(const device::StatusMessage& message) {
  QString text = message.localizable ? Localized(message.text)
                                     : QString::fromUtf8(message.text.data(), qsizetype(message.text.size()));
  // The argument is a file name and the system's reason: plain text in a
  // rich-text line.
  if (text.contains(QLatin1String("%1")))
    text = text.arg(QString::fromStdString(message.argument).toHtmlEscaped());
  return text;
}

QString ByteCountText(std::uint32_t total) { return QString::number(total) + Localized(device::kBytesSuffix); }

}  // namespace pitdesk::app
