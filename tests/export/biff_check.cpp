/*
 * Walks a BIFF8 stream record by record and returns a text naming the first structural fault and
 * its byte offset, or nothing when the stream holds together. Each record is a little-endian
 * 16-bit id and 16-bit length followed by that many data bytes; the walk tracks whether a
 * substream opened by BOF is still waiting for its EOF. The first substream must be the globals
 * and each later one a worksheet, and the offsets taken from the globals' BOUNDSHEET records must
 * match, in order, the positions of the worksheets' BOFs.
 */
#include "biff_check.h"

#include <cstdio>
#include <vector>

namespace pitdesk::xls {
namespace {

// Written out here rather than taken from the writer, so that the check does
// not share the writer's mistakes.
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobals = 0x0005;
constexpr std::uint16_t kWorksheet = 0x0010;
constexpr std::size_t kHeader = 4;
// The largest data length a record may declare, tested before the end-of-stream check.
constexpr std::size_t kMaxData = 8224;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  // Little-endian: bytes 09 08 read as 0x0809; two bytes from at must exist.
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  // Four bytes, low half first, so 00 01 00 00 reads as 0x100.
  return U16(b, at) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

std::string Fault(std::size_t at, const std::string& what) { return "at byte " + std::to_string(at) + ": " + what; }

std::string Hex(std::uint16_t id) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%04X", id);
  return buf;
}

}  // namespace

std::optional<std::string> BiffStreamFault(std::span<const std::uint8_t> stream) {
  std::vector<std::size_t> worksheetStarts;  // where each worksheet's BOF is
  std::vector<std::size_t> sheetOffsets;     // what the BOUNDSHEETs say, in order
  bool inSubstream = false;
  std::uint16_t substreamKind = 0;
  int substreams = 0;

  std::size_t at = 0;
  while (at < stream.size()) {
    const std::size_t left = stream.size() - at;
    // Tested first, so left - kHeader below cannot underflow.
    if (left < kHeader) return Fault(at, std::to_string(left) + " bytes left over, less than a record header");
    const std::uint16_t id = U16(stream, at);
    const std::size_t length = U16(stream, at + 2);
    if (length > kMaxData)
      return Fault(at, "record " + Hex(id) + " holds " + std::to_string(length) + " bytes, more than 8224");
    // With 10 bytes left a record may hold at most 6 data bytes, so a length of 7 runs past the
    // end.
    if (length > left - kHeader)
      return Fault(at, "record " + Hex(id) + " of " + std::to_string(length) + " bytes runs past the end");
    const auto data = stream.subspan(at + kHeader, length);

    if (!inSubstream) {
      if (id != kBof) return Fault(at, "record " + Hex(id) + " outside a substream, where a BOF belongs");
      if (length < 4) return Fault(at, "BOF of " + std::to_string(length) + " bytes");
      if (U16(data, 0) != kBiff8) return Fault(at, "BOF of version " + Hex(U16(data, 0)) + ", not BIFF8");
      substreamKind = U16(data, 2);
      // The first substream has to be the globals and every later one a worksheet.
      const std::uint16_t expected = substreams == 0 ? kGlobals : kWorksheet;
      if (substreamKind != expected)
        return Fault(at, "BOF of substream type " + Hex(substreamKind) + " where " + Hex(expected) + " belongs");
      if (substreamKind == kWorksheet) worksheetStarts.push_back(at);
      inSubstream = true;
      ++substreams;
    } else if (id == kBof) {
      return Fault(at, "BOF inside a substream that has no EOF yet");
    } else if (id == kEof) {
      if (length != 0) return Fault(at, "EOF with " + std::to_string(length) + " bytes of data");
      inSubstream = false;
    } else if (id == kBoundSheet) {
      // substreamKind still holds the kind of the open substream, so a BOUNDSHEET inside a
      // worksheet is refused.
      if (substreamKind != kGlobals) return Fault(at, "BOUNDSHEET outside the globals substream");
      if (length < 8) return Fault(at, "BOUNDSHEET of " + std::to_string(length) + " bytes");
      // Its first four data bytes are the absolute offset of its sheet's BOF.
      sheetOffsets.push_back(U32(data, 0));
    }
    at += kHeader + length;
  }

  if (substreams == 0) return Fault(0, "no substream at all");
  if (inSubstream) return Fault(stream.size(), "the last substream has no EOF");
  // Counts are compared before offsets, so a missing BOUNDSHEET is reported as such and not as a
  // mismatch at some index.
  if (sheetOffsets.size() != worksheetStarts.size())
    return Fault(0, std::to_string(sheetOffsets.size()) + " BOUNDSHEET records for " +
                        std::to_string(worksheetStarts.size()) + " worksheet substreams");
  // The i-th BOUNDSHEET must point at the i-th worksheet's BOF; a mismatch is reported at the
  // offset the record gives.
  for (std::size_t i = 0; i < sheetOffsets.size(); ++i)
    if (sheetOffsets[i] != worksheetStarts[i])
      return Fault(sheetOffsets[i], "BOUNDSHEET " + std::to_string(i + 1) + " points here; worksheet " +
                                        std::to_string(i + 1) + " begins at byte " + std::to_string(worksheetStarts[i]));
  return std::nullopt;
}

}  // namespace pitdesk::xls
