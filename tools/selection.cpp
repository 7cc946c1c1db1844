#include "selection.h"

#include <charconv>

namespace pitdesk::cli {

Selection SelectSession(const TimerDocument& doc, int requestedSession, int requestedDriver) {
  SessionSelector selector;
  selector.setRange(SessionRange(doc.decoded(), doc.deviceModel()));
  selector.setValue(requestedSession);
  return {selector.value(), requestedDriver};
}

bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end && !text.empty();
}

}  // namespace pitdesk::cli
