/*
 * Gives captions their displayed text, returns a DecodedImage to its empty state in place, and
 * lists the recorded slots.
 */
#include "session/decoded_image.h"

#include "session/texts.h"

namespace pitdesk {

std::string Caption::text(const Translator& translator) const {
  // Only the label passes through the translator; the image's value is appended as it stands.
  return Translate(translator, texts::kCaptionsContext, label) + value.str();
}

void DecodedImage::clear() {
  captions = {};
  driverGrid = {};
  trackGrid = {};
  DriverNames = {};
  DriverOdometers = {};
  TrackNames = {};
  TrackLengths = {};
  SettingsFlags = 0;
  LanguageIndex = 0;
  for (SESSIONREC& s : Sessions) s = SESSIONREC{};
  for (SessionItem& i : sessionItems) i = SessionItem{};
  SessionCount = 0;
  slotRecorded = {};
  highestRecordedSlot = 0;
  sessionsModel = DeviceModel::None;
  // reset clears the large tables where they are.
  laps.reset();
  splits.reset();
}

std::vector<int> RecordedSlots(const DecodedImage& decoded) {
  std::vector<int> slots;
  // Ascending slot order: slots 2 and 5 recorded give {2, 5}.
  for (int s = 1; s <= kMaxSlots; ++s)
    if (decoded.slotRecorded[s]) slots.push_back(s);
  return slots;
}

}  // namespace pitdesk
