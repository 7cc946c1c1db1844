#pragma once
// The device link's status messages and texts as the window shows them:
// the localizable ones go through the translator with the core's English
// text as the source, the texts naming the Celvo stay English.
#include <QMetaType>
#include <QString>
#include <cstdint>

#include "device/status_message.h"

namespace pitdesk::app {

QString DeviceMessageText(const device::StatusMessage& message);

// Panel 0 during a receive: the running total followed by " bytes".
QString ByteCountText(std::uint32_t total);

}  // namespace pitdesk::app

// Queued from the worker threads.
Q_DECLARE_METATYPE(pitdesk::device::StatusMessage)
