/*
 * Turns a raw memory image of either timer model into the DecodedImage that the windows show.
 * DecodeImage resets the lap and split tables, then runs the Orvane or the Celvo branch. Each
 * branch reads fixed offsets from the layout, fills captions, name grids and session records, and
 * passes each lap entry to StoreEntry, which files it in the lap or split table. Text goes through
 * stack buffers into Text values. SessionRange and SessionSelector then derive the session spin
 * box's bounds and keep its value inside them.
 */
#include "session/decode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "session/layout.h"
#include "session/text_encoding.h"
#include "session/texts.h"

namespace pitdesk {

namespace {

namespace L = layout;

// A text field of the image as UTF-8, without touching the heap.
Text ImageText(const ImageBuffer& image, std::size_t offset, std::uint16_t maxLength) {
  // maxLength stays below 32 at every call here (21 or 25), so the raw bytes fit this buffer.
  char raw[32];
  const std::size_t n = ReadImageText(image, offset, maxLength, raw);
  // A CP1252 character becomes at most three UTF-8 bytes, so 32 raw bytes fit in 96.
  char utf8[96];
  return Text(std::string_view(utf8, Cp1252ToUtf8(std::string_view(raw, n), utf8, sizeof utf8)));
}

template <typename... Args>
Text Format(const char* format, Args... args) {
  char buf[128];
  const int n = std::snprintf(buf, sizeof buf, format, args...);
  // snprintf returns the length the full output would have had, and a negative value on error.
  // Clamping to 127 keeps a truncated result inside the buffer and an error empty.
  return Text(std::string_view(buf, n < 0 ? 0 : std::min<std::size_t>(n, sizeof buf - 1)));
}

Text Number(unsigned value) { return Format("%u", value); }

// Tenths of a degree: 235 becomes 23.5.
double Temperature(std::uint16_t tenths) { return tenths / 10.0; }
// Track and tyre temperatures: 10000 means the sensor gave no reading.
double OptionalTemperature(std::uint16_t tenths) { return tenths == 10000 ? 0.0 : tenths / 10.0; }

Caption Labelled(std::string_view label, const Text& value = {}) { return {label, value}; }

Caption VersionCaption(std::uint16_t v) {
  // The word holds the version times 100: 205 is passed on as 2 and 5.
  return Labelled(texts::kVersionLabel, Format(texts::kVersionFormat, v / 100, v % 100));
}

Caption ManufactureCaption(std::uint8_t first, std::uint8_t second, std::uint8_t third) {
  // A zero first byte is passed on as 1; the other two bytes pass unchanged.
  return Labelled(texts::kManufactureLabel, Format(texts::kManufactureFormat, first == 0 ? 1 : first, second, third));
}

Caption OnOff(bool on, std::string_view yes, std::string_view no) { return Labelled(on ? yes : no); }

// Stores one lap or split result in its table. Results that name a driver or
// kind the tables have no room for are dropped.
void StoreEntry(DecodedImage& out, SESSIONREC& rec, int slot, int driver, int kind, int lap,
                std::uint16_t time, std::uint16_t speed, std::uint8_t flag) {
  // The tables are 1-based, so lap 0 would index before its row. Driver 1..4 and kinds up to the
  // lap kind are the only ones with a place; anything else is dropped silently. Lap comes from a
  // byte, so it never exceeds kMaxLaps.
  if (lap == 0 || driver > kMaxDrivers || kind > L::kKindLap) return;
  TimeRec r{flag, static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(driver),
            static_cast<std::uint8_t>(lap), time, speed};
  if (kind == L::kKindLap) {
    out.laps.at(driver, slot, lap) = r;
  } else {
    out.splits.at(driver, slot, lap, kind) = r;
    // SplitCount keeps the highest split number seen. A kind-0 result (last split) never raises
    // it.
    rec.SplitCount[driver] = std::max<std::uint8_t>(rec.SplitCount[driver], static_cast<std::uint8_t>(kind));
  }
}

void DecodeOrvaneTables(const ImageBuffer& image, DecodedImage& out) {
  // Every row is cleared first, so a value column stays empty for entries that fail the test
  // below.
  for (auto* grid : {&out.driverGrid, &out.trackGrid})
    for (auto& row : *grid) row = {Text(), Text()};
  out.driverGrid[0] = {Text(texts::kNameHeader), Text(texts::kOdometerHeader)};
  out.trackGrid[0] = {Text(texts::kNameHeader), Text(texts::kLengthHeader)};

  for (int i = 1; i <= L::kTableEntries; ++i) {
    out.DriverNames[i] = ImageText(image, L::orvane::TableNameOffset(L::orvane::kDriverNames, i), 21);
    out.driverGrid[i][0] = out.DriverNames[i];
    // The raw word is stored even when it is 0xFFFF; only the grid text is withheld.
    out.DriverOdometers[i] = ReadWordLE(image, L::orvane::kOdometers + 2 * (i - 1));
    if (!out.DriverNames[i].empty() && out.DriverOdometers[i] != 0xFFFF)
      out.driverGrid[i][1] = Format("%1.1f", out.DriverOdometers[i] / 10.0);

    out.TrackNames[i] = ImageText(image, L::orvane::TableNameOffset(L::orvane::kTrackNames, i), 21);
    out.trackGrid[i][0] = out.TrackNames[i];
    out.TrackLengths[i] = ReadWordLE(image, L::orvane::kTrackLengths + 2 * (i - 1));
    if (!out.TrackNames[i].empty() && out.TrackLengths[i] != 0xFFFF)
      out.trackGrid[i][1] = Number(out.TrackLengths[i]);
  }
}

void DecodeOrvaneCaptions(const ImageBuffer& image, DecodedImage& out) {
  namespace O = L::orvane;
  // DecodeOrvane must read SettingsFlags before calling this. The Orvane sets no Language caption.
  const std::uint8_t f = out.SettingsFlags;
  auto& c = out.captions;
  c[InfoItem::Model] = Labelled(texts::kOrvaneModel);
  c[InfoItem::Version] = VersionCaption(ReadWordLE(image, O::kVersion));
  c[InfoItem::Serial] = Labelled(texts::kSerialLabel, Number(ReadWordLE(image, O::kSerial)));
  c[InfoItem::ManufactureDate] = ManufactureCaption(
      ReadByte(image, O::kManufactureFirst), ReadByte(image, O::kManufactureSecond),
      ReadByte(image, O::kManufactureThird));
  c[InfoItem::Owner] = Labelled(texts::kOwnerLabel, ImageText(image, O::kOwner, 25));
  c[InfoItem::Speed] = OnOff(f & O::kFlagKmh, texts::kSpeedKmh, texts::kSpeedMph);
  c[InfoItem::Clock] = OnOff(f & O::kFlag24Hour, texts::kClock24, texts::kClock12);
  c[InfoItem::Multistart] = OnOff(f & O::kFlagMultistart, texts::kMultistartOn, texts::kMultistartOff);
  c[InfoItem::Temperature] = OnOff(f & O::kFlagCelsius, texts::kCelsius, texts::kFahrenheit);
  c[InfoItem::Beep] = OnOff(f & O::kFlagBeeper, texts::kBeeperOn, texts::kBeeperOff);
  c[InfoItem::Led] = OnOff(f & O::kFlagLed, texts::kLedOn, texts::kLedOff);
}

void DecodeOrvaneSession(const ImageBuffer& image, std::size_t imageSize, int s, DecodedImage& out) {
  namespace B = L::orvane::block;
  const std::size_t b = L::orvane::SessionBlock(s);
  SESSIONREC& r = out.Sessions[s];
  r.TrackName = ImageText(image, b + B::kTrackName, 21);
  for (int d = 1; d <= kMaxDrivers; ++d) r.DriverName[d] = ImageText(image, b + B::DriverName(d), 21);
  // The driver names are read for all four drivers whatever DriverCount says.
  r.DriverCount = ReadByte(image, b + B::kDriverCount);
  r.TrackLength = ReadWordLE(image, b + B::kTrackLength);
  r.EnvTemp = Temperature(ReadWordLE(image, b + B::kEnvTemp));
  r.TrackTemp = OptionalTemperature(ReadWordLE(image, b + B::kTrackTemp));
  r.LapStart = ReadWordLE(image, b + B::kLapStart);
  r.LapEnd = ReadWordLE(image, b + B::kLapEnd);
  r.TimeOfDay = CombineWords(ReadWordLE(image, b + B::kTimeOfDay), ReadWordLE(image, b + B::kTimeOfDay + 2));
  r.DayNumber = CombineWords(ReadWordLE(image, b + B::kDate), ReadWordLE(image, b + B::kDate + 2));
  for (int d = 1; d <= kMaxDrivers; ++d) {
    r.BestLapNo[d] = ReadByte(image, b + B::BestLapNo(d));
    r.LapCount[d] = ReadByte(image, b + B::LapCount(d));
    for (int k = 0; k <= kBestLapIndex; ++k) r.BestTime[d][k] = ReadWordLE(image, b + B::BestTime(d, k));
    for (int t = 0; t < 4; ++t) r.TyreTemp[d][t + 1] = OptionalTemperature(ReadWordLE(image, b + B::TyreTemp(d, t)));
    r.SplitCount[d] = 0;
  }
  r.SessionNo = static_cast<std::uint8_t>(s);
  r.Recorded = ReadByte(image, b + B::kRecorded);

  SessionItem& item = out.sessionItems[s];
  out.slotRecorded[s] = r.Recorded != 0;
  // An unrecorded slot only hides its list entry. Its earlier caption stays in place.
  if (r.Recorded == 0) {
    item.visible = false;
    return;
  }
  ++out.SessionCount;
  // Slots are decoded in ascending order, so the last recorded slot ends up as the highest.
  out.highestRecordedSlot = static_cast<std::uint8_t>(s);
  const ClockTime t = SplitSeconds(r.TimeOfDay);
  const CalendarDate date = DateFromDayNumber(r.DayNumber);
  Text value = Format(texts::kSessionItemFormat, s, date.day, date.month, date.year, t.hours, t.minutes);
  value.append(r.TrackName.view());
  item.caption = Labelled(texts::kSessionLabel, value);
  item.visible = true;

  // The block names the session's entries by offsets; an end below the start
  // wraps around, and nothing past the end of the image is read.
  const std::uint16_t diff = static_cast<std::uint16_t>(r.LapEnd - r.LapStart);
  const std::size_t n = diff / L::orvane::kLapEntrySize;
  for (std::size_t u = 0; u < n; ++u) {
    const std::size_t e = r.LapStart + L::orvane::kLapEntrySize * u;
    // Entries are read straight from the buffer, so the first entry that runs past imageSize ends
    // the loop.
    if (e + L::orvane::kLapEntrySize > imageSize) break;
    // The high nibble is the driver minus one and the low nibble is the kind: 0x23 gives driver 3,
    // kind 3.
    const std::uint8_t dk = image[e + 1];
    StoreEntry(out, r, s, (dk >> 4) + 1, dk & 0x0F, image[e + 2], ReadWordLE(image, e + 12),
               ReadWordLE(image, e + 14), r.Recorded);
  }
}

void DecodeOrvane(const ImageBuffer& image, std::size_t imageSize, DecodedImage& out) {
  // Session decoding only increments these, so they must be reset before the slot loop.
  out.SessionCount = 0;
  out.highestRecordedSlot = 0;
  DecodeOrvaneTables(image, out);
  out.LanguageIndex = ReadByte(image, L::orvane::kLanguage);
  out.SettingsFlags = ReadByte(image, L::orvane::kSettingsFlags);
  DecodeOrvaneCaptions(image, out);
  for (int s = 1; s <= kMaxSlots; ++s) DecodeOrvaneSession(image, imageSize, s, out);
}

void DecodeCelvo(const ImageBuffer& image, std::size_t imageSize, DecodedImage& out) {
  namespace C = L::celvo;
  out.LanguageIndex = ReadByte(image, C::kLanguage);
  out.SettingsFlags = ReadByte(image, C::kSettingsFlags);
  const std::uint8_t f = out.SettingsFlags;
  auto& c = out.captions;
  c[InfoItem::Model] = Labelled(texts::kCelvoModel);
  c[InfoItem::Version] = VersionCaption(ReadWordBE(image, C::kVersion));
  c[InfoItem::Serial] = Labelled(texts::kSerialLabel, Number(ReadWordBE(image, C::kSerial)));
  // Indices 0..7 pick a language code; any higher index shows the unknown-language text.
  c[InfoItem::Language] = Labelled(texts::kLanguageLabel, out.LanguageIndex < 8
                                                             ? texts::kLanguageCodes[out.LanguageIndex]
                                                             : texts::kUnknownLanguage);
  c[InfoItem::ManufactureDate] = ManufactureCaption(ReadByte(image, C::kManufactureFirst),
                                                    ReadByte(image, C::kManufactureSecond),
                                                    ReadByte(image, C::kManufactureThird));
  c[InfoItem::Owner] = Labelled(texts::kOwnerLabel, ImageText(image, C::kOwner, 25));
  c[InfoItem::Clock] = OnOff(f & C::kFlag24Hour, texts::kClock24, texts::kClock12);
  c[InfoItem::Multistart] = OnOff(f & C::kFlagMultistart, texts::kMultistartOn, texts::kMultistartOff);
  c[InfoItem::Led] = OnOff(f & C::kFlagLed, texts::kLedOn, texts::kLedOff);

  // The Celvo's single session is session 1. Fields the Celvo does not record
  // are cleared, so nothing of an earlier image shows through.
  SESSIONREC& r = out.Sessions[1];
  // Slots 2..20 keep their records, but the slotRecorded reset below keeps them out of
  // RecordedSlots.
  r = SESSIONREC{};
  for (int d = 1; d <= kMaxDrivers; ++d) {
    r.DriverName[d] = Number(static_cast<unsigned>(d));
    r.BestLapNo[d] = ReadWordBE(image, C::BestLapNo(d));
    r.LapCount[d] = ReadWordBE(image, C::LapCount(d));
    // DriverCount counts the drivers with at least one lap, not a stored count.
    if (r.LapCount[d] != 0) ++r.DriverCount;
    for (int k = 0; k <= kBestLapIndex; ++k) r.BestTime[d][k] = ReadWordBE(image, C::BestTime(d, k));
    r.SplitCount[d] = 0;
    // The stored byte is zero-based: 0 means driver 1.
    r.DriverOrder[d] = static_cast<std::uint8_t>(ReadByte(image, C::DriverOrder(d)) + 1);
  }

  // The length word gives the bytes of lap data, which starts at offset 0 of the image.
  const std::size_t n = ReadWordBE(image, C::kLapDataLength) / C::kLapEntrySize;
  for (std::size_t u = 0; u < n; ++u) {
    const std::size_t e = C::kLapEntrySize * u;
    if (e + C::kLapEntrySize > imageSize) break;
    const std::uint8_t dk = image[e + 1];
    // Each entry has the lap in byte 0, driver and kind in byte 1, and the time in bytes 2..3.
    // Speed and flag are always 0.
    StoreEntry(out, r, 1, (dk >> 4) + 1, dk & 0x0F, image[e], ReadWordLE(image, e + 2), 0, 0);
  }

  out.SessionCount = 1;
  out.slotRecorded.fill(false);
  out.slotRecorded[1] = true;
  out.highestRecordedSlot = 1;
}

}  // namespace

void DecodeImage(const ImageBuffer& image, std::size_t imageSize, DeviceModel model,
                 DecodedImage& out) {
  if (model == DeviceModel::None) return;
  // Capping at the buffer's size lets the branches' end checks keep every entry read inside the
  // buffer.
  imageSize = std::min(imageSize, image.size());
  // StoreEntry writes only the entries present, so results from a previous image would otherwise
  // remain.
  out.laps.reset();
  out.splits.reset();
  if (model == DeviceModel::Orvane)
    DecodeOrvane(image, imageSize, out);
  else
    DecodeCelvo(image, imageSize, out);
  out.sessionsModel = model;
}

SelectorRange SessionRange(const DecodedImage& decoded, DeviceModel model) {
  // A Celvo image always offers exactly slot 1.
  if (model == DeviceModel::Celvo) return {1, 1};
  if (decoded.SessionCount == 0) return {0, 0};
  return {1, decoded.highestRecordedSlot};
}

bool SessionSelector::setRange(SelectorRange range) {
  range_ = range;
  // Reapplying the current value pulls it into the new range. Range {1,3} with value 5 gives 3 and
  // true.
  return setValue(value_);
}

bool SessionSelector::setValue(int value) {
  // std::clamp needs its lower bound no higher than its upper one. If the maximum is below the
  // minimum, the value is pinned to the minimum.
  const int clamped = std::clamp(value, range_.minimum, std::max(range_.minimum, range_.maximum));
  const bool changed = clamped != value_;
  value_ = clamped;
  return changed;
}

}  // namespace pitdesk
