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

// The same for a load already made: prints the reason of a failed one and
// returns its exit code; kExitOk for a loaded file.
int ReportLoad(const LoadResult& result, const std::string& path, bool json, std::ostream& out, std::ostream& err);

}  // namespace pitdesk::cli
