/*
 * Serialises each BIFF8 record the workbook writer emits onto a BiffStream: every public function
 * opens a record with begin(), appends its fields in the order the format fixes, and closes it
 * with end(), so calls must not interleave. All strings share one encoding path: FitsInOneByte
 * picks the one-byte or two-byte form, a flag byte records the choice and StringBody writes the
 * characters. WriteSst is the only writer that spans records, splitting long text into CONTINUE
 * records and returning the positions that WriteExtSst then indexes, so the two run in that order
 * on the same stream.
 */
#include "export/xls/records.h"

#include <algorithm>
#include <stdexcept>

#include "export/xls/limits.h"
#include "export/xls/unicode_text.h"

namespace pitdesk::xls {

namespace {

constexpr std::uint16_t kBiff8Version = 0x0600;
constexpr std::uint16_t kBuild = 0x0DBB;
constexpr std::uint16_t kBuildYear = 0x07CC;
constexpr std::uint16_t kUtf16Codepage = 1200;
constexpr std::uint16_t kAutomaticColour = 0x7FFF;
constexpr std::uint16_t kNormalWeight = 400;
constexpr std::uint16_t kBoldWeight = 700;
constexpr std::uint8_t kSwissFamily = 2;
constexpr std::uint8_t kUncompressedFlag = 0x01;
constexpr std::int32_t kRkIntegerLimit = 1 << 29;
constexpr std::uint16_t kGridColour = 64;
constexpr std::uint16_t kWindow2Flags = 0x00B6;   // grid, headers, zeros, outline
constexpr std::uint16_t kWindow2Selected = 0x0600;  // selected and shown

// Writes the characters with no count or flag; in the compressed form only the low byte of each
// unit is kept, so callers pass compressed only when FitsInOneByte accepted the text.
void StringBody(BiffStream& s, std::u16string_view text, bool compressed) {
  for (char16_t c : text) {
    if (compressed) s.u8(static_cast<std::uint8_t>(c));
    else s.u16(static_cast<std::uint16_t>(c));
  }
}

// Opens a cell record and writes its row, column and XF; the caller appends the value and calls
// end(). Row and column are cut to 16 bits, which holds for the ranges Sheet checks.
void CellHeader(BiffStream& s, std::uint16_t id, int row, int column, std::uint16_t xf) {
  s.begin(id);
  s.u16(static_cast<std::uint16_t>(row));
  s.u16(static_cast<std::uint16_t>(column));
  s.u16(xf);
}

}  // namespace

void WriteShortString(BiffStream& s, std::u16string_view text) {
  // The count is a single byte, so a font or sheet name of more than 255 UTF-16 units throws here.
  if (text.size() > 255) throw std::length_error("a short BIFF string holds at most 255 characters");
  const bool compressed = FitsInOneByte(text);
  s.u8(static_cast<std::uint8_t>(text.size()));
  s.u8(compressed ? 0 : kUncompressedFlag);
  StringBody(s, text, compressed);
}

void WriteBof(BiffStream& s, BofKind kind) {
  s.begin(record::kBof);
  s.u16(kBiff8Version);
  s.u16(static_cast<std::uint16_t>(kind));
  s.u16(kBuild);
  s.u16(kBuildYear);
  s.u32(0);  // file history
  s.u32(6);  // lowest BIFF version that reads the file
  s.end();
}

void WriteEof(BiffStream& s) {
  s.begin(record::kEof);
  s.end();
}

void WriteCodepage(BiffStream& s) {
  s.begin(record::kCodepage);
  s.u16(kUtf16Codepage);
  s.end();
}

void WriteWindow1(BiffStream& s) {
  s.begin(record::kWindow1);
  s.u16(0);       // x, twips
  s.u16(0);       // y
  s.u16(0x3FFF);  // width
  s.u16(0x2000);  // height
  s.u16(0x0038);  // scroll bars and tabs shown
  s.u16(0);       // active sheet
  s.u16(0);       // first visible tab
  s.u16(1);       // selected sheets
  s.u16(600);     // tab bar width ratio
  s.end();
}

void WriteFont(BiffStream& s, const Font& font) {
  s.begin(record::kFont);
  s.u16(static_cast<std::uint16_t>(font.heightTwips));
  s.u16(font.bold ? 0x0001 : 0x0000);
  s.u16(kAutomaticColour);
  s.u16(font.bold ? kBoldWeight : kNormalWeight);
  s.u16(0);  // no super- or subscript
  s.u8(0);   // no underline
  s.u8(kSwissFamily);
  s.u8(font.charset);
  s.u8(0);
  // The name goes through WriteShortString, so a name over 255 UTF-16 units throws
  // std::length_error after the record has been opened.
  WriteShortString(s, Utf8ToUtf16(font.name));
  s.end();
}

void WriteFormat(BiffStream& s, std::uint16_t index, std::u16string_view code) {
  s.begin(record::kFormat);
  s.u16(index);
  const bool compressed = FitsInOneByte(code);
  // Unlike WriteShortString, the character count here is 16 bits wide.
  s.u16(static_cast<std::uint16_t>(code.size()));
  s.u8(compressed ? 0 : kUncompressedFlag);
  StringBody(s, code, compressed);
  s.end();
}

void WriteXf(BiffStream& s, std::uint16_t font, const CellStyle& style, bool isStyle) {
  constexpr std::uint16_t kLocked = 0x0001;
  constexpr std::uint16_t kStyleXf = 0x0004;
  constexpr std::uint16_t kNoParent = 0xFFF0;
  constexpr std::uint8_t kAllAttributesSet = 0xFC;
  constexpr std::uint16_t kDefaultFill = 0x20C0;  // pattern colours 64 and 65
  s.begin(record::kXf);
  s.u16(font);
  s.u16(style.format);
  // A style XF sets the parent field to all ones, meaning no parent; a cell XF leaves it 0,
  // pointing at XF 0, the Normal style.
  s.u16(isStyle ? (kLocked | kStyleXf | kNoParent) : kLocked);
  // Horizontal alignment takes the low bits and vertical starts at bit 4: Centre and Centre give 2
  // | 1 << 4 = 0x12.
  s.u8(static_cast<std::uint8_t>(static_cast<std::uint8_t>(style.hAlign) |
                                 (static_cast<std::uint8_t>(style.vAlign) << 4)));
  s.u8(0);  // rotation
  s.u8(0);  // indent, shrink, reading order
  // A cell XF sets every used-attribute flag; a style XF sets none.
  s.u8(isStyle ? 0 : kAllAttributesSet);
  s.u32(0);  // no borders
  s.u32(0);  // border colours, no pattern
  s.u16(kDefaultFill);
  s.end();
}

void WriteNormalStyle(BiffStream& s) {
  constexpr std::uint16_t kBuiltInStyleXf0 = 0x8000;
  s.begin(record::kStyle);
  s.u16(kBuiltInStyleXf0);
  s.u8(0);     // "Normal"
  s.u8(0xFF);  // no outline level
  s.end();
}

std::size_t WriteBoundSheet(BiffStream& s, std::u16string_view name) {
  s.begin(record::kBoundSheet);
  // Taken after begin(), so it is the position of the placeholder written next; the caller patches
  // it once the sheet's position in the stream is known.
  const std::size_t offsetField = s.size();
  s.u32(0);
  s.u8(0);  // visible
  s.u8(0);  // worksheet
  WriteShortString(s, name);
  s.end();
  return offsetField;
}

std::vector<SstPosition> WriteSst(BiffStream& s, const std::vector<std::u16string>& strings,
                                  std::uint32_t totalReferences) {
  constexpr std::size_t kStringHeader = 3;  // character count and flags, never split
  std::vector<SstPosition> positions;
  positions.reserve(strings.size());
  s.begin(record::kSst);
  s.u32(totalReferences);
  s.u32(static_cast<std::uint32_t>(strings.size()));
  for (const std::u16string& text : strings) {
    const bool compressed = FitsInOneByte(text);
    const std::size_t charSize = compressed ? 1 : 2;
    // The header and at least one character go into the same record.
    if (s.recordRoom() < kStringHeader + (text.empty() ? 0 : charSize)) s.continueRecord();
    // Taken after any record break, so EXTSST points at where the string header really sits: its
    // offset in the whole stream and its offset from the start of the current record.
    positions.push_back({static_cast<std::uint32_t>(s.size()),
                         static_cast<std::uint16_t>(s.size() - s.recordStart())});
    s.u16(static_cast<std::uint16_t>(text.size()));
    s.u8(compressed ? 0 : kUncompressedFlag);
    std::u16string_view rest = text;
    for (;;) {
      // Only whole characters fit: with two-byte text and 7 bytes of room, 3 characters go in and
      // the last byte stays empty. An empty string writes no body and leaves the loop at once.
      const std::size_t fit = std::min(rest.size(), s.recordRoom() / charSize);
      StringBody(s, rest.substr(0, fit), compressed);
      rest.remove_prefix(fit);
      if (rest.empty()) break;
      // The characters go on in a CONTINUE record that repeats the flags.
      s.continueRecord();
      // Each continuation repeats only the flag byte, not the count, and keeps the compression
      // chosen for the whole string.
      s.u8(compressed ? 0 : kUncompressedFlag);
    }
  }
  s.end();
  return positions;
}

void WriteExtSst(BiffStream& s, const std::vector<SstPosition>& positions) {
  constexpr std::size_t kMaxBuckets = 128;
  // At most 128 buckets with at least 8 strings each: 1000 strings give 8 per bucket (125
  // buckets), 2000 give 16 (125 buckets). With no strings only the bucket size is written.
  const std::size_t perBucket = std::max<std::size_t>(
      kStringsPerExtSstBucketMin, (positions.size() + kMaxBuckets - 1) / kMaxBuckets);
  s.begin(record::kExtSst);
  s.u16(static_cast<std::uint16_t>(perBucket));
  for (std::size_t i = 0; i < positions.size(); i += perBucket) {
    // Each bucket entry points at the first string of its bucket; its last two bytes are written
    // as zero.
    s.u32(positions[i].streamOffset);
    s.u16(positions[i].recordOffset);
    s.u16(0);
  }
  s.end();
}

void WriteWsBool(BiffStream& s) {
  s.begin(record::kWsBool);
  s.u16(0x04C1);  // show automatic page breaks, outline symbols
  s.end();
}

void WriteDefColWidth(BiffStream& s) {
  s.begin(record::kDefColWidth);
  s.u16(8);  // characters
  s.end();
}

void WriteColInfo(BiffStream& s, int column, int width) {
  s.begin(record::kColInfo);
  s.u16(static_cast<std::uint16_t>(column));
  s.u16(static_cast<std::uint16_t>(column));
  s.u16(static_cast<std::uint16_t>(width));
  // One column per record, first and last both set to column, with the default cell XF 15.
  s.u16(kDefaultCellXf);
  s.u16(0);  // shown
  s.u16(0);
  s.end();
}

void WriteDimensions(BiffStream& s, int lastRow, int lastColumn) {
  const bool empty = lastRow < 0 || lastColumn < 0;
  s.begin(record::kDimensions);
  s.u32(0);
  // The row and column ends are one past the last used ones: lastRow 9 and lastColumn 2 give rows
  // 0..10 and columns 0..3. An empty sheet writes all zeros.
  s.u32(empty ? 0 : static_cast<std::uint32_t>(lastRow + 1));
  s.u16(0);
  s.u16(empty ? 0 : static_cast<std::uint16_t>(lastColumn + 1));
  s.u16(0);
  s.end();
}

void WriteLabelSst(BiffStream& s, int row, int column, std::uint16_t xf, std::uint32_t sstIndex) {
  CellHeader(s, record::kLabelSst, row, column, xf);
  s.u32(sstIndex);
  s.end();
}

void WriteNumber(BiffStream& s, int row, int column, std::uint16_t xf, double value) {
  CellHeader(s, record::kNumber, row, column, xf);
  s.f64(value);
  s.end();
}

void WriteInteger(BiffStream& s, int row, int column, std::uint16_t xf, std::int32_t value) {
  // RK holds a 30-bit signed integer, so values outside [-2^29, 2^29) go out as a NUMBER; every
  // int32 converts to a double exactly.
  if (value < -kRkIntegerLimit || value >= kRkIntegerLimit) {
    WriteNumber(s, row, column, xf, value);
    return;
  }
  constexpr std::uint32_t kRkIsInteger = 0x2;
  CellHeader(s, record::kRk, row, column, xf);
  // The value moves up two bits, bit 1 marks it as an integer and bit 0 stays clear for not
  // divided by 100: 5 becomes 0x16, -1 becomes 0xFFFFFFFE.
  s.u32((static_cast<std::uint32_t>(value) << 2) | kRkIsInteger);
  s.end();
}

void WriteWindow2(BiffStream& s, bool selected) {
  s.begin(record::kWindow2);
  // Only the selected sheet gets the selected-and-shown bits.
  s.u16(selected ? (kWindow2Flags | kWindow2Selected) : kWindow2Flags);
  s.u16(0);  // top row
  s.u16(0);  // left column
  s.u32(kGridColour);
  s.u16(0);  // zoom in page break preview: default
  s.u16(0);  // zoom in normal view: default
  s.u32(0);
  s.end();
}

}  // namespace pitdesk::xls
