#pragma once
// An independent check of a BIFF8 "Workbook" stream as a reader walks it:
// records of [id u16][length u16][data], no data longer than 8224 bytes;
// a globals substream first and worksheet substreams after it, each opened
// by a BOF and closed by an EOF; every BOUNDSHEET pointing, in order, at the
// BOF of a worksheet substream; nothing left over after the last EOF.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pitdesk::xls {

// nullopt when the stream is well formed; otherwise the first fault found,
// with the offset it was found at.
std::optional<std::string> BiffStreamFault(std::span<const std::uint8_t> stream);

}  // namespace pitdesk::xls
