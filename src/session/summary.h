#pragma once
#include <optional>
#include <string>

#include "session/decoded_image.h"
#include "session/translatable.h"

namespace pitdesk {

// The rich-text summary of the session in `slot` (bold, underline and line
// breaks as <B>, <U>, <br>) in the translator's language, or nullopt when
// that slot holds no recorded session. The track name is escaped, so an
// image cannot add markup.
std::optional<std::string> SessionSummary(const DecodedImage& decoded, int slot,
                                          const Translator& translator = {});

// The same, leaving out the lines of what the image's timer model does not
// record (a Celvo keeps no date, time, track or temperatures), so that no
// made-up zeros show; for the printed report.
std::optional<std::string> RecordedSessionSummary(const DecodedImage& decoded, int slot,
                                                  const Translator& translator = {});

}  // namespace pitdesk
