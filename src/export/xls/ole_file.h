#pragma once
// Writes a compound document (OLE2) holding one stream, through libgsf.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace pitdesk::xls {

// A workbook could not be written; what() names the file and gives the
// system's reason, e.g. "Cannot write /a/b.xls: Permission denied".
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file is written to a hidden temporary file in the target's folder and
// renamed over the target only when the container is complete: a failure
// leaves no file behind and an existing target untouched.
void WriteOleFile(const std::filesystem::path& path, const std::string& streamName,
                  const std::vector<std::uint8_t>& stream);

}  // namespace pitdesk::xls
