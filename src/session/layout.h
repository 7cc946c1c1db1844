#pragma once
// Where things live in the two timers' memory images.
#include <cstddef>
#include <cstdint>

namespace pitdesk::layout {

constexpr std::uint16_t kSignature = 0x1234;
constexpr std::size_t kNameLength = 21;   // driver, track and session names
constexpr std::size_t kOwnerLength = 25;  // owner's name
constexpr int kSlots = 20;                // Orvane session slots
constexpr int kDrivers = 4;               // drivers per session
constexpr int kTableEntries = 24;         // Orvane driver and track tables

namespace orvane {
constexpr std::size_t kSignatureOffset = 0x7F00;  // little-endian
constexpr std::size_t kLapEntrySize = 16;
constexpr std::size_t kSessionBlocks = 0x5DC0;
constexpr std::size_t kSessionBlockSize = 256;
constexpr std::size_t kDriverNames = 0x71C0;
constexpr std::size_t kTrackNames = 0x73C0;
constexpr std::size_t kTrackLengths = 0x75C0;
constexpr std::size_t kLogo = 0x7600;
constexpr std::size_t kOwner = 0x7D80;
constexpr std::size_t kOdometers = 0x7DC0;
constexpr std::size_t kLanguage = 0x7E01;
constexpr std::size_t kSettingsFlags = 0x7E02;
constexpr std::size_t kManufactureThird = 0x7E08;
constexpr std::size_t kSerial = 0x7F08;
constexpr std::size_t kManufactureSecond = 0x7F0A;
constexpr std::size_t kManufactureFirst = 0x7F0B;
constexpr std::size_t kVersion = 0x7F0C;

// Names of the driver and track tables are packed three to a 64-byte group.
constexpr std::size_t TableNameOffset(std::size_t table, int entry /*1..24*/) {
  return table + 21 * (entry - 1) + (entry - 1) / 3;
}
constexpr std::size_t SessionBlock(int slot /*1..20*/) {
  return kSessionBlocks + kSessionBlockSize * (slot - 1);
}

// Offsets inside a session block.
namespace block {
constexpr std::size_t kRecorded = 0;
constexpr std::size_t kDriverCount = 1;
constexpr std::size_t kTrackLength = 2;
constexpr std::size_t kEnvTemp = 4;
constexpr std::size_t kTrackTemp = 6;
constexpr std::size_t kLapStart = 8;
constexpr std::size_t kLapEnd = 10;
constexpr std::size_t kTimeOfDay = 12;  // two words
constexpr std::size_t kDate = 16;       // two words
constexpr std::size_t kTrackName = 20;
constexpr std::size_t DriverName(int d) { return 41 + 21 * (d - 1); }
constexpr std::size_t BestLapNo(int d) { return 124 + d; }
constexpr std::size_t LapCount(int d) { return 128 + d; }
constexpr std::size_t BestTime(int d, int k) { return 134 + 20 * (d - 1) + 2 * k; }
constexpr std::size_t TyreTemp(int d, int t /*0..3*/) { return 214 + 8 * (d - 1) + 2 * t; }
}  // namespace block

// Bits of the settings flags byte.
constexpr std::uint8_t kFlagKmh = 0x01;
constexpr std::uint8_t kFlag24Hour = 0x02;
constexpr std::uint8_t kFlagMultistart = 0x04;
constexpr std::uint8_t kFlagCelsius = 0x10;
constexpr std::uint8_t kFlagBeeper = 0x20;
constexpr std::uint8_t kFlagLed = 0x40;
}  // namespace orvane

namespace celvo {
constexpr std::size_t kSignatureOffset = 0x3F00;  // big-endian
constexpr std::size_t kLapEntrySize = 8;
constexpr std::size_t kLogo = 0x3C00;
// The one session's counts, bests and driver order: 256 bytes up to the
// signature, which stand in for an Orvane's session block.
constexpr std::size_t kSessionBytes = 0x3E00;
constexpr std::size_t BestTime(int d, int k) { return 0x3E00 + 20 * (d - 1) + 2 * k; }
constexpr std::size_t LapCount(int d) { return 0x3E50 + 2 * (d - 1); }
constexpr std::size_t BestLapNo(int d) { return 0x3E58 + 2 * (d - 1); }
constexpr std::size_t DriverOrder(int d) { return 0x3E68 + (d - 1); }
constexpr std::size_t kSerial = 0x3F04;
constexpr std::size_t kManufactureSecond = 0x3F06;
constexpr std::size_t kManufactureFirst = 0x3F07;
constexpr std::size_t kVersion = 0x3F08;
constexpr std::size_t kLapDataLength = 0x3F0A;
constexpr std::size_t kLanguage = 0x3F81;
constexpr std::size_t kSettingsFlags = 0x3F82;
constexpr std::size_t kManufactureThird = 0x3F83;
constexpr std::size_t kOwner = 0x3FC0;

constexpr std::uint8_t kFlag24Hour = 0x01;
constexpr std::uint8_t kFlagMultistart = 0x02;
constexpr std::uint8_t kFlagLed = 0x04;
}  // namespace celvo

// Kinds in the low nibble of a lap entry's driver/kind byte.
constexpr std::uint8_t kKindLastSplit = 0;
constexpr std::uint8_t kKindLap = 9;

}  // namespace pitdesk::layout
