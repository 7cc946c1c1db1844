/*
 * Checks SecondsText, which shows hundredths of a second as seconds with a fixed count of
 * decimals, rounding half away from zero: 6000.5 becomes 60.01, and -0.2 rounds to 0.00 with no
 * minus sign.
 */
#include <gtest/gtest.h>

#include "analysis/seconds_text.h"

namespace pitdesk::analysis {
namespace {

TEST(SecondsText, FixedDecimalsRoundedHalfAwayFromZero) {
  struct Case {
    double hundredths;
    int decimals;
    const char* text;
  };
  for (const Case& c : {Case{8345, 2, "83.45"}, Case{0, 2, "0.00"}, Case{7, 2, "0.07"}, Case{65535, 2, "655.35"},
                        Case{6000.5, 2, "60.01"}, Case{125.8306, 3, "1.258"}, Case{70.7107, 3, "0.707"},
                        Case{-100, 2, "-1.00"}, Case{-0.2, 2, "0.00"}, Case{6543, 0, "65"}})
    EXPECT_EQ(SecondsText(c.hundredths, c.decimals), c.text) << c.hundredths;
}

}  // namespace
}  // namespace pitdesk::analysis
