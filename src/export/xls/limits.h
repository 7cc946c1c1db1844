#pragma once
// Limits of the Excel 97 (BIFF8) format that the writer enforces.
#include <cstddef>
#include <cstdint>

namespace pitdesk::xls {

constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
constexpr std::size_t kMaxSheetNameLength = 31;
constexpr std::size_t kMaxTextLength = 32767;        // characters in one cell
constexpr std::size_t kMaxRecordData = 8224;         // bytes after a record header
constexpr int kMaxColumnWidth = 255 * 256;           // 1/256 of a character
constexpr int kDefaultColumnWidth = 2340;            // Excel's 8.43 characters of Arial 10
constexpr std::uint16_t kFirstCustomFormat = 164;
constexpr int kFirstCellXf = 16;                     // XFs 0..14 are styles, 15 the default cell
constexpr std::uint16_t kDefaultCellXf = 15;
constexpr std::uint16_t kFirstExtraFont = 5;         // font index 4 does not exist in BIFF
constexpr int kMaxFonts = 510;
constexpr int kMaxCellXfs = 4000;
constexpr int kStringsPerExtSstBucketMin = 8;

}  // namespace pitdesk::xls
