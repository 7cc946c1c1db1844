#pragma once
// Everything decoding makes of a memory image: the device information
// captions, the driver and track grids, the twenty session records, the lap
// and split tables and the session list. Plain data; windows and the
// command-line tool show it as it stands.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "session/device_model.h"
#include "session/fixed_text.h"
#include "session/translatable.h"
#include "session/zeroed_records.h"

namespace pitdesk {

constexpr int kMaxSlots = 20;
constexpr int kMaxDrivers = 4;
constexpr int kMaxLaps = 255;
constexpr int kKinds = 9;  // 0 = last split, 1..8 = split k
constexpr int kBestLapIndex = 9;
constexpr int kGridRows = 25;  // header row and entries 1..24

// One decoded session. Arrays indexed by driver are 1-based like the timer's
// numbering: index 0 is unused.
struct SESSIONREC {
  std::uint8_t SessionNo = 0;
  std::uint8_t Recorded = 0;
  std::uint8_t DriverCount = 0;
  std::uint16_t TrackLength = 0;
  double EnvTemp = 0;
  double TrackTemp = 0;  // 0 = no reading
  std::uint16_t LapStart = 0;
  std::uint16_t LapEnd = 0;
  std::uint32_t TimeOfDay = 0;  // seconds after midnight
  std::uint32_t DayNumber = 0;
  Text TrackName;
  std::array<Text, 5> DriverName{};
  std::array<std::uint16_t, 5> Odometer{};  // tenths; nothing in the image fills it
  std::array<std::uint16_t, 5> BestLapNo{};
  std::array<std::uint16_t, 5> LapCount{};
  std::array<std::uint8_t, 5> SplitCount{};  // highest split number seen, 0..8
  // BestTime[d][k]: k = 0 best last split, 1..8 best split k, 9 best lap.
  std::array<std::array<std::uint16_t, 10>, 5> BestTime{};
  // TyreTemp[d][t], t = 1..4: front left, front right, rear left, rear right.
  std::array<std::array<double, 5>, 5> TyreTemp{};
  std::array<std::uint8_t, 5> DriverOrder{};  // Celvo: driver number shown at position d
};

// One lap or split result.
struct TimeRec {
  std::uint8_t SessionFlag = 0;
  std::uint8_t Kind = 0;
  std::uint8_t Driver = 0;
  std::uint8_t LapNo = 0;  // equals the lap index when a result is present
  std::uint16_t Time = 0;  // hundredths of a second
  std::uint16_t Speed = 0;  // lap records: average speed * 100
};

// LapTable[driver 1..4][session 1..20][lap 1..255], stored 0-based.
class LapTable {
 public:
  TimeRec& at(int driver, int session, int lap) { return recs_[index(driver, session, lap)]; }
  const TimeRec& at(int driver, int session, int lap) const { return recs_[index(driver, session, lap)]; }
  void reset() { recs_.reset(); }

 private:
  static std::size_t index(int driver, int session, int lap) {
    return (std::size_t(driver - 1) * kMaxSlots + std::size_t(session - 1)) * kMaxLaps + std::size_t(lap - 1);
  }
  ZeroedRecords<TimeRec, std::size_t(kMaxDrivers) * kMaxSlots * kMaxLaps> recs_;
};

// SplitTable[driver 1..4][session 1..20][lap 1..255][kind 0..8], stored 0-based.
class SplitTable {
 public:
  TimeRec& at(int driver, int session, int lap, int kind) { return recs_[index(driver, session, lap, kind)]; }
  const TimeRec& at(int driver, int session, int lap, int kind) const {
    return recs_[index(driver, session, lap, kind)];
  }
  void reset() { recs_.reset(); }

 private:
  static std::size_t index(int driver, int session, int lap, int kind) {
    return ((std::size_t(driver - 1) * kMaxSlots + std::size_t(session - 1)) * kMaxLaps + std::size_t(lap - 1)) *
               kKinds +
           std::size_t(kind);
  }
  ZeroedRecords<TimeRec, std::size_t(kMaxDrivers) * kMaxSlots * kMaxLaps * kKinds> recs_;
};

// The twelve items of the device-information group, in the window's order.
enum class InfoItem : int {
  Model, Version, Serial, ManufactureDate, Owner, Language,
  Speed, Temperature, Clock, Beep, Multistart, Led, Count
};
constexpr int kInfoItems = static_cast<int>(InfoItem::Count);

// A caption: one of the program's own texts (session/texts.h, English)
// followed by a value read from the image, which is never translated. The
// windows show it in the chosen language and label it anew when the
// language changes.
struct Caption {
  std::string_view label;
  Text value;

  // The caption in the translator's language; English without one.
  std::string text(const Translator& translator = {}) const;
  std::string str() const { return text(); }
};

// A caption is empty (nullopt) until a decoding of a model that has it sets it.
struct InfoCaptions {
  std::array<std::optional<Caption>, kInfoItems> items{};
  const std::optional<Caption>& operator[](InfoItem i) const { return items[static_cast<int>(i)]; }
  std::optional<Caption>& operator[](InfoItem i) { return items[static_cast<int>(i)]; }
};

// A two-column grid of 25 rows; row 0 holds the headers.
using NameGrid = std::array<std::array<Text, 2>, kGridRows>;

// One entry of the session list; entry s stands for slot s.
struct SessionItem {
  bool visible = false;
  std::optional<Caption> caption;  // nullopt until a decoding first sets it
};

// The decoded state. It persists from one decoding to the next: each decoding
// overwrites what its model's branch fills and leaves the rest as it was, the
// way the windows keep showing what a new image does not replace.
struct DecodedImage {
  InfoCaptions captions;
  NameGrid driverGrid{};
  NameGrid trackGrid{};
  std::array<Text, 25> DriverNames{};  // 1..24
  std::array<std::uint16_t, 25> DriverOdometers{};
  std::array<Text, 25> TrackNames{};
  std::array<std::uint16_t, 25> TrackLengths{};
  std::uint8_t SettingsFlags = 0;
  std::uint8_t LanguageIndex = 0;

  std::array<SESSIONREC, kMaxSlots + 1> Sessions{};  // 1..20
  std::array<SessionItem, kMaxSlots + 1> sessionItems{};  // 1..20
  std::uint8_t SessionCount = 0;
  // Slots that hold a recorded session: the Orvane's slots whose block says
  // so, and slot 1 of a Celvo image. Sessions are addressed by slot.
  std::array<bool, kMaxSlots + 1> slotRecorded{};
  std::uint8_t highestRecordedSlot = 0;  // the session selector's upper end
  // The model whose image filled the sessions. The document's model may
  // change with an attached timer while these sessions are still shown.
  DeviceModel sessionsModel = DeviceModel::None;

  LapTable laps;
  SplitTable splits;

  // Back to the state before any decoding, in place (the tables are large).
  void clear();
};

// The slots that hold a recorded session, in order.
std::vector<int> RecordedSlots(const DecodedImage& decoded);

}  // namespace pitdesk
