/*
 * Checks the numerals as text and as raw table indexes, with cases chosen around skipped digits, a
 * leading ten and the 万 and 亿 boundaries.
 */
#include "core/number_transfer.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberTransferTest, ReadingForms) {
  struct Case {
    uint32_t num;
    const char* expected;
  } cases[] = {
      {0, "零"},
      {7, "七"},
      {10, "十"},
      {15, "十五"},
      {20, "二十"},
      {110, "一百一十"},
      {105, "一百零五"},
      {1005, "一千零五"},
      {1010, "一千零一十"},
      {1050, "一千零五十"},
      {10000, "一万"},
      {10005, "一万零五"},
      {12345, "一万二千三百四十五"},
      {100000, "十万"},
      {150000, "十五万"},
      {10050000, "一千零五万"},
      {100000000, "一亿"},
      {100000005, "一亿零五"},
      {110000000, "一亿一千万"},
      {120000000, "一亿二千万"},
      {4294967295u, "四十二亿九千四百九十六万七千二百九十五"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed number tells which row
  // failed.
  for (const auto& c : cases) EXPECT_EQ(NumberTransfer::TransferToStr(c.num), c.expected) << c.num;
}

TEST(NumberTransferTest, PositionsInTheCharacterTable) {
  EXPECT_EQ(NumberTransfer::TransferToInt(1005), (std::vector<int>{1, 12, 0, 5}));
  EXPECT_EQ(NumberTransfer::TransferToInt(0), (std::vector<int>{0}));
  // Fifteen entries make 14, the index of 亿, the last valid one.
  EXPECT_EQ(NumberTransfer::CharTable().size(), 15u);
}

}  // namespace
