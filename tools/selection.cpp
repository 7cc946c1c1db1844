/*
 * Helpers the commands share for picking a session and parsing numeric options.
 */
#include "selection.h"

#include <charconv>
#include <ostream>

#include "analysis/lap_series.h"

namespace pitdesk::cli {

Selection SelectSession(const TimerDocument& doc, int requestedSession, int requestedDriver) {
  SessionSelector selector;
  selector.setRange(SessionRange(doc.decoded(), doc.deviceModel()));
  // The session is read back from the selector after setValue, so it may differ from the request;
  // the driver is passed through as given.
  selector.setValue(requestedSession);
  return {selector.value(), requestedDriver};
}

bool CheckRecordedSlot(const TimerDocument& doc, int slot, std::ostream& err) {
  if (analysis::IsRecordedSlot(doc.decoded(), slot)) return true;
  err << "pitdesk-cli: no recorded session in slot " << slot << '\n';
  return false;
}

bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  // Trailing characters, as in 12x, make it false though value may already hold 12; out-of-range
  // numbers also fail.
  return ec == std::errc() && p == end && !text.empty();
}

}  // namespace pitdesk::cli
