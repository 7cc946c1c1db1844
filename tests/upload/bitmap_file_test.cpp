/*
 * Tests ReadBitmap and WriteBitmap. BmpFile describes a file field by field, and Build turns it
 * into the bytes ReadBitmap takes: file header, one of several info header sizes, optional
 * bit-field masks, palette, then padded rows or raw run-length data. PictureOf builds the Picture
 * each case expects. The damage cases start from the valid EightBit file, overwrite one field at a
 * fixed offset with Poke, and expect one of two exact error messages. The writing tests round-trip
 * pictures through WriteBitmap and check its header bytes at fixed offsets.
 */
#include "upload/bitmap_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace pitdesk::upload {
namespace {

// Message for bytes that begin with "BM" but break a rule later; the damage cases expect exactly
// one of these two texts.
constexpr char kNotValid[] = "Bitmap image is not valid";
// Message when the first two bytes are not "BM": empty input, another image format, or the
// signature swapped.
constexpr char kNotBitmap[] = "Can only modify an image if it contains a bitmap";

using FileBytes = std::vector<std::uint8_t>;

// A bitmap file as the test describes it. The builder writes the headers
// the way the various paint programs do; pixel values are raw (palette
// indices, or the 16/24/32-bit value), top row first.
struct BmpFile {
  // 12 selects the core header, with 16-bit width and height and 3-byte palette entries; 40 and
  // larger write the info header, and sizes over 40 are padded with zeros after the masks.
  std::uint32_t headerSize = 40;
  int width = 0;
  int height = 0;  // negative: rows stored top row first
  std::uint16_t planes = 1;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;  // 0 uncompressed, 1 RLE8, 2 RLE4, 3 bit fields
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  // Written after a 40-byte header only when compression is 3; any larger header carries them
  // inside itself.
  std::array<std::uint32_t, 3> masks{};  // red, green, blue with bit fields
  // Width times |height| values, top row first; ignored when runLength is not empty.
  std::vector<std::uint32_t> values;
  std::vector<std::uint8_t> runLength;  // RLE8 and RLE4: the data as it is stored
};

// Little-endian: writes the low count bytes of value, lowest byte first.
void Put(FileBytes& out, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

FileBytes Build(const BmpFile& f) {
  const bool core = f.headerSize == 12;
  // With a 40-byte header, bit-field masks take 12 extra bytes between header and palette; larger
  // headers hold them inside their own size.
  const bool masksAfterHeader = f.compression == 3 && f.headerSize == 40;
  const std::size_t entry = core ? 3 : 4;
  // Offset of the pixel data: 14-byte file header, then header, masks and palette. EightBit gives
  // 14 + 40 + 0 + 2 · 4 = 62.
  const std::size_t dataOffset = 14 + f.headerSize + (masksAfterHeader ? 12 : 0) + entry * f.palette.size();

  FileBytes out;
  out.push_back('B');
  out.push_back('M');
  // Offset 2 is patched with the real length once everything is written.
  Put(out, 0, 4);  // file size, filled in at the end
  // Two reserved 16-bit fields, left zero.
  Put(out, 0, 4);
  Put(out, dataOffset, 4);
  Put(out, f.headerSize, 4);
  if (core) {
    // The core header holds width and height in 16 bits; the cast keeps their low 16 bits.
    Put(out, static_cast<std::uint16_t>(f.width), 2);
    Put(out, static_cast<std::uint16_t>(f.height), 2);
    Put(out, f.planes, 2);
    Put(out, f.bits, 2);
  } else {
    // A negative height goes through uint32 as two's complement, so -2 is stored as 0xFFFFFFFE and
    // the reader has to treat the field as signed.
    Put(out, static_cast<std::uint32_t>(f.width), 4);
    Put(out, static_cast<std::uint32_t>(f.height), 4);
    Put(out, f.planes, 2);
    Put(out, f.bits, 2);
    Put(out, f.compression, 4);
    Put(out, 0, 4);  // image size: may be 0 for uncompressed bitmaps
    // The same pair of values that the WriteBitmap test expects at offsets 38 and 42.
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, f.colorsUsed, 4);
    Put(out, 0, 4);
    // Bit-field masks go right after the 40 standard bytes, whether they count as part of a larger
    // header or follow a 40-byte one.
    if (f.headerSize > 40 || masksAfterHeader)
      for (std::uint32_t mask : f.masks) Put(out, mask, 4);
    // Pads the header to its declared size, so V2 to V5 headers get zeros after the masks; for a
    // bare 40-byte header this changes nothing.
    out.resize(14 + f.headerSize + (masksAfterHeader ? 12 : 0), 0);
  }
  // Palette entries are stored blue, green, red, followed by a zero byte except in the core
  // header.
  for (std::uint32_t rgb : f.palette) {
    Put(out, rgb & 0xFF, 1);
    Put(out, (rgb >> 8) & 0xFF, 1);
    Put(out, rgb >> 16, 1);
    if (!core) Put(out, 0, 1);
  }

  const int rows = f.height < 0 ? -f.height : f.height;
  // Run-length data is copied as given, and the row loop below is skipped because it only runs
  // while runLength is empty.
  if (f.compression == 1 || f.compression == 2) out.insert(out.end(), f.runLength.begin(), f.runLength.end());
  for (int r = 0; r < rows && f.runLength.empty(); ++r) {
    // Bottom-up files store the last picture row first: with height 2, r = 0 writes y = 1.
    const int y = f.height < 0 ? r : rows - 1 - r;
    FileBytes row;
    if (f.bits <= 8) {
      // Packed rows take width times bits, rounded up to whole bytes: 9 pixels at 1 bit need 2
      // bytes.
      row.assign((f.width * f.bits + 7) / 8, 0);
      for (int x = 0; x < f.width; ++x) {
        const int bit = x * f.bits;
        // The leftmost pixel takes the high bits of its byte: at 4 bits, x = 0 shifts by 4 and x =
        // 1 by 0.
        row[bit / 8] |= static_cast<std::uint8_t>(f.values[y * f.width + x] << (8 - f.bits - bit % 8));
      }
    } else {
      // Depths of 16, 24 and 32 write the raw value little-endian in bits / 8 bytes.
      for (int x = 0; x < f.width; ++x) Put(row, f.values[y * f.width + x], f.bits / 8);
    }
    // Every row is padded to a multiple of 4 bytes: 3 pixels at 24 bits are 9 bytes, which become
    // 12.
    row.resize((row.size() + 3) / 4 * 4, 0);
    out.insert(out.end(), row.begin(), row.end());
  }
  // Patches the total length, now known, into the file-size field at offset 2.
  for (int i = 0; i < 4; ++i) out[2 + i] = static_cast<std::uint8_t>(out.size() >> (8 * i));
  return out;
}

// Uses the same top-row-first order as BmpFile::values, so a case's expected list reads like its
// values.
Picture PictureOf(int width, int height, const std::vector<std::uint32_t>& topRowFirst) {
  Picture p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.setPixel(x, y, topRowFirst[y * width + x]);
  return p;
}

// Two overloads, so a test can read either the builder's bytes or the string WriteBitmap returns.
Picture Read(const FileBytes& bytes) { return ReadBitmap(bytes); }

Picture Read(const std::string& bytes) {
  // Passes the string's bytes as a pointer and a length.
  return ReadBitmap({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

constexpr std::uint32_t kBlack = Picture::kBlack;
constexpr std::uint32_t kWhite = Picture::kWhite;

struct ReadCase {
  const char* name;
  BmpFile file;
  std::vector<std::uint32_t> expected;  // top row first
};

// Pictures 3 wide (rows need padding at every depth) unless said otherwise.
const std::vector<ReadCase>& ReadCases() {
  // A function-local static, built on first use and shared by every later call.
  static const std::vector<ReadCase> cases = {
      {"1 bit, index 0 black",
       {.width = 9, .height = 2, .bits = 1, .palette = {kBlack, kWhite},
        .values = {0, 1, 0, 1, 1, 1, 1, 1, 0, /**/ 1, 1, 1, 1, 1, 1, 1, 1, 1}},
       {kBlack, kWhite, kBlack, kWhite, kWhite, kWhite, kWhite, kWhite, kBlack,
        kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite}},
      {"1 bit, index 0 white",
       {.width = 3, .height = 2, .bits = 1, .palette = {kWhite, kBlack}, .values = {1, 0, 0, 0, 0, 1}},
       {kBlack, kWhite, kWhite, kWhite, kWhite, kBlack}},
      {"1 bit, top-down",
       {.width = 3, .height = -2, .bits = 1, .palette = {kBlack, kWhite}, .values = {0, 1, 1, 1, 1, 0}},
       {kBlack, kWhite, kWhite, kWhite, kWhite, kBlack}},
      {"1 bit, core header",
       {.headerSize = 12, .width = 3, .height = 2, .bits = 1, .palette = {kWhite, kBlack},
        .values = {1, 0, 1, 0, 1, 0}},
       {kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}},
      {"4 bit, top-down",
       {.width = 3, .height = -2, .bits = 4, .colorsUsed = 3, .palette = {kWhite, 0x123456, kBlack},
        .values = {2, 1, 0, 0, 2, 1}},
       {kBlack, 0x123456, kWhite, kWhite, kBlack, 0x123456}},
      {"8 bit, short palette",
       {.width = 3, .height = 2, .bits = 8, .colorsUsed = 3, .palette = {0xFF0000, kBlack, 0x0000FF},
        .values = {0, 1, 2, 2, 1, 0}},
       {0xFF0000, kBlack, 0x0000FF, 0x0000FF, kBlack, 0xFF0000}},
      {"8 bit, core header",
       {.headerSize = 12, .width = 3, .height = 2, .bits = 8,
        .palette = std::vector<std::uint32_t>(256, 0x808080), .values = {0, 0, 0, 0, 0, 0}},
       std::vector<std::uint32_t>(6, 0x808080)},
      {"24 bit, bottom-up",
       {.width = 3, .height = 2, .bits = 24, .values = {0x000000, 0xFFFFFF, 0x010203, 0xFF0000, 0x00FF00, 0x0000FF}},
       {0x000000, 0xFFFFFF, 0x010203, 0xFF0000, 0x00FF00, 0x0000FF}},
      {"24 bit, top-down",
       {.width = 3, .height = -2, .bits = 24, .values = {0x000000, 0xFFFFFF, 0x010203, 0xFF0000, 0x00FF00, 0x0000FF}},
       {0x000000, 0xFFFFFF, 0x010203, 0xFF0000, 0x00FF00, 0x0000FF}},
      {"24 bit, core header",
       {.headerSize = 12, .width = 3, .height = 1, .bits = 24, .values = {0x000000, 0xABCDEF, 0xFFFFFF}},
       {0x000000, 0xABCDEF, 0xFFFFFF}},
      {"24 bit, V2 header",
       {.headerSize = 52, .width = 3, .height = 1, .bits = 24, .values = {0x000000, 0xABCDEF, 0xFFFFFF}},
       {0x000000, 0xABCDEF, 0xFFFFFF}},
      {"24 bit, V3 header",
       {.headerSize = 56, .width = 3, .height = 1, .bits = 24, .values = {0x000000, 0xABCDEF, 0xFFFFFF}},
       {0x000000, 0xABCDEF, 0xFFFFFF}},
      {"24 bit, V4 header",
       {.headerSize = 108, .width = 3, .height = 1, .bits = 24, .values = {0x000000, 0xABCDEF, 0xFFFFFF}},
       {0x000000, 0xABCDEF, 0xFFFFFF}},
      {"24 bit, V5 header",
       {.headerSize = 124, .width = 3, .height = -1, .bits = 24, .values = {0x000000, 0xABCDEF, 0xFFFFFF}},
       {0x000000, 0xABCDEF, 0xFFFFFF}},
      {"32 bit, spare byte ignored",
       {.width = 3, .height = 1, .bits = 32, .values = {0xAB000000, 0xFFFFFFFF, 0x00123456}},
       {0x000000, 0xFFFFFF, 0x123456}},
      {"16 bit 5-5-5 without masks",
       // red 31, green 0, blue 16 → 16 · 255 / 31 = 131.6
       {.width = 3, .height = 1, .bits = 16, .values = {0x0000, 0x7FFF, (31u << 10) | 16u}},
       {0x000000, 0xFFFFFF, 0xFF0084}},
      {"16 bit 5-5-5 bit fields",
       {.width = 3, .height = -1, .bits = 16, .compression = 3, .masks = {0x7C00, 0x03E0, 0x001F},
        .values = {0x8000, 0x7FFF, 1u << 5}},  // the top bit is not a colour
       {0x000000, 0xFFFFFF, 0x000800}},
      {"16 bit 5-6-5 bit fields",
       // green 32 of 63 → 129.5
       {.width = 3, .height = 1, .bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
        .values = {0x0000, 0xFFFF, 32u << 5}},
       {0x000000, 0xFFFFFF, 0x008200}},
      {"16 bit 5-6-5 bit fields, V5 header",
       {.headerSize = 124, .width = 3, .height = 1, .bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
        .values = {0x0000, 0xFFFF, 0xF800}},
       {0x000000, 0xFFFFFF, 0xFF0000}},
      {"32 bit bit fields, red in the low byte, V4 header",
       {.headerSize = 108, .width = 3, .height = 1, .bits = 32, .compression = 3,
        .masks = {0x000000FF, 0x0000FF00, 0x00FF0000}, .values = {0xFF000000, 0x00FFFFFF, 0x00563412}},
       {0x000000, 0xFFFFFF, 0x123456}},
      // Run-length encoded, bottom row first; what a move or an end skips
      // takes the palette's first colour.
      {"RLE8 runs, absolute, end of row and of picture",
       {.width = 5, .height = 2, .bits = 8, .compression = 1, .colorsUsed = 3, .palette = {kWhite, kBlack, 0x123456},
        .runLength = {2, 1, 0, 3, 2, 0, 1, 0, 0, 0,  // bottom: black black, then 2 0 1 as they are (padded)
                      1, 2, 0, 0, 0, 1}},            // top: one 0x123456, the rest skipped
       {0x123456, kWhite, kWhite, kWhite, kWhite, kBlack, kBlack, 0x123456, kWhite, kBlack}},
      {"RLE8 move",
       {.width = 3, .height = 3, .bits = 8, .compression = 1, .palette = {kWhite, kBlack},
        .runLength = {1, 1, 0, 2, 1, 2, 1, 1, 0, 1}},  // (0,0) black, move to (2,2), black
       {kWhite, kWhite, kBlack, kWhite, kWhite, kWhite, kBlack, kWhite, kWhite}},
      {"RLE4 runs alternate, absolute, odd width",
       {.width = 5, .height = 2, .bits = 4, .compression = 2, .colorsUsed = 3, .palette = {kWhite, kBlack, 0x123456},
        .runLength = {5, 0x12, 0, 0,                   // bottom: 1 2 1 2 1
                      0, 3, 0x21, 0x00, 2, 0x11, 0, 1}},  // top: 2 1 0 as they are (padded), 1 1
       {0x123456, kBlack, kWhite, kBlack, kBlack, kBlack, 0x123456, kBlack, 0x123456, kBlack}},
      {"32 bit bit fields 10-10-10",
       // 512 of 1023 → 127.6
       {.width = 3, .height = 1, .bits = 32, .compression = 3, .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
        .values = {0xC0000000, 0x3FFFFFFF, 512u << 20}},
       {0x000000, 0xFFFFFF, 0x800000}},
  };
  return cases;
}

TEST(ReadBitmap, DepthsHeadersAndRowOrders) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    // A negative height only means top-down storage; the expected picture always has a positive
    // height.
    const int height = c.file.height < 0 ? -c.file.height : c.file.height;
    // A PictureError is recorded as a failure with its message instead of ending the loop, so the
    // remaining cases still run.
    try {
      EXPECT_EQ(Read(Build(c.file)), PictureOf(c.file.width, height, c.expected));
    } catch (const PictureError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// A valid 8-bit picture that the damage cases spoil one field at a time.
BmpFile EightBit() {
  // 3 by 2 at 8 bits with two colours: data at 62, each row 3 bytes padded to 4, 70 bytes in all.
  // The damage cases poke its fields at 10 (data offset), 14 (header size), 18 (width), 22
  // (height), 26 (planes), 28 (bits), 30 (compression) and 46 (colours used).
  return {.width = 3, .height = 2, .bits = 8, .colorsUsed = 2, .palette = {kBlack, kWhite},
          .values = {0, 1, 0, 1, 0, 1}};
}

template <typename T>
void Poke(FileBytes& b, std::size_t at, T value) {
  // Overwrites sizeof(T) bytes little-endian at offset at; b must already reach at + sizeof(T),
  // because nothing here grows it.
  for (std::size_t i = 0; i < sizeof(T); ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct DamageCase {
  const char* name;
  std::function<FileBytes()> make;
  const char* message;
};

TEST(ReadBitmap, RefusesDamagedAndForeignData) {
  // Wraps one damage step into a maker that rebuilds a fresh EightBit file on each call, so no
  // case sees another case's damage.
  const auto spoiled = [](std::function<void(FileBytes&)> damage) {
    return [damage] {
      FileBytes b = Build(EightBit());
      damage(b);
      return b;
    };
  };
  // Makes a maker from a whole BmpFile, for cases whose headers cannot be reached by poking
  // EightBit.
  const auto built = [](BmpFile f) { return [f] { return Build(f); }; };
  const std::vector<DamageCase> cases = {
      {"empty", [] { return FileBytes{}; }, kNotBitmap},
      {"PNG", [] { return FileBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}; }, kNotBitmap},
      {"JPEG", [] { return FileBytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'}; }, kNotBitmap},
      {"BM swapped", spoiled([](FileBytes& b) { std::swap(b[0], b[1]); }), kNotBitmap},
      {"only BM", [] { return FileBytes{'B', 'M'}; }, kNotValid},
      {"file header cut", spoiled([](FileBytes& b) { b.resize(12); }), kNotValid},
      {"info header cut", spoiled([](FileBytes& b) { b.resize(30); }), kNotValid},
      {"pixel data cut", spoiled([](FileBytes& b) { b.resize(b.size() - 3); }), kNotValid},
      {"data offset past the end", spoiled([](FileBytes& b) { Poke<std::uint32_t>(b, 10, b.size() + 1); }), kNotValid},
      {"data offset inside the header", spoiled([](FileBytes& b) { Poke<std::uint32_t>(b, 10, 20); }), kNotValid},
      {"data offset leaves too little data", spoiled([](FileBytes& b) { Poke<std::uint32_t>(b, 10, b.size() - 4); }),
       kNotValid},
      {"unknown header size", spoiled([](FileBytes& b) { Poke<std::uint32_t>(b, 14, 64); }), kNotValid},
      {"header size past the end", spoiled([](FileBytes& b) { Poke<std::uint32_t>(b, 14, 0xFFFFFFFF); }), kNotValid},
      {"width 0", spoiled([](FileBytes& b) { Poke<std::int32_t>(b, 18, 0); }), kNotValid},
      {"negative width", spoiled([](FileBytes& b) { Poke<std::int32_t>(b, 18, -3); }), kNotValid},
      {"width over 8192", spoiled([](FileBytes& b) { Poke<std::int32_t>(b, 18, 8193); }), kNotValid},
      {"huge width and height", spoiled([](FileBytes& b) {
         // Each dimension sits at its own limit, so only their combined size against the 70-byte
         // file can cause the refusal.
         Poke<std::int32_t>(b, 18, 8192);
         Poke<std::int32_t>(b, 22, -8192);
       }), kNotValid},
      {"height 0", spoiled([](FileBytes& b) { Poke<std::int32_t>(b, 22, 0); }), kNotValid},
      {"height over 8192", spoiled([](FileBytes& b) { Poke<std::int32_t>(b, 22, 8193); }), kNotValid},
      {"height below -8192", spoiled([](FileBytes& b) { Poke<std::int32_t>(b, 22, -8193); }), kNotValid},
      {"lowest height", spoiled([](FileBytes& b) { Poke<std::int32_t>(b, 22, INT32_MIN); }), kNotValid},
      {"2 planes", spoiled([](FileBytes& b) { Poke<std::uint16_t>(b, 26, 2); }), kNotValid},
      {"0 planes", spoiled([](FileBytes& b) { Poke<std::uint16_t>(b, 26, 0); }), kNotValid},
      {"2 bits per pixel", spoiled([](FileBytes& b) { Poke<std::uint16_t>(b, 28, 2); }), kNotValid},
      {"0 bits per pixel", spoiled([](FileBytes& b) { Poke<std::uint16_t>(b, 28, 0); }), kNotValid},
      {"RLE8 on 4 bits", built({.width = 1, .height = 1, .bits = 4, .compression = 1, .palette = {kBlack},
                                .runLength = {1, 0, 0, 1}}), kNotValid},
      {"RLE4 on 8 bits", built({.width = 1, .height = 1, .bits = 8, .compression = 2, .palette = {kBlack},
                                .runLength = {1, 0, 0, 1}}), kNotValid},
      {"RLE top-down", built({.width = 1, .height = -1, .bits = 8, .compression = 1, .palette = {kBlack},
                              .runLength = {1, 0, 0, 1}}), kNotValid},
      {"RLE run past the row", built({.width = 2, .height = 1, .bits = 8, .compression = 1, .palette = {kBlack},
                                      .runLength = {3, 0, 0, 1}}), kNotValid},
      {"RLE absolute past the row", built({.width = 2, .height = 1, .bits = 4, .compression = 2, .palette = {kBlack},
                                           .runLength = {0, 3, 0, 0, 0, 1}}), kNotValid},
      {"RLE rows past the top", built({.width = 1, .height = 1, .bits = 8, .compression = 1, .palette = {kBlack},
                                       .runLength = {0, 0, 1, 0, 0, 1}}), kNotValid},
      {"RLE move out of the picture", built({.width = 2, .height = 2, .bits = 8, .compression = 1,
                                             .palette = {kBlack}, .runLength = {0, 2, 3, 0, 0, 1}}), kNotValid},
      {"RLE without its end", built({.width = 2, .height = 1, .bits = 8, .compression = 1, .palette = {kBlack},
                                     .runLength = {2, 0}}), kNotValid},
      {"RLE absolute cut off", built({.width = 4, .height = 1, .bits = 8, .compression = 1, .palette = {kBlack},
                                      .runLength = {0, 4, 0, 0}}), kNotValid},
      {"RLE index past the palette", built({.width = 1, .height = 1, .bits = 8, .compression = 1,
                                            .palette = {kBlack}, .runLength = {1, 1, 0, 1}}), kNotValid},
      {"RLE without a palette", built({.width = 1, .height = 1, .bits = 8, .compression = 1,
                                       .runLength = {0, 1}}), kNotValid},
      {"RLE far larger than its data", built({.width = 8192, .height = 8192, .bits = 8, .compression = 1,
                                              .palette = {kBlack}, .runLength = {0, 1}}), kNotValid},
      {"PNG inside", spoiled([](FileBytes& b) { Poke<std::uint32_t>(b, 30, 5); }), kNotValid},
      {"more colours than 8 bits hold", spoiled([](FileBytes& b) { Poke<std::uint32_t>(b, 46, 257); }), kNotValid},
      {"palette index out of range", spoiled([](FileBytes& b) { b[b.size() - 4] = 2; }), kNotValid},
      {"index past a short 4-bit palette",
       built({.width = 1, .height = 1, .bits = 4, .colorsUsed = 2, .palette = {kBlack, kWhite}, .values = {3}}),
       kNotValid},
      {"palette missing", built({.width = 1, .height = 1, .bits = 1, .values = {0}}), kNotValid},
      {"bit fields on 24 bits",
       built({.width = 1, .height = 1, .bits = 24, .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}, .values = {0}}),
       kNotValid},
      {"32 bits with a core header", built({.headerSize = 12, .width = 1, .height = 1, .bits = 32, .values = {0}}),
       kNotValid},
      {"bit field mask 0",
       built({.width = 1, .height = 1, .bits = 16, .compression = 3, .masks = {0xF800, 0, 0x1F}, .values = {0}}),
       kNotValid},
      {"bit field mask with a gap",
       built({.width = 1, .height = 1, .bits = 16, .compression = 3, .masks = {0xF800, 0x05E0, 0x1F}, .values = {0}}),
       kNotValid},
      {"bit field mask wider than the pixel",
       built({.width = 1, .height = 1, .bits = 16, .compression = 3, .masks = {0x1F800, 0x7E0, 0x1F}, .values = {0}}),
       kNotValid},
      {"data offset inside the bit field masks", [] {
         FileBytes b = Build({.width = 1, .height = 1, .bits = 16, .compression = 3, .masks = {0xF800, 0x7E0, 0x1F},
                          .values = {0}});
         // 62 lies 8 bytes into the masks, which run from 54 to 66 after the 40-byte header.
         Poke<std::uint32_t>(b, 10, 14 + 40 + 8);
         return b;
       }, kNotValid},
      {"bit field masks cut off", [] {
         FileBytes b = Build({.width = 1, .height = 1, .bits = 16, .compression = 3, .masks = {0xF800, 0x7E0, 0x1F},
                          .values = {0}});
         // Cutting the file at 60 leaves one and a half of the three masks.
         b.resize(14 + 40 + 6);
         return b;
       }, kNotValid},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FileBytes bytes = c.make();
    try {
      (void)Read(bytes);
      // Reaching this line means a damaged or foreign file was accepted.
      ADD_FAILURE() << "read without an error";
    } catch (const PictureError& e) {
      // The message must match exactly, so kNotBitmap and kNotValid tell which kind of check
      // refused.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(WriteBitmap, ReadsBackAsTheSamePictureForEveryRowPadding) {
  // A fixed seed makes the random pixels, and so any failure, repeat from run to run.
  std::mt19937 random(7);
  // At 24 bits, widths 1 to 5 give rows of 3, 6, 9, 12 and 15 bytes, needing 1, 2, 3, 0 and 1
  // padding bytes, so every padding amount is covered.
  for (int width = 1; width <= 5; ++width) {
    SCOPED_TRACE(width);
    Picture picture(width, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) picture.setPixel(x, y, random() & 0xFFFFFF);
    picture.setPixel(0, 0, kBlack);
    EXPECT_EQ(Read(WriteBitmap(picture)), picture);
  }
}

TEST(WriteBitmap, Writes24BitBottomUpWithAnInfoHeader) {
  Picture picture(1, 2);
  picture.setPixel(0, 0, 0x112233);  // top
  picture.setPixel(0, 1, 0x445566);  // bottom
  const std::string file = WriteBitmap(picture);
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Builds a little-endian 32-bit field by taking the highest byte first and shifting each lower
    // one in.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(file[at + i]);
    return v;
  };
  // 54 header bytes, with no palette, plus two rows of 3 bytes each padded to 4.
  ASSERT_EQ(file.size(), 54u + 2 * 4);
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(u32(2), file.size());
  EXPECT_EQ(u32(10), 54u);  // pixel data right after the headers, no palette
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 1u);
  EXPECT_EQ(u32(22), 2u);              // positive: bottom-up
  // Planes and bit count share one 32-bit read: the low 16 bits hold the planes, the high 16 bits
  // the depth.
  EXPECT_EQ(u32(26), 1u | (24u << 16));  // 1 plane, 24 bits
  EXPECT_EQ(u32(30), 0u);              // uncompressed
  // The image size field holds the 8 bytes of pixel data.
  EXPECT_EQ(u32(34), 8u);
  EXPECT_EQ(u32(38), 2835u);
  EXPECT_EQ(u32(42), 2835u);
  // Bottom row first, blue green red, padded to 4 bytes.
  EXPECT_EQ(file.substr(54), std::string("\x66\x55\x44\0\x33\x22\x11\0", 8));
}

TEST(WriteBitmap, RefusesPicturesItCouldNotReadBack) {
  // An empty picture, a zero width and a width over 8192 all throw, matching the size limits the
  // reader enforces in the damage cases.
  EXPECT_THROW(WriteBitmap(Picture()), PictureError);
  EXPECT_THROW(WriteBitmap(Picture(0, 5)), PictureError);
  EXPECT_THROW(WriteBitmap(Picture(8193, 1)), PictureError);
}

TEST(Picture, KeepsOnlyTheColourAndReadsWhiteOutside) {
  Picture picture(2, 2);
  // Only the colour bits are kept, so 0xFF000000 reads back as kBlack.
  picture.setPixel(1, 1, 0xFF000000);
  EXPECT_EQ(picture.pixel(1, 1), kBlack);
  picture.setPixel(2, 0, kBlack);  // outside: dropped
  Picture expected(2, 2);
  expected.setPixel(1, 1, kBlack);
  EXPECT_EQ(picture, expected);
  // Reads outside the picture, on either side, give white instead of throwing.
  EXPECT_EQ(picture.pixel(-1, 0), kWhite);
  EXPECT_EQ(picture.pixel(0, 2), kWhite);
  // A negative size is refused with invalid_argument, not with PictureError.
  EXPECT_THROW(Picture(-1, 1), std::invalid_argument);
}

}  // namespace
}  // namespace pitdesk::upload
