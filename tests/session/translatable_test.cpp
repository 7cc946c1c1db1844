// The core's texts through a translator: what reaches it, what comes back,
// and a translated format that would read the wrong arguments.
#include <gtest/gtest.h>

#include <map>

#include "session/builder/image_builder.h"
#include "session/document.h"
#include "session/split_times.h"
#include "session/summary.h"
#include "session/texts.h"

namespace pitdesk {
namespace {

// A translator from a table; texts it lacks stay as they are, as with Qt's.
Translator FromTable(std::map<std::pair<std::string, std::string>, std::string> table) {
  return [table](const char* context, const char* english) {
    const auto it = table.find({context, english});
    return it == table.end() ? std::string(english) : it->second;
  };
}

TEST(Translatable, AFormatIsTranslatedOnlyWhenItReadsTheSameArguments) {
  struct Case {
    const char* translated;
    const char* expected;
  };
  const char* english = "%d drivers on <b>%s</b>, %2.2d m";
  const Case cases[] = {
      {"%d kørere på <b>%s</b>, %2.2d m", "%d kørere på <b>%s</b>, %2.2d m"},
      {"%d kørere på <b>%s</b>, %3d m (100%%)", "%d kørere på <b>%s</b>, %3d m (100%%)"},  // width may differ
      {"%s: %d kørere, %2.2d m", english},                                                // order differs
      {"%d kørere på <b>%s</b>", english},                                                // one missing
      {"%d kørere på <b>%d</b>, %2.2d m", english},                                       // kind differs
  };
  for (const Case& c : cases)
    EXPECT_EQ(TranslateFormat(FromTable({{{"Summary", english}, c.translated}}), "Summary", english), c.expected)
        << c.translated;
  EXPECT_EQ(TranslateFormat({}, "Summary", english), english);
}

TEST(Translatable, CaptionsHeadersAndSummaryFollowTheTranslator) {
  SessionPlan s{.slot = 1, .driverCount = 1, .trackName = "MONZA", .drivers = {{.name = "Anna", .lapCount = 1}}};
  TimerDocument doc;
  doc.loadBytes(ImageBuilder(DeviceModel::Orvane).device({.owner = "Søren"}).session(s).bytes());
  const Translator danish = FromTable({{{"Captions", "Owner:  "}, "Ejer:  "},
                                       {{"SplitTimes", "Lap No."}, "Omgang"},
                                       {{"SplitTimes", "Front Left"}, "Venstre for"},
                                       {{"Summary", texts::kSummaryTitle}, "<B><U>Session %d</B></U><br>"}});

  const auto& owner = doc.decoded().captions[InfoItem::Owner];
  ASSERT_TRUE(owner.has_value());
  EXPECT_EQ(owner->text(danish), "Ejer:  Søren");  // the value from the image stays
  EXPECT_EQ(owner->str(), "Owner:  Søren");
  const auto view = ShowSplitTimes(doc.decoded(), DeviceModel::Orvane, 1, 1, 5, danish);
  EXPECT_EQ(view->rows[0][0].text, "Omgang");
  EXPECT_EQ(view->tyreRows[0][1], "Venstre for");
  EXPECT_EQ(EmptySplitTimesView(danish).tyreRows[0][1], "Venstre for");
  EXPECT_EQ(SessionSummary(doc.decoded(), 1, danish).value_or("").rfind("<B><U>Session 1</B></U><br>Session recorded", 0),
            0u);
}

}  // namespace
}  // namespace pitdesk
