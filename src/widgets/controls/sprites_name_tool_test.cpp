/*
 * Checks the digit names for zero, for a prefix, for the largest and the lowest int and for a
 * caller's own pattern, with the negative numbers kept apart because they also log an error.
 */
#include "widgets/controls/sprites_name_tool.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/debug.h"

namespace {

using Names = std::vector<std::string>;

TEST(SpritesNameToolTest, DigitsMostSignificantFirst) {
  struct Row {
    int value;
    std::string prefix;
    Names want;
  };
  // Zero drops the prefix even when one is given, while 7 keeps it in front of its digit.
  const Row rows[] = {
      {305, "V", {"V", "txt_vip_3", "txt_vip_0", "txt_vip_5"}},
      {0, "", {"txt_vip_0"}},
      {0, "vip", {"txt_vip_0"}},
      {7, "vip", {"vip", "txt_vip_7"}},
      {10, "", {"txt_vip_1", "txt_vip_0"}},
      // From 2^24 on a single-precision tenth gives wrong digits; these stay exact.
      {16777217, "", {"txt_vip_1", "txt_vip_6", "txt_vip_7", "txt_vip_7", "txt_vip_7", "txt_vip_2", "txt_vip_1",
                      "txt_vip_7"}},
      {2147483647, "", {"txt_vip_2", "txt_vip_1", "txt_vip_4", "txt_vip_7", "txt_vip_4", "txt_vip_8", "txt_vip_3",
                        "txt_vip_6", "txt_vip_4", "txt_vip_7"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(SpritesNameTool::GetNumStrings(row.value, row.prefix), row.want);
  }
  EXPECT_EQ(SpritesNameTool::GetNumStrings(42, "", "num_{0}"), (Names{"num_4", "num_2"}));
}

TEST(SpritesNameToolTest, NegativeValuesAreLoggedAndTakenAbsolute) {
  engine::LogCapture log;
  EXPECT_EQ(SpritesNameTool::GetNumStrings(-12), (Names{"txt_vip_1", "txt_vip_2"}));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Holy shit! Require positive value."));
  // The absolute value, 2147483648, is one more than an int can hold; its ten digits begin with 2
  // and end with 8.
  const Names lowest = SpritesNameTool::GetNumStrings(INT_MIN);
  ASSERT_EQ(lowest.size(), 10u);
  EXPECT_EQ(lowest.front(), "txt_vip_2");
  EXPECT_EQ(lowest.back(), "txt_vip_8");
}

}  // namespace
