/*
 * Checks the HTML summary text built for one recorded session. Each test builds a timer image with
 * ImageBuilder, loads it into a TimerDocument and passes the decoded result and a slot number to
 * SessionSummary or RecordedSessionSummary. The cases cover the full text for an Orvane image, how
 * an early day number, a one-digit hour and an out-of-range temperature are shown, escaping of the
 * track name, the shorter Celvo text, and that a slot with no session gives no value.
 */
#include <gtest/gtest.h>

#include "session/builder/image_builder.h"
#include "session/document.h"
#include "session/summary.h"

namespace pitdesk {
namespace {

// Builds an Orvane image with just this session added and loads its bytes. The document is
// returned by value, so each test decodes its own image.
TimerDocument WithSession(SessionPlan s) {
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).session(s).bytes());
  return doc;
}

TEST(Summary, AllFactsOfTheSession) {
  // Worked numbers: timeOfDay 67845 s is 18 h (64800) plus 50 min (3000) plus 45 s, shown as
  // 18:50:45; temperatures are in tenths, so 315 reads 31.5°C and 220 reads 22.0°C.
  SessionPlan s{.slot = 2, .driverCount = 3, .trackName = "MONZA", .trackLength = 1250, .envTemp = 220,
                .trackTemp = 315, .timeOfDay = 67845, .dayNumber = DayNumberOf(2006, 3, 14)};
  // value_or("none") turns a missing summary into a readable mismatch instead of an exception from
  // value().
  EXPECT_EQ(SessionSummary(WithSession(s).decoded(), 2).value_or("none"),
            "<B><U>Session 2 Information</B></U><br>"
            "Session recorded on <b>14-3-2006</b> at <b>18:50:45</b>.<br>"
            "3 drivers driving on track <b>MONZA</b> measuring <b>1250 m</b>.<br>"
            "Asphalt temperature was <b>31.5°C</b> and the environment temperature <b>22.0°C</b>.");
}

TEST(Summary, PaddingEarlyDatesAndMissingReadings) {
  // 32707 s is 9 h (32400) plus 5 min (300) plus 7 s, shown as 9:05:07: the hour is not padded,
  // minutes and seconds are. Day number 354 shows as the all-zero date "0-0-00", and a track
  // temperature of 10000 shows as 0.0°C.
  SessionPlan s{.slot = 1, .trackTemp = 10000, .timeOfDay = 32707, .dayNumber = 354};
  const std::string text = SessionSummary(WithSession(s).decoded(), 1).value_or("");
  // Streaming the text makes a failure print the whole summary.
  EXPECT_NE(text.find("<b>0-0-00</b> at <b>9:05:07</b>"), std::string::npos) << text;
  EXPECT_NE(text.find("<b>0.0°C</b> and"), std::string::npos) << text;
}

TEST(Summary, TrackNameCannotAddMarkup) {
  // The name holds every character HTML treats as markup (<, >, & and "), so each must come out as
  // an entity inside the bold tags.
  SessionPlan s{.slot = 1, .trackName = "<img src=x>&\"B\""};
  const std::string text = SessionSummary(WithSession(s).decoded(), 1).value_or("");
  EXPECT_NE(text.find("<b>&lt;img src=x&gt;&amp;&quot;B&quot;</b>"), std::string::npos) << text;
}

// The report's summary: an Orvane's tells everything; a Celvo's only the
// session and its drivers, as it records no date, time, track or
// temperatures (zeros in its image would read as facts).
TEST(Summary, RecordedFactsOnly) {
  SessionPlan s{.slot = 2, .driverCount = 3, .trackName = "MONZA", .trackLength = 1250, .envTemp = 220,
                .trackTemp = 315, .timeOfDay = 67845, .dayNumber = DayNumberOf(2006, 3, 14)};
  const TimerDocument orvane = WithSession(s);
  // For an Orvane, which records every fact, both functions give the same text.
  EXPECT_EQ(RecordedSessionSummary(orvane.decoded(), 2), SessionSummary(orvane.decoded(), 2));

  TimerDocument celvo;
  // A Celvo session with two drivers; only their count, 2, appears in the summary.
  celvo.loadBytes(ImageBuilder(DeviceModel::Celvo)
                      .session({.slot = 1,
                                .drivers = {{.name = "1", .lapCount = 1}, {.name = "2", .lapCount = 2}},
                                .entries = {{1, 9, 1, 6000, 0}, {2, 9, 1, 6100, 0}, {2, 9, 2, 6050, 0}}})
                      .bytes());
  EXPECT_EQ(RecordedSessionSummary(celvo.decoded(), 1).value_or("none"),
            "<B><U>Session 1 Information</B></U><br>Drivers in the session: <b>2</b>.<br>");
  // Slot 2 holds no session in this image, so the result is empty.
  EXPECT_FALSE(RecordedSessionSummary(celvo.decoded(), 2).has_value());
}

TEST(Summary, OnlyRecordedSlots) {
  SessionPlan s{.slot = 3};
  const TimerDocument doc = WithSession(s);
  EXPECT_TRUE(SessionSummary(doc.decoded(), 3).has_value());  // matched by slot
  // The slots below 3 and slot 21 are all empty, so only an exact slot match gives a summary.
  for (int slot : {0, 1, 2, 21}) EXPECT_FALSE(SessionSummary(doc.decoded(), slot).has_value()) << slot;
}

}  // namespace
}  // namespace pitdesk
