/*
 * Checks lengths, cuts and round trips on texts that mix one-unit characters with a clef taking a
 * surrogate pair, plus malformed input.
 */
#include "utf16/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace utf16 {
namespace {

// "𝄞" (U+1D11E) takes two UTF-16 units; "中" one; "é" one.
const std::string kClef = "\xF0\x9D\x84\x9E";

TEST(Utf16Test, LengthsInCodeUnits) {
  struct Case {
    const char* name;
    std::string text;
    int units;
  } cases[] = {
      {"empty", "", 0},
      {"ascii", "abc", 3},
      {"cjk", "中文", 2},
      {"accent", "é", 1},
      {"astral", kClef, 2},
      {"mixed", "a" + kClef + "中", 4},
      {"malformed byte", "a\xFF" "b", 3},
      {"truncated sequence", "\xE4\xB8", 2},
  };
  // In the truncated case the lead byte and the stray continuation byte each count as one unit,
  // hence 2.
  for (const auto& c : cases) EXPECT_EQ(Length(c.text), c.units) << c.name;
}

TEST(Utf16Test, SubstringNeverSplitsASurrogatePair) {
  // With the clef on units 1 and 2, a range can end or start in the middle of the pair.
  const std::string text = "a" + kClef + "b中";  // units: a=0, clef=1..2, b=3, 中=4
  struct Case {
    const char* name;
    int start, length;
    std::string expected;
  } cases[] = {
      {"whole", 0, 5, text},
      {"first unit", 0, 1, "a"},
      {"end inside pair drops it", 0, 2, "a"},
      {"pair whole", 1, 2, kClef},
      {"start inside pair skips it", 2, 2, "b"},
      {"past the end clamps", 3, 100, "b中"},
      {"negative start clamps", -2, 3, "a"},
      {"zero length", 1, 0, ""},
      {"start past end", 9, 2, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Substring(text, c.start, c.length), c.expected) << c.name;
  EXPECT_EQ(Substring(text, 3), "b中");
  EXPECT_EQ(Truncate("中文字", 2), "中文");
}

TEST(Utf16Test, RoundTripThroughUtf16) {
  const std::string text = "a" + kClef + "中é";
  std::u16string wide = Widen(text);
  EXPECT_EQ(wide.size(), 5u);
  // 0x1D11E - 0x10000 = 0xD11E, whose upper bits are 0x34 and low ten bits 0x11E.
  EXPECT_EQ(wide[1], 0xD834);
  EXPECT_EQ(wide[2], 0xDD1E);
  EXPECT_EQ(Narrow(wide), text);
  EXPECT_EQ(Narrow(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace utf16
