#pragma once
// One function per BIFF8 record the writer produces. Each appends a whole
// record to the stream.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "export/xls/biff_stream.h"
#include "export/xls/style.h"

namespace pitdesk::xls {

namespace record {
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kCodepage = 0x0042;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kStyle = 0x0293;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kExtSst = 0x00FF;
constexpr std::uint16_t kWsBool = 0x0081;
constexpr std::uint16_t kDefColWidth = 0x0055;
constexpr std::uint16_t kColInfo = 0x007D;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kWindow2 = 0x023E;
}  // namespace record

enum class BofKind : std::uint16_t { Globals = 0x0005, Worksheet = 0x0010 };

void WriteBof(BiffStream& s, BofKind kind);
void WriteEof(BiffStream& s);
void WriteCodepage(BiffStream& s);
void WriteWindow1(BiffStream& s);
void WriteFont(BiffStream& s, const Font& font);
void WriteFormat(BiffStream& s, std::uint16_t index, std::u16string_view code);
// A style XF (isStyle) or a cell XF whose parent is the Normal style.
void WriteXf(BiffStream& s, std::uint16_t font, const CellStyle& style, bool isStyle);
void WriteNormalStyle(BiffStream& s);
// Returns the position of the sheet-offset field, patched once known.
std::size_t WriteBoundSheet(BiffStream& s, std::u16string_view name);

// Where each string of the SST starts, for EXTSST.
struct SstPosition {
  std::uint32_t streamOffset;
  std::uint16_t recordOffset;
};
// SST and its CONTINUE records; strings that do not fit go on in the next
// record as BIFF8 requires.
std::vector<SstPosition> WriteSst(BiffStream& s, const std::vector<std::u16string>& strings,
                                  std::uint32_t totalReferences);
void WriteExtSst(BiffStream& s, const std::vector<SstPosition>& positions);

void WriteWsBool(BiffStream& s);
void WriteDefColWidth(BiffStream& s);
void WriteColInfo(BiffStream& s, int column, int width);
// lastRow and lastColumn are the last used ones, or -1 for an empty sheet.
void WriteDimensions(BiffStream& s, int lastRow, int lastColumn);
void WriteLabelSst(BiffStream& s, int row, int column, std::uint16_t xf, std::uint32_t sstIndex);
void WriteNumber(BiffStream& s, int row, int column, std::uint16_t xf, double value);
// RK for integers that fit in 30 bits, NUMBER otherwise.
void WriteInteger(BiffStream& s, int row, int column, std::uint16_t xf, std::int32_t value);
void WriteWindow2(BiffStream& s, bool selected);

// The 8-bit-count or 16-bit-count Unicode string of BIFF8.
void WriteShortString(BiffStream& s, std::u16string_view text);

}  // namespace pitdesk::xls
