// fuzz_seeds TARGET DIR: writes the starting inputs of a fuzz target
// (decode, split_times, workbooks or analysis) into DIR, made by the fixture builder:
// generated images of both timers, full and nearly empty, and images with
// the damage a timer's memory may carry. Each image is written with the
// model and size it belongs to, and some with the other model's. For
// csv_rows and bitmap_file: lists and pictures as users give them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "session/builder/image_builder.h"
#include "session/layout.h"
#include "upload/bitmap_file.h"
#include "upload/logo.h"

namespace {

using namespace pitdesk;
using fuzz::ModelChoice;
using fuzz::SizeChoice;

struct Seed {
  std::string image;
  std::uint8_t control;
};

std::string Generated(DeviceModel model, std::uint32_t seed, int sessions, bool fill) {
  GeneratorOptions o{.seed = seed, .sessions = sessions, .fillLapArea = fill};
  return model == DeviceModel::Celvo ? GenerateCelvoImage(o) : GenerateOrvaneImage(o);
}

// Entries the tables have no room for: drivers 5..16 and kinds 10..15.
std::string OrvaneEntriesOutOfRange() {
  SessionPlan s{.slot = 2, .driverCount = 4, .drivers = {{.name = "A", .lapCount = 3}}};
  for (int d = 1; d <= 16; d += 3)
    for (int k : {1, 8, 9, 12, 15}) s.entries.push_back({d, k, d, 4000});
  s.entries.push_back({1, 9, 0, 4000});  // lap 0: no entry
  return ImageBuilder(DeviceModel::Orvane).session(s).bytes();
}

std::vector<Seed> Seeds() {
  const auto own = [](DeviceModel m) { return m == DeviceModel::Celvo ? SizeChoice::Celvo : SizeChoice::Orvane; };
  const auto control = [](ModelChoice m, SizeChoice s) { return fuzz::ControlByte(m, s); };
  std::vector<Seed> seeds;
  for (DeviceModel m : {DeviceModel::Orvane, DeviceModel::Celvo}) {
    seeds.push_back({Generated(m, 1, 20, true), control(ModelChoice::Signature, own(m))});
    seeds.push_back({Generated(m, 2, 3, false), control(ModelChoice::Signature, own(m))});
    seeds.push_back({Generated(m, 3, 0, false), control(ModelChoice::Signature, SizeChoice::Saved)});
  }
  // Decoded as the other model, and with a size of its own.
  seeds.push_back({Generated(DeviceModel::Orvane, 4, 20, false), control(ModelChoice::Celvo, SizeChoice::ImageLength)});
  seeds.push_back({Generated(DeviceModel::Celvo, 4, 1, true), control(ModelChoice::Orvane, SizeChoice::Saved)});

  namespace B = layout::orvane::block;
  const std::size_t first = layout::orvane::SessionBlock(1);
  // A block that claims 255 drivers.
  std::string claims = Generated(DeviceModel::Orvane, 5, 4, false);
  claims[first + B::kDriverCount] = static_cast<char>(255);
  seeds.push_back({claims, control(ModelChoice::Signature, SizeChoice::Orvane)});
  // A lap area whose end lies below its start: the entries wrap round the
  // 16-bit offsets and run past the image, into a saved file's second half.
  std::string wraps = Generated(DeviceModel::Orvane, 6, 2, false);
  wraps[first + B::kLapStart] = 0x00;
  wraps[first + B::kLapStart + 1] = static_cast<char>(0x7F);
  wraps[first + B::kLapEnd] = 0x10;
  wraps[first + B::kLapEnd + 1] = 0x00;
  wraps.resize(kSavedImageSize, '\x19');
  seeds.push_back({wraps, control(ModelChoice::Signature, SizeChoice::Saved)});
  seeds.push_back({OrvaneEntriesOutOfRange(), control(ModelChoice::Signature, SizeChoice::Orvane)});
  // A Celvo whose lap data length claims the whole 64 KiB.
  seeds.push_back({ImageBuilder(DeviceModel::Celvo).pokeWordBE(layout::celvo::kLapDataLength, 0xFFFF).bytes(),
                   control(ModelChoice::Signature, SizeChoice::Celvo)});
  seeds.push_back({ImageBuilder(DeviceModel::Orvane).noSignature().bytes(),
                   control(ModelChoice::Signature, SizeChoice::Orvane)});
  return seeds;
}

// Session and driver pairs: in range, at the edges and far outside.
std::vector<std::pair<int, int>> Selections() {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  return {{1, 1}, {2, 4}, {20, 3}, {0, 0}, {21, 5}, {-1, -1}, {1, 255}, {3, 100}, {kMax, kMin}, {kMin, kMax}};
}

std::vector<std::string> CsvSeeds() {
  return {"bob,1\nAlice,2\n,3\ncarl,4\n",
          "\xEF\xBB\xBF\"S\xC3\xB8ren \"\"Turbo\"\" Bj\xC3\xB8rn, Jr.\",123.45\r\nMonza,5793\r\n\r\n",
          "a,6553.4\nb,0,05\nc,\"1,5\"\nd\n", std::string(24 * 30, 'x') + ",9\n"};
}

// A run-length encoded bitmap (compression 1: RLE8, 2: RLE4) with an info
// header, a black and white palette and `data` as it is stored.
std::string RunLengthBitmap(std::uint32_t compression, int width, int height, const std::string& data) {
  std::string out = "BM";
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  };
  constexpr std::uint32_t kDataOffset = 14 + 40 + 2 * 4;
  put(kDataOffset + static_cast<std::uint32_t>(data.size()), 4);
  put(0, 4);
  put(kDataOffset, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(compression == 1 ? 8 : 4, 2);
  put(compression, 4);
  put(static_cast<std::uint32_t>(data.size()), 4);
  put(2835, 4);
  put(2835, 4);
  put(2, 4);  // colours used
  put(0, 4);
  put(0xFFFFFF, 4);  // white, then black
  put(0x000000, 4);
  return out + data;
}

std::vector<std::string> BitmapSeeds() {
  using pitdesk::upload::Picture;
  const ImageBuffer image = [] {
    ImageBuffer b{};
    const std::string orvane = Generated(DeviceModel::Orvane, 7, 1, false);
    std::copy(orvane.begin(), orvane.end(), b.begin());
    return b;
  }();
  Picture large(112, 128);
  for (int x = 0; x < 112; ++x)
    for (int y = 0; y < 128; ++y) large.setPixel(x, y, (x / 8 + y / 8) % 2 ? Picture::kBlack : 0x808080);
  // A logo-sized picture of runs, an absolute stretch, a move and ends of
  // rows, in both run-length encodings.
  using namespace std::string_literals;
  std::string rle8, rle4;
  for (int row = 0; row < 64; ++row) {
    rle8 += "\x10\x01\x00\x03\x00\x01\x00\x00\x18\x00\x00\x00"s;
    rle4 += "\x10\x01\x00\x03\x01\x10\x18\x00\x00\x00"s;
  }
  rle8 += "\x00\x02\x05\x00\x00\x01"s;
  rle4 += "\x00\x02\x05\x00\x00\x01"s;
  return {pitdesk::upload::WriteBitmap(pitdesk::upload::LogoPicture(image, DeviceModel::Orvane)),
          pitdesk::upload::WriteBitmap(large), pitdesk::upload::WriteBitmap(Picture(3, 1)),
          RunLengthBitmap(1, 56, 64, rle8), RunLengthBitmap(2, 56, 64, rle4)};
}

// Unsigned bodies behind a 0 byte: the fuzz target signs them.
std::vector<std::string> ControlFileSeeds() {
  const std::string hash(64, 'a');
  return {std::string(1, '\0') + "version=1.2.0.0\nnotes=Danish texts\nfile=pitdesk sha256=" + hash +
              " size=4312040\nfile=Pitdesk.DAN.qm sha256=" + hash + " size=20480\n",
          std::string(1, '\0') + "version=2\nfile=a sha256=" + hash + " size=0\n",
          "\x01version=1.0\nfile=a sha256=" + hash + " size=1\nsignature=AAAA\n"};
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string target = argc == 3 ? argv[1] : "";
  const bool upload = target == "csv_rows" || target == "bitmap_file";
  const bool text = upload || target == "control_file";
  if (target != "decode" && target != "split_times" && target != "workbooks" && target != "analysis" && !text) {
    std::fprintf(stderr,
                 "usage: fuzz_seeds decode|split_times|workbooks|analysis|csv_rows|bitmap_file|control_file DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[2];
  std::filesystem::create_directories(dir);
  const auto selections = Selections();
  int written = 0;
  bool ok = true;
  const auto write = [&](const std::string& input) {
    ok = WriteFile(dir / ("seed-" + std::to_string(++written)), input) && ok;
  };
  if (text)
    for (const std::string& input : target == "csv_rows"      ? CsvSeeds()
                                    : target == "bitmap_file" ? BitmapSeeds()
                                                              : ControlFileSeeds())
      write(input);
  const std::vector<Seed> seeds = text ? std::vector<Seed>{} : Seeds();
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    const Seed& seed = seeds[i];
    if (target == "analysis") {
      // One slot per image, taking turns through the selections.
      std::string fields;
      fuzz::AppendInt32(fields, selections[i % selections.size()].first);
      write(fuzz::JoinInput(seed.control, fields, seed.image));
      continue;
    }
    if (target != "split_times") {
      write(fuzz::JoinInput(seed.control, {}, seed.image));
      continue;
    }
    // Three selections per image, taking turns through the list; the view's
    // model bits once as decoded, once Celvo over whatever was decoded.
    for (std::size_t j = 0; j < 3; ++j) {
      const auto [session, driver] = selections[(3 * i + j) % selections.size()];
      std::string fields;
      fuzz::AppendInt32(fields, session);
      fuzz::AppendInt32(fields, driver);
      fields.push_back(static_cast<char>(5));  // the column count a new window starts with
      const std::uint8_t viewBits = j == 2 ? 2 : 0;
      write(fuzz::JoinInput(static_cast<std::uint8_t>(seed.control | viewBits << 4), fields, seed.image));
    }
  }
  if (!ok) {
    std::fprintf(stderr, "fuzz_seeds: could not write the seeds into %s\n", dir.c_str());
    return 1;
  }
  std::printf("%d seeds for fuzz_%s in %s\n", written, target.c_str(), dir.c_str());
  return 0;
}
