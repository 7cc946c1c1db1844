#pragma once
// Loading the FILE argument of a command, with the messages and exit codes
// every command shares.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "session/document.h"

namespace pitdesk::cli {

// Loads `path` into `doc`. On failure prints the reason (as JSON when asked)
// and returns the exit code; returns kExitOk when the file was loaded.
// The file's size goes to *fileSize when given.
int LoadForCommand(TimerDocument& doc, const std::string& path, bool json, std::ostream& out,
                   std::ostream& err, std::uint64_t* fileSize = nullptr);

}  // namespace pitdesk::cli
