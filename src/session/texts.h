#pragma once
// The program's own texts that the core composes, in one place.
#include <string_view>

namespace pitdesk::texts {

constexpr std::string_view kNameHeader = "Name";
constexpr std::string_view kOdometerHeader = "Odometer";
constexpr std::string_view kLengthHeader = "Length";

constexpr std::string_view kOrvaneModel = "Model:  Orvane";
constexpr std::string_view kCelvoModel = "Model:  Celvo";  // fixed, never translated
constexpr const char* kVersionFormat = "Version:  %1d.%2.2d";
constexpr std::string_view kSerialPrefix = "Serial No:  ";
constexpr const char* kManufactureFormat = "Manufacture Date:  %2d/%2.2d-%2.2d";
constexpr std::string_view kOwnerPrefix = "Owner:  ";
constexpr std::string_view kLanguagePrefix = "Language:  ";
constexpr std::string_view kSpeedKmh = "Speed:  KMH";
constexpr std::string_view kSpeedMph = "Speed:  MPH";
constexpr std::string_view kClock24 = "Clock:  24 hour";
constexpr std::string_view kClock12 = "Clock:  12 hour";
constexpr std::string_view kMultistartOn = "Multistart:  on";
constexpr std::string_view kMultistartOff = "Multistart:  off";
constexpr std::string_view kCelsius = "Temperature:  Celsius";
constexpr std::string_view kFahrenheit = "Temperature:  Fahrenheit";
constexpr std::string_view kBeeperOn = "Beeper:  on";
constexpr std::string_view kBeeperOff = "Beeper:  off";
constexpr std::string_view kLedOn = "LED feedback:  on";
constexpr std::string_view kLedOff = "LED feedback:  off";
constexpr const char* kSessionItemFormat = "Session %d:  %d/%d-%d %2d:%2.2d ";

// Language codes of the Celvo's language byte; a byte above 7 shows "?".
constexpr std::string_view kLanguageCodes[8] = {"UK", "DK", "DE", "IT", "FR", "NL", "NO", "PT"};
constexpr std::string_view kUnknownLanguage = "?";

// Split-times table.
constexpr std::string_view kLapNoHeader = "Lap No.";
constexpr std::string_view kSessionHeader = "Session";
constexpr std::string_view kDriverHeader = "Driver";
constexpr std::string_view kLapTimesHeader = "Lap Times";
constexpr std::string_view kSplitHeaderPrefix = "Split ";
constexpr std::string_view kSplitLastHeader = "Split Last";
constexpr std::string_view kTheoBest = "Theo. best";
constexpr std::string_view kTyreHeaders[4] = {"Front Left", "Front Right", "Rear Left", "Rear Right"};

// Session summary (rich text).
constexpr const char* kSummaryTitle = "<B><U>Session %d Information</B></U><br>";
constexpr const char* kSummaryRecorded = "Session recorded on <b>%d-%d-%2.2d</b> at <b>%d:%2.2d:%2.2d</b>.<br>";
constexpr const char* kSummaryDrivers = "%d drivers driving on track <b>%s</b> measuring <b>%d m</b>.<br>";
constexpr const char* kSummaryTemperatures =
    "Asphalt temperature was <b>%1.1f\u00b0C</b> and the environment temperature <b>%1.1f\u00b0C</b>.";

}  // namespace pitdesk::texts
