#pragma once
// The texts the exported workbooks carry and the suffixes of their file
// names. They are marked for the translators (session/translatable.h); the
// desktop program and pitdesk-cli pass them in the chosen language, the
// defaults are the English ones.
#include <array>
#include <string>

#include "session/translatable.h"

namespace pitdesk::exporting {

inline constexpr const char* kWorkbooksContext = "Workbooks";

struct TimesTexts {
  std::string sheetPrefix = QT_TRANSLATE_NOOP("Workbooks", "Session ");
  std::array<std::string, 8> facts = {
      QT_TRANSLATE_NOOP("Workbooks", "Session No."), QT_TRANSLATE_NOOP("Workbooks", "Track"),
      QT_TRANSLATE_NOOP("Workbooks", "Track Length"), QT_TRANSLATE_NOOP("Workbooks", "Date"),
      QT_TRANSLATE_NOOP("Workbooks", "Time"),         QT_TRANSLATE_NOOP("Workbooks", "Drivers"),
      QT_TRANSLATE_NOOP("Workbooks", "Environment"),  QT_TRANSLATE_NOOP("Workbooks", "Track Temp.")};
  std::string driver = QT_TRANSLATE_NOOP("Workbooks", "Driver");
  std::string odometer = QT_TRANSLATE_NOOP("Workbooks", "Odometer");
  // In the order the session record stores the tyre temperatures.
  std::array<std::string, 4> tyres = {
      QT_TRANSLATE_NOOP("Workbooks", "Front Left"), QT_TRANSLATE_NOOP("Workbooks", "Front Right"),
      QT_TRANSLATE_NOOP("Workbooks", "Rear Left"), QT_TRANSLATE_NOOP("Workbooks", "Rear Right")};
  std::string lapNo = QT_TRANSLATE_NOOP("Workbooks", "Lap No.");
  std::string lapTime = QT_TRANSLATE_NOOP("Workbooks", "Lap Time");
  std::string splitPrefix = QT_TRANSLATE_NOOP("Workbooks", "Split ");
  std::string splitLast = QT_TRANSLATE_NOOP("Workbooks", "Split L");
  std::string avgSpeed = QT_TRANSLATE_NOOP("Workbooks", "Avg. Speed");
};

struct NameListTexts {
  std::array<std::string, 3> headers;
};

// The texts through `translator`; English without one.
TimesTexts TranslatedTimesTexts(const Translator& translator);
NameListTexts DriverListTexts(const Translator& translator = {});
NameListTexts TrackListTexts(const Translator& translator = {});

// File-name suffixes of the three workbooks, the laps CSV and the report.
inline constexpr const char* kTimesSuffix = QT_TRANSLATE_NOOP("Workbooks", "_Times.xls");
inline constexpr const char* kDriversSuffix = QT_TRANSLATE_NOOP("Workbooks", "_Drivers.xls");
inline constexpr const char* kTracksSuffix = QT_TRANSLATE_NOOP("Workbooks", "_Tracks.xls");
inline constexpr const char* kLapsCsvSuffix = QT_TRANSLATE_NOOP("Workbooks", "_Laps.csv");
inline constexpr const char* kReportSuffix = QT_TRANSLATE_NOOP("Workbooks", "_Report.pdf");

}  // namespace pitdesk::exporting
