/*
 * Checks the shared colour, card, sprite and count helpers against literal expected values, with
 * inputs outside the range as well as inside it. The lookups need no setup, while the compact
 * counts read their unit from the LanguageUtil singleton, which that test fills first and clears
 * when done.
 */
#include "widgets/colors/const_define.h"

#include <gtest/gtest.h>

#include "core/language_util.h"

namespace {

TEST(ConstDefineTest, QualityColoursCodesAndCards) {
  EXPECT_EQ(ConstDefine::GetColor(0), engine::Color::white());
  EXPECT_EQ(ConstDefine::GetColor(1), engine::Color::white());
  EXPECT_EQ(ConstDefine::GetColor(7), engine::Color::white());
  EXPECT_EQ(ConstDefine::GetColor(3), ConstDefine::_COLOR_BLUE);
  EXPECT_EQ(ConstDefine::_COLOR_CD, ConstDefine::_COLOR_GREEN);
  EXPECT_FLOAT_EQ(ConstDefine::_COLOR_GREY.g, 121.0f / 255.0f);

  const char* codes[] = {"[646464]", "[646464]", "[00ff00]", "[00b4ff]", "[c800ff]", "[ff5000]", "[ff0000]", "[646464]"};
  for (int q = 0; q <= 7; ++q) EXPECT_EQ(ConstDefine::GetColorString(q), codes[q]) << q;
  EXPECT_EQ(ConstDefine::GetColoredString("Jade", 3), "[00b4ff]Jade[-]");

  EXPECT_EQ(ConstDefine::GetSmallCardBg(0), "textures/icons/item/frame/card_bg_gray_s.png");
  // 9 is clamped to the top quality 6 (red), whereas GetColor falls back to white for 7.
  EXPECT_EQ(ConstDefine::GetSmallCardBg(9), "textures/icons/item/frame/card_bg_red_s.png");
  EXPECT_EQ(ConstDefine::GetCardFrameSmall(4), "textures/icons/item/frame/card_frame_purple_s.png");

  // Orientations 0 and 6 both fall back to the attack sprite.
  const char* sprites[] = {"icon_gongji", "icon_fa_gongji", "icon_roudun", "icon_fa_roudun", "icon_fuzhu", "icon_fa_fuzhu", "icon_gongji"};
  for (int o = 0; o <= 6; ++o) EXPECT_EQ(ConstDefine::GetOrientationSpriteName(o), sprites[o]) << o;

  engine::Color c = ConstDefine::GetColorByRGBValue(255, 0, 51, 255);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.b, 0.2f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(ConstDefineTest, CompactCounts) {
  LanguageUtil::clearInstance();
  LanguageUtil::Instance().Init("Common_Ten_Thousand=W\n");
  // The fraction is cut, not rounded: 123456 loses its last two digits, leaving 1234, so 12.34 and
  // not 12.35. 120099 leaves 1200 and trailing zeros go, so 12.
  struct Row {
    int64_t num;
    const char* expected;
  } rows[] = {
      {0, "0"}, {-20000, "-20000"}, {9999, "9999"}, {10000, "1W"}, {123456, "12.34W"}, {125000, "12.5W"},
      {120099, "12W"}, {10100, "1.01W"}, {99999999, "9999.99W"},
  };
  for (const Row& row : rows) EXPECT_EQ(ConstDefine::GetNumString(row.num), row.expected) << row.num;
  LanguageUtil::clearInstance();
}

}  // namespace
