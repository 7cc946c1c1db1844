#pragma once
// The owner's name the timer shows: 25 characters at most, written into the
// image's owner field and sent as the one 64-byte block that holds it.
#include <string>
#include <string_view>

#include "session/device_model.h"
#include "upload/segment.h"

namespace pitdesk {
class TimerDocument;
}

namespace pitdesk::upload {

constexpr std::size_t kMaxOwnerLength = 25;

// The bytes written for a typed name (UTF-8): Windows-1252, upper-cased for
// the Orvane (the Windows-1252 letters too: æ→Æ, ø→Ø, å→Å, é→É, ÿ→Ÿ; ß and
// µ have no capital there and stay), as typed for the Celvo.
std::string OwnerBytes(DeviceModel model, std::string_view typed);

// The owner block of a model: Orvane (0x7D80, 1), Celvo (0x3FC0, 1).
// Throws EditError for DeviceModel::None, which has no owner block.
Segment OwnerSegment(DeviceModel model);

// Throws EditError for a name over 25 characters; checks a name before any
// image is at hand (the command line reads its input first).
void CheckOwnerName(std::string_view typed);

// Writes the name into the document's image and decodes again (the owner
// caption follows). Throws EditError for a name over 25 characters or a
// document without a timer image.
void ApplyOwner(TimerDocument& document, std::string_view typed);

}  // namespace pitdesk::upload
