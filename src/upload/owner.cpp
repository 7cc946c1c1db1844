/*
 * Turns a typed owner's name into the bytes a timer stores, checks its length and writes it into
 * the document's image. OwnerBytes is the one encoding step: CheckOwnerName measures its result
 * before any image exists, and ApplyOwner runs the same check, then writes with the model's casing
 * and redecodes.
 */
#include "upload/owner.h"

#include "session/document.h"
#include "session/text_encoding.h"
#include "upload/cp1252_case.h"
#include "upload/name_lists.h"

namespace pitdesk::upload {
namespace {

// Reads the model's facts without a test of its own: OwnerSegment and ApplyOwner make sure FactsOf
// returns some before calling this.
std::size_t OwnerOffset(DeviceModel model) { return FactsOf(model)->ownerOffset; }

}  // namespace

std::string OwnerBytes(DeviceModel model, std::string_view typed) {
  std::string bytes = Utf8ToCp1252(typed);
  // The Orvane shows the owner in capitals only.
  if (model == DeviceModel::Orvane)
    for (char& c : bytes) c = static_cast<char>(Cp1252Upper(static_cast<unsigned char>(c)));
  return bytes;
}

Segment OwnerSegment(DeviceModel model) {
  if (!FactsOf(model)) throw EditError(QT_TRANSLATE_NOOP("Upload", "There is no timer to send the owner's name to"));
  // The name starts its block.
  return {static_cast<std::uint16_t>(OwnerOffset(model)), 1};
}

// DeviceModel::None skips upper-casing, which maps each byte to one byte, so the length measured
// here is the length ApplyOwner writes.
void CheckOwnerName(std::string_view typed) {
  // One byte per character: a character Windows-1252 lacks becomes '?'.
  if (OwnerBytes(DeviceModel::None, typed).size() > kMaxOwnerLength)
    throw EditError(QT_TRANSLATE_NOOP("Upload", "The owner's name takes at most %1 characters"),
                    {std::to_string(kMaxOwnerLength)});
}

void ApplyOwner(TimerDocument& document, std::string_view typed) {
  const DeviceModel model = document.imageModel();
  if (!document.holdsImage() || !FactsOf(model)) throw EditError(QT_TRANSLATE_NOOP("Upload", "There is no timer image to edit"));
  CheckOwnerName(typed);
  WriteImageText(document.mutableImage(), OwnerBytes(model, typed), OwnerOffset(model),
                 static_cast<std::uint16_t>(kMaxOwnerLength));
  document.redecode();
}

}  // namespace pitdesk::upload
