#pragma once
// The program's own texts that the core composes, in one place. Each is
// marked for the translators (session/translatable.h) under the context
// named before it; the texts naming the Celvo are fixed and stay unmarked,
// so no language has them.
#include <string_view>

#include "session/translatable.h"

namespace pitdesk::texts {

// The device information, the drivers and tracks grids and the session list.
inline constexpr const char* kCaptionsContext = "Captions";

// The groups the windows show them in.
constexpr std::string_view kOrvaneInfoGroup = QT_TRANSLATE_NOOP("Captions", "Orvane Info");
constexpr std::string_view kCelvoInfoGroup = "Celvo Info";  // fixed, never translated
constexpr std::string_view kDriversGroup = QT_TRANSLATE_NOOP("Captions", "Drivers");
constexpr std::string_view kTracksGroup = QT_TRANSLATE_NOOP("Captions", "Tracks");
constexpr std::string_view kSessionInfoGroup = QT_TRANSLATE_NOOP("Captions", "Session Info");

constexpr std::string_view kNameHeader = QT_TRANSLATE_NOOP("Captions", "Name");
constexpr std::string_view kOdometerHeader = QT_TRANSLATE_NOOP("Captions", "Odometer");
constexpr std::string_view kLengthHeader = QT_TRANSLATE_NOOP("Captions", "Length");

// A caption is a label and, for some, a value from the image after it.
constexpr std::string_view kOrvaneModel = QT_TRANSLATE_NOOP("Captions", "Model:  Orvane");
constexpr std::string_view kCelvoModel = "Model:  Celvo";  // fixed, never translated
constexpr std::string_view kVersionLabel = QT_TRANSLATE_NOOP("Captions", "Version:  ");
constexpr const char* kVersionFormat = "%1d.%2.2d";
constexpr std::string_view kSerialLabel = QT_TRANSLATE_NOOP("Captions", "Serial No:  ");
constexpr std::string_view kManufactureLabel = QT_TRANSLATE_NOOP("Captions", "Manufacture Date:  ");
constexpr const char* kManufactureFormat = "%2d/%2.2d-%2.2d";
constexpr std::string_view kOwnerLabel = QT_TRANSLATE_NOOP("Captions", "Owner:  ");
constexpr std::string_view kLanguageLabel = QT_TRANSLATE_NOOP("Captions", "Language:  ");
constexpr std::string_view kSpeedKmh = QT_TRANSLATE_NOOP("Captions", "Speed:  KMH");
constexpr std::string_view kSpeedMph = QT_TRANSLATE_NOOP("Captions", "Speed:  MPH");
constexpr std::string_view kClock24 = QT_TRANSLATE_NOOP("Captions", "Clock:  24 hour");
constexpr std::string_view kClock12 = QT_TRANSLATE_NOOP("Captions", "Clock:  12 hour");
constexpr std::string_view kMultistartOn = QT_TRANSLATE_NOOP("Captions", "Multistart:  on");
constexpr std::string_view kMultistartOff = QT_TRANSLATE_NOOP("Captions", "Multistart:  off");
constexpr std::string_view kCelsius = QT_TRANSLATE_NOOP("Captions", "Temperature:  Celsius");
constexpr std::string_view kFahrenheit = QT_TRANSLATE_NOOP("Captions", "Temperature:  Fahrenheit");
constexpr std::string_view kBeeperOn = QT_TRANSLATE_NOOP("Captions", "Beeper:  on");
constexpr std::string_view kBeeperOff = QT_TRANSLATE_NOOP("Captions", "Beeper:  off");
constexpr std::string_view kLedOn = QT_TRANSLATE_NOOP("Captions", "LED feedback:  on");
constexpr std::string_view kLedOff = QT_TRANSLATE_NOOP("Captions", "LED feedback:  off");
// A session entry: "Session " and then "3:  14/3-2006 18:30 MONZA".
constexpr std::string_view kSessionLabel = QT_TRANSLATE_NOOP("Captions", "Session ");
constexpr const char* kSessionItemFormat = "%d:  %d/%d-%d %2d:%2.2d ";

// Language codes of the Celvo's language byte; a byte above 7 shows "?".
constexpr std::string_view kLanguageCodes[8] = {"UK", "DK", "DE", "IT", "FR", "NL", "NO", "PT"};
constexpr std::string_view kUnknownLanguage = "?";

// Split-times table.
inline constexpr const char* kSplitTimesContext = "SplitTimes";

constexpr std::string_view kLapNoHeader = QT_TRANSLATE_NOOP("SplitTimes", "Lap No.");
constexpr std::string_view kSessionHeader = QT_TRANSLATE_NOOP("SplitTimes", "Session");
constexpr std::string_view kDriverHeader = QT_TRANSLATE_NOOP("SplitTimes", "Driver");
constexpr std::string_view kLapTimesHeader = QT_TRANSLATE_NOOP("SplitTimes", "Lap Times");
constexpr std::string_view kSplitHeaderPrefix = QT_TRANSLATE_NOOP("SplitTimes", "Split ");
constexpr std::string_view kSplitLastHeader = QT_TRANSLATE_NOOP("SplitTimes", "Split Last");
constexpr std::string_view kTheoBest = QT_TRANSLATE_NOOP("SplitTimes", "Theo. best");
constexpr std::string_view kTyreHeaders[4] = {
    QT_TRANSLATE_NOOP("SplitTimes", "Front Left"), QT_TRANSLATE_NOOP("SplitTimes", "Front Right"),
    QT_TRANSLATE_NOOP("SplitTimes", "Rear Left"), QT_TRANSLATE_NOOP("SplitTimes", "Rear Right")};

// Session summary (rich text).
inline constexpr const char* kSummaryContext = "Summary";

constexpr const char* kSummaryTitle = QT_TRANSLATE_NOOP("Summary", "<B><U>Session %d Information</B></U><br>");
constexpr const char* kSummaryRecorded =
    QT_TRANSLATE_NOOP("Summary", "Session recorded on <b>%d-%d-%2.2d</b> at <b>%d:%2.2d:%2.2d</b>.<br>");
constexpr const char* kSummaryDrivers =
    QT_TRANSLATE_NOOP("Summary", "%d drivers driving on track <b>%s</b> measuring <b>%d m</b>.<br>");
// In place of the line above for a timer that records no track.
constexpr const char* kSummaryDriverCount = QT_TRANSLATE_NOOP("Summary", "Drivers in the session: <b>%d</b>.<br>");
constexpr const char* kSummaryTemperatures = QT_TRANSLATE_NOOP(
    "Summary", "Asphalt temperature was <b>%1.1f°C</b> and the environment temperature <b>%1.1f°C</b>.");

}  // namespace pitdesk::texts
