#include "upload/value_order.h"

#include <gtest/gtest.h>

namespace pitdesk::upload {
namespace {

TEST(ValueOrder, NumbersAscendThenTextsThenEmptyCells) {
  std::vector<NameRow> rows = {{"a", "10"}, {"b", ""}, {"c", "9.5"}, {"d", "x"}, {"e", " 2,5 "}, {"f", "10"},
                               {"g", "  "}, {"h", "-1"}};
  SortRowsByValue(rows);
  std::string order;
  for (const NameRow& r : rows) order += r.name;
  EXPECT_EQ(order, "hecafdbg");  // "10" twice keeps a before f; the empty ones keep b before g
}

}  // namespace
}  // namespace pitdesk::upload
