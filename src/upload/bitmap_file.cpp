#include "upload/bitmap_file.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace pitdesk::upload {

namespace {

constexpr const char* kNotValid = QT_TRANSLATE_NOOP("Upload", "Bitmap image is not valid");
constexpr const char* kNotBitmap = QT_TRANSLATE_NOOP("Upload", "Can only modify an image if it contains a bitmap");

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::int64_t kMaxSide = 8192;

// Header sizes: OS/2 core, info, the two Adobe extensions that carry the
// masks inside the header, V4 and V5.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kInfoHeaders[] = {40, 52, 56, 108, 124};

constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
constexpr std::uint32_t kRle8 = 1;          // BI_RLE8
constexpr std::uint32_t kRle4 = 2;          // BI_RLE4
constexpr std::uint32_t kBitFields = 3;     // BI_BITFIELDS

// A run-length encoded picture may be far larger than its data; the
// pictures paint programs save stay within 256 pixels a byte (a run holds at
// most 255, and every row costs bytes of its own). Small pictures are
// always taken, whatever their encoding skips.
constexpr std::uint64_t kRunLengthPixelsPerByte = 256;
constexpr std::uint64_t kRunLengthFreePixels = std::uint64_t(1) << 20;

[[noreturn]] void NotValid() { throw PictureError(kNotValid); }

// Little-endian fields of the file; a field past the end makes the file
// not valid. Offsets are 64-bit so that no sum of header values can wrap.
class FileBytes {
 public:
  explicit FileBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t size() const { return bytes_.size(); }
  bool holds(std::uint64_t offset, std::uint64_t count) const {
    return offset <= size() && count <= size() - offset;
  }
  std::uint8_t u8(std::uint64_t offset) const { return static_cast<std::uint8_t>(le(offset, 1)); }
  std::uint16_t u16(std::uint64_t offset) const { return static_cast<std::uint16_t>(le(offset, 2)); }
  std::uint32_t u32(std::uint64_t offset) const { return le(offset, 4); }
  std::int32_t s32(std::uint64_t offset) const { return static_cast<std::int32_t>(le(offset, 4)); }
  // An unsigned little-endian value of 1 to 4 bytes.
  std::uint32_t le(std::uint64_t offset, int count) const {
    if (!holds(offset, static_cast<std::uint64_t>(count))) NotValid();
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes_[offset + static_cast<std::uint64_t>(i)];
    return value;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// One colour channel of a 16- or 32-bit pixel, scaled so that the largest
// value the mask allows is 255 and 0 stays 0: black stays exactly black.
class Channel {
 public:
  Channel() = default;
  // Refuses a mask that is empty, has gaps or does not fit the pixel.
  Channel(std::uint32_t mask, int bitsPerPixel) {
    if (mask == 0) NotValid();
    if (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0) NotValid();
    shift_ = std::countr_zero(mask);
    max_ = mask >> shift_;
    if ((max_ & (max_ + 1)) != 0) NotValid();
    mask_ = mask;
  }
  std::uint32_t of(std::uint32_t pixel) const {
    const std::uint64_t value = (pixel & mask_) >> shift_;
    return static_cast<std::uint32_t>((value * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_ = 0xFF;
  int shift_ = 0;
  std::uint64_t max_ = 0xFF;
};

// What the headers say about the pixels, all checked against the file.
struct PixelLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint64_t dataOffset = 0;
  std::uint64_t stride = 0;         // bytes per row, padded to 4
  bool runLength = false;           // BI_RLE8 or BI_RLE4
  std::vector<std::uint32_t> palette;  // 0xRRGGBB, 1-, 4- and 8-bit pictures
  Channel red, green, blue;            // 16-, 24- and 32-bit pictures
};

bool IsIndexed(int bitsPerPixel) { return bitsPerPixel <= 8; }

// The masks an uncompressed picture of more than 8 bits uses.
void SetStandardChannels(PixelLayout& layout) {
  if (layout.bitsPerPixel == 16) {
    layout.red = Channel(0x7C00, 16);
    layout.green = Channel(0x03E0, 16);
    layout.blue = Channel(0x001F, 16);
  } else {
    layout.red = Channel(0xFF0000, 32);
    layout.green = Channel(0x00FF00, 32);
    layout.blue = Channel(0x0000FF, 32);
  }
}

// Palette entries are blue, green, red (and a spare byte in all but the
// core header). A palette shorter than the depth allows is fine; it may not
// run into the pixel data.
void ReadPalette(const FileBytes& file, std::uint64_t start, std::uint64_t entrySize, std::uint32_t colorsUsed,
                 PixelLayout& layout) {
  const std::uint64_t most = std::uint64_t(1) << layout.bitsPerPixel;
  if (colorsUsed > most) NotValid();
  const std::uint64_t declared = colorsUsed != 0 ? colorsUsed : most;
  const std::uint64_t room = (layout.dataOffset - start) / entrySize;
  const std::uint64_t count = std::min(declared, room);
  layout.palette.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = start + i * entrySize;
    layout.palette.push_back((std::uint32_t(file.u8(at + 2)) << 16) | (std::uint32_t(file.u8(at + 1)) << 8) |
                             file.u8(at));
  }
}

PixelLayout ReadLayout(const FileBytes& file) {
  const std::uint32_t headerSize = file.u32(kFileHeaderSize);
  const bool core = headerSize == kCoreHeader;
  if (!core && std::ranges::find(kInfoHeaders, headerSize) == std::end(kInfoHeaders)) NotValid();
  const std::uint64_t h = kFileHeaderSize;
  if (!file.holds(h, headerSize)) NotValid();

  PixelLayout layout;
  std::int64_t width, height;
  std::uint32_t planes, compression = kUncompressed, colorsUsed = 0;
  if (core) {
    width = file.u16(h + 4);
    height = file.u16(h + 6);
    planes = file.u16(h + 8);
    layout.bitsPerPixel = file.u16(h + 10);
  } else {
    width = file.s32(h + 4);
    height = file.s32(h + 8);
    planes = file.u16(h + 12);
    layout.bitsPerPixel = file.u16(h + 14);
    compression = file.u32(h + 16);
    colorsUsed = file.u32(h + 32);
  }
  if (planes != 1) NotValid();
  if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) NotValid();
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height < 0 ? -height : height);
  layout.topDown = height < 0;

  const int bits = layout.bitsPerPixel;
  // JPEG and PNG compression are refused.
  if (compression == kUncompressed) {
    const bool known = bits == 1 || bits == 4 || bits == 8 || bits == 24 || (!core && (bits == 16 || bits == 32));
    if (!known) NotValid();
  } else if (compression == kBitFields) {
    if (bits != 16 && bits != 32) NotValid();
  } else if (compression == kRle8 || compression == kRle4) {
    // Run-length encoded pictures are stored bottom-up only.
    if (bits != (compression == kRle8 ? 8 : 4) || layout.topDown) NotValid();
    layout.runLength = true;
  } else {
    NotValid();
  }

  // The info header keeps its bit field masks right after it; the larger
  // headers hold them inside.
  std::uint64_t headerEnd = h + headerSize;
  if (compression == kBitFields) {
    const std::uint64_t masks = h + kInfoHeader;
    if (headerSize == kInfoHeader) headerEnd += 12;
    layout.red = Channel(file.u32(masks), bits);
    layout.green = Channel(file.u32(masks + 4), bits);
    layout.blue = Channel(file.u32(masks + 8), bits);
  } else if (!IsIndexed(bits)) {
    SetStandardChannels(layout);
  }

  layout.dataOffset = file.u32(10);
  if (layout.dataOffset < headerEnd || layout.dataOffset > file.size()) NotValid();
  layout.stride = (static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
  const std::uint64_t dataBytes = file.size() - layout.dataOffset;
  const std::uint64_t pixels = static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height);
  if (layout.runLength ? pixels > std::max(kRunLengthFreePixels, dataBytes * kRunLengthPixelsPerByte)
                       : layout.stride * static_cast<std::uint64_t>(layout.height) > dataBytes)
    NotValid();

  if (IsIndexed(bits)) ReadPalette(file, headerEnd, core ? 3 : 4, colorsUsed, layout);
  return layout;
}

std::uint32_t PaletteColour(const PixelLayout& layout, std::uint32_t index) {
  if (index >= layout.palette.size()) NotValid();
  return layout.palette[index];
}

std::uint32_t PixelAt(const FileBytes& file, const PixelLayout& layout, std::uint64_t rowStart, int x) {
  const int bits = layout.bitsPerPixel;
  const std::uint64_t bitOffset = static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(bits);
  if (IsIndexed(bits)) {
    // The leftmost pixel is in the high bits of a byte.
    const std::uint8_t byte = file.u8(rowStart + bitOffset / 8);
    const int shift = 8 - bits - static_cast<int>(bitOffset % 8);
    return PaletteColour(layout, (byte >> shift) & ((1u << bits) - 1));
  }
  const std::uint32_t value = file.le(rowStart + bitOffset / 8, bits / 8);
  return (layout.red.of(value) << 16) | (layout.green.of(value) << 8) | layout.blue.of(value);
}

// BI_RLE8 and BI_RLE4 data, bottom row first, as pairs of bytes: a count
// and an index (RLE4: two indices that alternate, high nibble first), or 0
// and an escape: 0 end of row, 1 end of picture, 2 a move right and up by
// the next two bytes, 3..255 that many indices as they are, padded to a
// 16-bit boundary. The pixels a move or an end skips take the palette's
// first colour. A pixel past the row or the picture, a move out of it, or
// data that ends before the end of picture is not valid.
void ReadRunLength(const FileBytes& file, const PixelLayout& layout, Picture& picture) {
  const std::uint32_t background = PaletteColour(layout, 0);
  for (int y = 0; y < layout.height; ++y)
    for (int x = 0; x < layout.width; ++x) picture.setPixel(x, y, background);

  const bool nibbles = layout.bitsPerPixel == 4;
  // The index of the i-th pixel of a run, or of an absolute stretch, in `byte`.
  const auto indexOf = [nibbles](std::uint8_t byte, int i) -> std::uint32_t {
    return nibbles ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte;
  };
  std::uint64_t at = layout.dataOffset;
  int x = 0, row = 0;  // row 0 is the bottom one
  const auto put = [&](std::uint32_t index) {
    if (x >= layout.width || row >= layout.height) NotValid();
    picture.setPixel(x++, layout.height - 1 - row, PaletteColour(layout, index));
  };
  for (;;) {
    const std::uint8_t count = file.u8(at), value = file.u8(at + 1);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(indexOf(value, i));
      continue;
    }
    switch (value) {
      case 0:
        x = 0;
        if (++row > layout.height) NotValid();
        break;
      case 1:
        return;
      case 2:
        x += file.u8(at);
        row += file.u8(at + 1);
        at += 2;
        if (x > layout.width || row > layout.height) NotValid();
        break;
      default: {
        for (int i = 0; i < value; ++i) put(indexOf(file.u8(at + static_cast<std::uint64_t>(nibbles ? i / 2 : i)), i));
        const std::uint64_t bytes = nibbles ? (value + 1u) / 2 : value;
        at += (bytes + 1) / 2 * 2;
      }
    }
  }
}

void PutU16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(std::string& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

Picture ReadBitmap(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') throw PictureError(kNotBitmap);
  const FileBytes file(bytes);
  const PixelLayout layout = ReadLayout(file);

  Picture picture(layout.width, layout.height);
  if (layout.runLength) {
    ReadRunLength(file, layout, picture);
    return picture;
  }
  for (int row = 0; row < layout.height; ++row) {
    const std::uint64_t rowStart = layout.dataOffset + static_cast<std::uint64_t>(row) * layout.stride;
    const int y = layout.topDown ? row : layout.height - 1 - row;
    for (int x = 0; x < layout.width; ++x) picture.setPixel(x, y, PixelAt(file, layout, rowStart, x));
  }
  return picture;
}

std::string WriteBitmap(const Picture& picture) {
  if (picture.width() <= 0 || picture.height() <= 0 || picture.width() > kMaxSide || picture.height() > kMaxSide)
    throw PictureError(QT_TRANSLATE_NOOP("Upload", "Cannot save a picture of %1 x %2 pixels as a bitmap"),
                       {std::to_string(picture.width()), std::to_string(picture.height())});
  constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch
  constexpr std::uint32_t kDataOffset = kFileHeaderSize + kInfoHeader;
  const auto width = static_cast<std::uint32_t>(picture.width());
  const auto height = static_cast<std::uint32_t>(picture.height());
  const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
  const std::uint32_t dataSize = stride * height;

  std::string out;
  out.reserve(kDataOffset + dataSize);
  out += "BM";
  PutU32(out, kDataOffset + dataSize);
  PutU32(out, 0);  // reserved
  PutU32(out, kDataOffset);
  PutU32(out, kInfoHeader);
  PutU32(out, width);
  PutU32(out, height);  // positive: bottom row first
  PutU16(out, 1);       // planes
  PutU16(out, 24);
  PutU32(out, kUncompressed);
  PutU32(out, dataSize);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, 0);  // colours used: no palette
  PutU32(out, 0);  // important colours: all
  for (int y = picture.height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t rgb = picture.pixel(x, y);
      out.push_back(static_cast<char>(rgb & 0xFF));
      out.push_back(static_cast<char>((rgb >> 8) & 0xFF));
      out.push_back(static_cast<char>((rgb >> 16) & 0xFF));
    }
    out.append(stride - width * 3, '\0');
  }
  return out;
}

}  // namespace pitdesk::upload
