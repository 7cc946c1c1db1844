/*
 * Loads a command's FILE and turns each LoadStatus into a message and an exit code: rejected files
 * give kExitBadInput, read failures kExitFailure.
 */
#include "load_file.h"

#include <ostream>

#include "command.h"

namespace pitdesk::cli {

int LoadForCommand(TimerDocument& doc, const std::string& path, bool json, std::ostream& out,
                   std::ostream& err, std::uint64_t* fileSize) {
  const LoadResult r = doc.load(path);
  // The size is passed back whatever the status, so a caller can report it for a rejected file
  // too.
  if (fileSize) *fileSize = r.fileSize;
  return ReportLoad(r, path, json, out, err);
}

int ReportLoad(const LoadResult& r, const std::string& path, bool json, std::ostream& out, std::ostream& err) {
  switch (r.status) {
    case LoadStatus::Loaded:
      return kExitOk;
    case LoadStatus::WrongSize:
      // In JSON mode the rejection goes to out as an object, and WrongSize and NoSignature print
      // the same one; only the text form tells them apart.
      if (json)
        out << "{\"error\": \"Wrong file!\", \"file_size\": " << r.fileSize << "}\n";
      else
        out << "Wrong file! (" << path << " is " << r.fileSize
            << " bytes; a session file has 16384, 16385, 32768, 32769 or 65536)\n";
      return kExitBadInput;
    case LoadStatus::NoSignature:
      if (json)
        out << "{\"error\": \"Wrong file!\", \"file_size\": " << r.fileSize << "}\n";
      else
        out << "Wrong file! (" << path << " carries no timer's signature)\n";
      return kExitBadInput;
    case LoadStatus::FileError:
      break;
  }
  err << "pitdesk-cli: cannot read " << r.error << '\n';
  return kExitFailure;
}

}  // namespace pitdesk::cli
