#include "session/summary.h"

#include <cstdio>

#include "session/image.h"
#include "session/texts.h"

namespace pitdesk {
namespace {

// `format` is one of the summary's texts, in the translator's language.
template <typename... Args>
std::string Format(const Translator& translator, const char* englishFormat, Args... args) {
  const std::string format = TranslateFormat(translator, texts::kSummaryContext, englishFormat);
  const int n = std::snprintf(nullptr, 0, format.c_str(), args...);
  std::string s(n > 0 ? n : 0, '\0');
  std::snprintf(s.data(), s.size() + 1, format.c_str(), args...);
  return s;
}

// The summary is shown as rich text: a track name must not add markup.
std::string EscapeMarkup(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> SessionSummary(const DecodedImage& decoded, int slot, const Translator& translator) {
  if (decoded.SessionCount == 0 || slot < 1 || slot > kMaxSlots || !decoded.slotRecorded[slot])
    return std::nullopt;
  const SESSIONREC& r = decoded.Sessions[slot];
  const CalendarDate date = DateFromDayNumber(r.DayNumber);
  const ClockTime t = SplitSeconds(r.TimeOfDay);
  const std::string track = EscapeMarkup(r.TrackName.view());
  return Format(translator, texts::kSummaryTitle, slot) +
         Format(translator, texts::kSummaryRecorded, date.day, date.month, date.year, t.hours, t.minutes, t.seconds) +
         Format(translator, texts::kSummaryDrivers, r.DriverCount, track.c_str(), r.TrackLength) +
         Format(translator, texts::kSummaryTemperatures, r.TrackTemp, r.EnvTemp);
}

}  // namespace pitdesk
