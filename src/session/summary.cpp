/*
 * Turns a recorded session into rich-text lines. Each line is a translated printf format filled
 * from the session record and appended in order: title, recording date and time, drivers with or
 * without track, and temperatures. SessionSummary asks for every fact. RecordedSessionSummary asks
 * only for those the image's timer model records, so the two differ only in which optional lines
 * appear.
 */
#include "session/summary.h"

#include <cstdio>

#include "session/device_model.h"
#include "session/image.h"
#include "session/texts.h"

namespace pitdesk {
namespace {

// `format` is one of the summary's texts, in the translator's language.
template <typename... Args>
std::string Format(const Translator& translator, const char* englishFormat, Args... args) {
  const std::string format = TranslateFormat(translator, texts::kSummaryContext, englishFormat);
  // A first call with no buffer only measures the formatted length; a negative result (an encoding
  // error) gives an empty string.
  const int n = std::snprintf(nullptr, 0, format.c_str(), args...);
  std::string s(n > 0 ? n : 0, '\0');
  // Passing size() + 1 lets snprintf put its terminating zero in the string's own terminator
  // position, so all n characters land in the string.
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

// The facts a summary tells besides the session's number and drivers.
struct SummaryFacts {
  bool dateAndTime = true;
  bool track = true;
  bool temperatures = true;
};

std::optional<std::string> Summary(const DecodedImage& decoded, int slot, const Translator& translator,
                                   SummaryFacts facts) {
  // SessionCount is tested first and the slot range next, so slotRecorded and Sessions are only
  // indexed with 1..kMaxSlots.
  if (decoded.SessionCount == 0 || slot < 1 || slot > kMaxSlots || !decoded.slotRecorded[slot])
    return std::nullopt;
  const SESSIONREC& r = decoded.Sessions[slot];
  std::string text = Format(translator, texts::kSummaryTitle, slot);
  if (facts.dateAndTime) {
    const CalendarDate date = DateFromDayNumber(r.DayNumber);
    const ClockTime t = SplitSeconds(r.TimeOfDay);
    text += Format(translator, texts::kSummaryRecorded, date.day, date.month, date.year, t.hours, t.minutes,
                   t.seconds);
  }
  if (facts.track) {
    // Escaped before it goes in through %s, so a track name holding '<' shows as text rather than
    // opening a tag.
    const std::string track = EscapeMarkup(r.TrackName.view());
    text += Format(translator, texts::kSummaryDrivers, r.DriverCount, track.c_str(), r.TrackLength);
  } else {
    text += Format(translator, texts::kSummaryDriverCount, r.DriverCount);
  }
  if (facts.temperatures) text += Format(translator, texts::kSummaryTemperatures, r.TrackTemp, r.EnvTemp);
  return text;
}

}  // namespace

std::optional<std::string> SessionSummary(const DecodedImage& decoded, int slot, const Translator& translator) {
  // Default-constructed facts are all true: every line is told.
  return Summary(decoded, slot, translator, {});
}

std::optional<std::string> RecordedSessionSummary(const DecodedImage& decoded, int slot,
                                                  const Translator& translator) {
  const ModelFacts& model = Facts(decoded.sessionsModel);
  return Summary(decoded, slot, translator,
                 {.dateAndTime = model.recordsDateAndTime,
                  .track = model.recordsTrack,
                  .temperatures = model.recordsTemperatures});
}

}  // namespace pitdesk
