#include "session/decoded_image.h"

namespace pitdesk {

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
  laps.reset();
  splits.reset();
}

}  // namespace pitdesk
