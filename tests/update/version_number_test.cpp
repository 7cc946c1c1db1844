#include "update/version_number.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pitdesk::update {
namespace {

TEST(VersionNumber, ComparesPartByPartAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"1.0.10.0", "1.0.9.0", 1},  {"1.0.9.0", "1.0.10.0", -1}, {"1.2.0.0", "1.2.0.0", 0},
      {"1.2", "1.2.0.0", 0},       {"2.0.0.0", "1.99.99.99", 1}, {"1.0.0.1", "1.0.0.0", 1},
      {"0.0.0.0", "0.0.0.1", -1},  {"10.0", "9.9", 1},
  };
  // Expected is the sign of the comparison: 1 when a is newer, -1 when older, 0 when equal.
  for (const Case& c : cases)
    EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(VersionNumber, RefusesWhatIsNotAVersion) {
  for (const char* text : {"", "1.", ".1", "1..2", "1.2.3.4.5", "1.a", "-1.0", "1.0 ", "+1", "1234567890"}) {
    // ParseVersion signals refusal through a false result; CompareVersions throws invalid_argument
    // for the same text.
    EXPECT_FALSE(ParseVersion(text)) << '"' << text << '"';
    EXPECT_THROW(CompareVersions(text, "1.0"), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace pitdesk::update
