/*
 * Builds dated Orvane images for the library tests and imports raw bytes by first loading them
 * into a TimerDocument. A fixture image that fails to decode throws rather than quietly importing
 * nothing.
 */
#include "library_fixtures.h"

#include <stdexcept>

#include "session/document.h"

namespace pitdesk::library {

SessionPlan On(SessionPlan plan, int year, int month, int day, int hour) {
  plan.dayNumber = DayNumberOf(year, month, day);
  // Hours become seconds since midnight: the default hour 10 gives 36000.
  plan.timeOfDay = static_cast<std::uint32_t>(hour) * 3600;
  return plan;
}

std::string OrvaneImage(int serial, const std::vector<SessionPlan>& plans) {
  ImageBuilder image(DeviceModel::Orvane);
  image.device({.serial = static_cast<std::uint16_t>(serial), .version = 123});
  for (const SessionPlan& p : plans) image.session(p);
  return image.bytes();
}

ImportCounts ImportBytes(Library& library, const std::string& bytes, const std::string& name) {
  TimerDocument doc;
  if (doc.loadBytes(bytes).status != LoadStatus::Loaded) throw std::runtime_error("fixture image did not load");
  return library.import(doc.image(), doc.decoded(), ImportSource::File(name));
}

}  // namespace pitdesk::library
