#pragma once
// The four edits of a timer's settings as the command line takes them: a
// driver or track list from a CSV file, an owner's name, a logo bitmap. The
// input is read and checked before any file or timer is touched; the edit
// itself is the core's, the same as in the desktop program.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "session/document.h"
#include "upload/segment.h"

namespace pitdesk::cli {

enum class EditKind { Drivers, Tracks, Owner, Logo };

struct TimerEdit {
  EditKind kind;
  // Writes the edit into the document's image; throws upload::EditError.
  std::function<void(TimerDocument&)> apply;
  // The blocks that carry the edit to a timer of the model.
  std::function<std::vector<upload::Segment>(DeviceModel)> segments;
};

// Nothing, after a message on `err` and with the exit code in `exitCode`,
// when the input cannot be read (1) or is not what the edit takes (2).
std::optional<TimerEdit> PrepareEdit(EditKind kind, const std::string& input, std::ostream& err, int& exitCode);

// Applies the edit; false after a message on `err` when the document cannot
// take it (a Celvo has no driver list, ...).
bool ApplyEdit(const TimerEdit& edit, TimerDocument& document, std::ostream& err);

}  // namespace pitdesk::cli
