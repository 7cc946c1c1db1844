#pragma once
// Writes a compound document (OLE2) holding one stream, through libgsf.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/atomic_file.h"

namespace pitdesk::xls {

// A workbook could not be written; what() names the file and gives the
// system's reason, e.g. "Cannot write /a/b.xls: Permission denied".
using WriteError = FileWriteError;

// The bytes of a compound document holding one stream.
std::vector<std::uint8_t> OleFileBytes(const std::string& streamName, const std::vector<std::uint8_t>& stream);

// The container is built in memory and goes to disk through the atomic
// writer: a failure leaves no file behind and an existing target untouched.
void WriteOleFile(const std::filesystem::path& path, const std::string& streamName,
                  const std::vector<std::uint8_t>& stream);

}  // namespace pitdesk::xls
