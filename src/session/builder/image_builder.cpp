/*
 * Builds a timer memory image in a zero-filled string of the model's size, writing fields at
 * offsets taken from the layout namespace. Orvane words are stored little-endian and Celvo words
 * big-endian. Every setter returns the builder so calls chain, and every write goes through
 * PutByte, which throws out_of_range past the image's end. Orvane sessions share one lap area:
 * through lapAreaEnd_, each session's entries follow those of the session added before it. So the
 * order of session and storedSession calls decides where the entries lie.
 */
#include "session/builder/image_builder.h"

#include <stdexcept>

#include "session/image.h"
#include "session/layout.h"
#include "session/text_encoding.h"

namespace pitdesk {
namespace {

namespace L = layout;

void PutByte(std::string& b, std::size_t offset, std::uint8_t v) {
  if (offset >= b.size()) throw std::out_of_range("image builder: offset beyond the image");
  b[offset] = static_cast<char>(v);
}
// For example, 0x1234 is stored as 0x34 then 0x12; PutBE stores the reverse.
void PutLE(std::string& b, std::size_t offset, std::uint16_t v) {
  PutByte(b, offset, static_cast<std::uint8_t>(v & 0xFF));
  PutByte(b, offset + 1, static_cast<std::uint8_t>(v >> 8));
}
void PutBE(std::string& b, std::size_t offset, std::uint16_t v) {
  PutByte(b, offset, static_cast<std::uint8_t>(v >> 8));
  PutByte(b, offset + 1, static_cast<std::uint8_t>(v & 0xFF));
}
// A name as the timer stores it: Windows-1252, zero-terminated when shorter
// than the field.
void PutText(std::string& b, std::size_t offset, const std::string& utf8, std::size_t maxLength) {
  // The length limit applies after conversion, because a UTF-8 character of several bytes may
  // become a single Windows-1252 byte.
  const std::string bytes = Utf8ToCp1252(utf8);
  const std::size_t n = std::min(bytes.size(), maxLength);
  for (std::size_t i = 0; i < n; ++i) PutByte(b, offset + i, static_cast<std::uint8_t>(bytes[i]));
  // A name that fills the whole field gets no zero byte, so nothing is written past the field.
  if (n < maxLength) PutByte(b, offset + n, 0);
}

}  // namespace

ImageBuilder::ImageBuilder(DeviceModel model) : model_(model) {
  if (model == DeviceModel::Celvo) {
    bytes_.assign(kCelvoImageSize, '\0');
    PutBE(bytes_, L::celvo::kSignatureOffset, L::kSignature);
  } else {
    // Any model other than Celvo is built as Orvane, and model() reports Orvane for it.
    model_ = DeviceModel::Orvane;
    bytes_.assign(kOrvaneImageSize, '\0');
    PutLE(bytes_, L::orvane::kSignatureOffset, L::kSignature);
  }
}

ImageBuilder& ImageBuilder::device(const DeviceInfo& info) {
  if (model_ == DeviceModel::Orvane) {
    namespace O = L::orvane;
    PutLE(bytes_, O::kSerial, info.serial);
    PutLE(bytes_, O::kVersion, info.version);
    PutByte(bytes_, O::kManufactureFirst, info.manufacture[0]);
    PutByte(bytes_, O::kManufactureSecond, info.manufacture[1]);
    PutByte(bytes_, O::kManufactureThird, info.manufacture[2]);
    PutText(bytes_, O::kOwner, info.owner, L::kOwnerLength);
    PutByte(bytes_, O::kLanguage, info.language);
    PutByte(bytes_, O::kSettingsFlags, info.flags);
  } else {
    namespace C = L::celvo;
    PutBE(bytes_, C::kSerial, info.serial);
    PutBE(bytes_, C::kVersion, info.version);
    PutByte(bytes_, C::kManufactureFirst, info.manufacture[0]);
    PutByte(bytes_, C::kManufactureSecond, info.manufacture[1]);
    PutByte(bytes_, C::kManufactureThird, info.manufacture[2]);
    PutText(bytes_, C::kOwner, info.owner, L::kOwnerLength);
    PutByte(bytes_, C::kLanguage, info.language);
    PutByte(bytes_, C::kSettingsFlags, info.flags);
  }
  return *this;
}

ImageBuilder& ImageBuilder::driver(int entry, const std::string& name, std::uint16_t odometerTenths) {
  // Entries are 1-based and written into the Orvane tables whatever the model. Entry 1's odometer
  // is at kOdometers, and entry 2's is 2 bytes further on.
  PutText(bytes_, L::orvane::TableNameOffset(L::orvane::kDriverNames, entry), name, L::kNameLength);
  PutLE(bytes_, L::orvane::kOdometers + 2 * (entry - 1), odometerTenths);
  return *this;
}

ImageBuilder& ImageBuilder::track(int entry, const std::string& name, std::uint16_t lengthMetres) {
  PutText(bytes_, L::orvane::TableNameOffset(L::orvane::kTrackNames, entry), name, L::kNameLength);
  PutLE(bytes_, L::orvane::kTrackLengths + 2 * (entry - 1), lengthMetres);
  return *this;
}

ImageBuilder& ImageBuilder::session(const SessionPlan& plan) {
  // With -1 the stored count is the size of drivers, even though only the first four drivers are
  // written below.
  const int driverCount = plan.driverCount >= 0 ? plan.driverCount : static_cast<int>(plan.drivers.size());
  if (model_ == DeviceModel::Celvo) {
    namespace C = L::celvo;
    for (std::size_t i = 0; i < plan.drivers.size() && i < 4; ++i) {
      const int d = static_cast<int>(i) + 1;
      const DriverInSession& dr = plan.drivers[i];
      PutBE(bytes_, C::LapCount(d), static_cast<std::uint16_t>(dr.lapCount));
      PutBE(bytes_, C::BestLapNo(d), static_cast<std::uint16_t>(dr.bestLapNo));
      for (int k = 0; k < 10; ++k) PutBE(bytes_, C::BestTime(d, k), dr.best[k]);
      // DriverOrder holds the zero-based position of the driver in the plan.
      PutByte(bytes_, C::DriverOrder(d), static_cast<std::uint8_t>(i));
    }
    celvoEntries(plan.entries);
    return *this;
  }

  namespace B = L::orvane::block;
  const std::size_t b = L::orvane::SessionBlock(plan.slot);
  PutByte(bytes_, b + B::kRecorded, plan.recorded);
  PutByte(bytes_, b + B::kDriverCount, static_cast<std::uint8_t>(driverCount));
  PutLE(bytes_, b + B::kTrackLength, plan.trackLength);
  PutLE(bytes_, b + B::kEnvTemp, plan.envTemp);
  PutLE(bytes_, b + B::kTrackTemp, plan.trackTemp);
  // The seconds are split into the remainder and quotient of 65535. For example, 70000 is stored
  // as 4465 and then 1.
  PutLE(bytes_, b + B::kTimeOfDay, static_cast<std::uint16_t>(plan.timeOfDay % 65535));
  PutLE(bytes_, b + B::kTimeOfDay + 2, static_cast<std::uint16_t>(plan.timeOfDay / 65535));
  PutLE(bytes_, b + B::kDate, static_cast<std::uint16_t>(plan.dayNumber % 65535));
  PutLE(bytes_, b + B::kDate + 2, static_cast<std::uint16_t>(plan.dayNumber / 65535));
  PutText(bytes_, b + B::kTrackName, plan.trackName, L::kNameLength);
  for (std::size_t i = 0; i < plan.drivers.size() && i < 4; ++i) {
    const int d = static_cast<int>(i) + 1;
    const DriverInSession& dr = plan.drivers[i];
    PutText(bytes_, b + B::DriverName(d), dr.name, L::kNameLength);
    PutByte(bytes_, b + B::BestLapNo(d), static_cast<std::uint8_t>(dr.bestLapNo));
    PutByte(bytes_, b + B::LapCount(d), static_cast<std::uint8_t>(dr.lapCount));
    for (int k = 0; k < 10; ++k) PutLE(bytes_, b + B::BestTime(d, k), dr.best[k]);
    for (int t = 0; t < 4; ++t) PutLE(bytes_, b + B::TyreTemp(d, t), dr.tyreTemp[t]);
  }
  orvaneEntries(b, plan.entries);
  return *this;
}

ImageBuilder& ImageBuilder::storedSession(int slot, std::string_view block, const std::vector<LapEntry>& entries) {
  // The block must be exactly kSessionBlockSize bytes, or nothing is written.
  if (block.size() != L::orvane::kSessionBlockSize)
    throw std::invalid_argument("image builder: a stored session block is 256 bytes");
  // Celvo has a single session, so slot is ignored there.
  const std::size_t offset = model_ == DeviceModel::Celvo ? L::celvo::kSessionBytes : L::orvane::SessionBlock(slot);
  for (std::size_t i = 0; i < block.size(); ++i) PutByte(bytes_, offset + i, static_cast<std::uint8_t>(block[i]));
  if (model_ == DeviceModel::Celvo)
    celvoEntries(entries);
  else
    orvaneEntries(offset, entries);
  return *this;
}

void ImageBuilder::celvoEntries(const std::vector<LapEntry>& entries) {
  namespace C = L::celvo;
  std::size_t e = 0;
  for (const LapEntry& le : entries) {
    // Celvo entries start at offset 0, and a length_error is thrown before an entry would reach
    // kLogo.
    if (e + C::kLapEntrySize > C::kLogo) throw std::length_error("image builder: Celvo lap area full");
    PutByte(bytes_, e, static_cast<std::uint8_t>(le.lap));
    // The driver minus 1 goes in the high nibble and the kind in the low one. For example, driver
    // 2 with kind 9 gives 0x19.
    PutByte(bytes_, e + 1, static_cast<std::uint8_t>(((le.driver - 1) << 4) | (le.kind & 0x0F)));
    // The time is written little-endian even on Celvo, whose other words are big-endian.
    PutLE(bytes_, e + 2, le.time);
    e += C::kLapEntrySize;
  }
  // The header word holds the bytes used by the entries, not their count.
  PutBE(bytes_, C::kLapDataLength, static_cast<std::uint16_t>(e));
}

void ImageBuilder::orvaneEntries(std::size_t block, const std::vector<LapEntry>& entries) {
  namespace B = L::orvane::block;
  // The session's entries follow those of the sessions built before it.
  const std::size_t start = lapAreaEnd_;
  const std::size_t end = start + entries.size() * L::orvane::kLapEntrySize;
  // The whole session is checked before any entry is written, and the area must end at or before
  // kSessionBlocks. A failing session therefore leaves the image and lapAreaEnd_ unchanged.
  if (end > L::orvane::kSessionBlocks) throw std::length_error("image builder: Orvane lap area full");
  std::size_t e = start;
  for (const LapEntry& le : entries) {
    // Byte 0 and the bytes between the fields written here are left as they were; in a fresh image
    // they are zero.
    PutByte(bytes_, e + 1, static_cast<std::uint8_t>(((le.driver - 1) << 4) | (le.kind & 0x0F)));
    PutByte(bytes_, e + 2, static_cast<std::uint8_t>(le.lap));
    PutLE(bytes_, e + 12, le.time);
    PutLE(bytes_, e + 14, le.speed);
    e += L::orvane::kLapEntrySize;
  }
  // The block records the range of its entries, with end one past the last. An empty list gives
  // start equal to end.
  PutLE(bytes_, block + B::kLapStart, static_cast<std::uint16_t>(start));
  PutLE(bytes_, block + B::kLapEnd, static_cast<std::uint16_t>(end));
  // storedSession advances this too, so later sessions continue after a stored one.
  lapAreaEnd_ = end;
}

ImageBuilder& ImageBuilder::poke(std::size_t offset, std::uint8_t value) {
  PutByte(bytes_, offset, value);
  return *this;
}
ImageBuilder& ImageBuilder::pokeWordLE(std::size_t offset, std::uint16_t value) {
  PutLE(bytes_, offset, value);
  return *this;
}
ImageBuilder& ImageBuilder::pokeWordBE(std::size_t offset, std::uint16_t value) {
  PutBE(bytes_, offset, value);
  return *this;
}
// Zeroes the signature word that the constructor wrote.
ImageBuilder& ImageBuilder::noSignature() {
  if (model_ == DeviceModel::Orvane)
    PutLE(bytes_, L::orvane::kSignatureOffset, 0);
  else
    PutBE(bytes_, L::celvo::kSignatureOffset, 0);
  return *this;
}

}  // namespace pitdesk
