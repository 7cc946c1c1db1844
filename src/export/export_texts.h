#pragma once
// The texts the exported workbooks carry. They are translatable: the
// desktop program may pass its own; the defaults are the English ones.
#include <array>
#include <string>

namespace pitdesk::exporting {

struct TimesTexts {
  std::string sheetPrefix = "Session ";
  std::array<std::string, 8> facts = {"Session No.", "Track",   "Track Length", "Date",
                                      "Time",        "Drivers", "Environment",  "Track Temp."};
  std::string driver = "Driver";
  std::string odometer = "Odometer";
  // In the order the session record stores the tyre temperatures.
  std::array<std::string, 4> tyres = {"Front Left", "Front Right", "Rear Left", "Rear Right"};
  std::string lapNo = "Lap No.";
  std::string lapTime = "Lap Time";
  std::string splitPrefix = "Split ";
  std::string splitLast = "Split L";
  std::string avgSpeed = "Avg. Speed";
};

struct NameListTexts {
  std::array<std::string, 3> headers;
};

inline NameListTexts DriverListTexts() { return {{"Driver no.", "Driver name", "Odometer"}}; }
inline NameListTexts TrackListTexts() { return {{"Track no.", "Track name", "Length"}}; }

// File-name suffixes of the three workbooks.
inline constexpr const char* kTimesSuffix = "_Times.xls";
inline constexpr const char* kDriversSuffix = "_Drivers.xls";
inline constexpr const char* kTracksSuffix = "_Tracks.xls";

}  // namespace pitdesk::exporting
