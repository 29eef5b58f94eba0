/*
 * Checks layout, colour, hexadecimal and currency helpers with small tables of inputs and expected
 * results. The layout, colour and hexadecimal tests need no setup. The currency tests use a
 * fixture that loads one item row and a two-line text table, because icons and names are looked up
 * there.
 */
#include "config/tables/game_consts.h"

#include "config/tables/item.h"
#include "config/config_test_support.h"
#include "core/language_util.h"

namespace {

using engine::Vector3;

TEST(PositionCalcTest, CentredRows) {
  struct Case {
    float center;
    int num;
    float interval;
    std::vector<float> expected;
  };
  // An even count has no value on the centre itself, a single one sits exactly on it, and zero or
  // negative counts give an empty list.
  const Case cases[] = {
      {0, 3, 10, {-10, 0, 10}}, {0, 4, 10, {-15, -5, 5, 15}}, {5, 1, 10, {5}}, {0, 0, 10, {}}, {0, -2, 10, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PositionCalc::calcPositions(c.center, c.num, c.interval), c.expected) << c.num;
}

TEST(PositionCalcTest, GridPositions) {
  auto grid = PositionCalc::calcMutiLinePos(3, 4, {100, 50});
  // The fourth item starts row two at the left edge, x = -100, since a row is centred as if it
  // were full.
  std::vector<Vector3> expected = {{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}, {-100, -50, 0}};
  ASSERT_EQ(grid.size(), expected.size());
  for (size_t i = 0; i < grid.size(); ++i) EXPECT_EQ(grid[i], expected[i]) << i;
  // Appending one item to a grid of three must land where the fourth item of the full grid does.
  auto appended = PositionCalc::calcMutiLinePosByIndex(3, 3, 1, {100, 50});
  ASSERT_EQ(appended.size(), 1u);
  EXPECT_EQ(appended[0], Vector3(-100, -50, 0));
  EXPECT_TRUE(PositionCalc::calcMutiLinePos(0, 4, {100, 50}).empty());
}

TEST(GetCardColorTest, ByTypeAndByIndex) {
  // 0 is no enumerator, so the lookup by type gives grey, while the lookup by index below turns
  // the same 0 into the `write` colour.
  EXPECT_EQ(GetCardColor::GetCardColorByType(static_cast<GetCardColor::ColorType>(0)), engine::Color::grey());
  EXPECT_EQ(GetCardColor::GetCardColorByIndex(0), GetCardColor::_ColorWrite);
  EXPECT_EQ(GetCardColor::GetCardColorByIndex(7), GetCardColor::_ColorWrite);
  EXPECT_EQ(GetCardColor::GetCardColorByIndex(3), engine::Color::FromBytes(0, 96, 255));
  EXPECT_EQ(GetCardColor::GetCardColorByType(GetCardColor::ColorType::orange), engine::Color::FromBytes(198, 79, 0));
  EXPECT_EQ(GetCardColor::GetCardColorByIndex(1), engine::Color::FromBytes(233, 208, 191));
}

TEST(BinaryConventerTest, HexTexts) {
  using Bytes = std::optional<std::vector<uint8_t>>;
  struct Case {
    const char* hex;
    Bytes expected;
  };
  // Covers mixed case, an odd length and a bad digit in either place. Empty text is valid and
  // gives an empty list, which differs from no result.
  const Case cases[] = {
      {"0aFF", std::vector<uint8_t>{10, 255}}, {"abc", std::nullopt}, {"zz", std::nullopt},
      {"", std::vector<uint8_t>{}},             {"1g", std::nullopt},  {"7f00", std::vector<uint8_t>{127, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(BinaryConventer::getBytesFromHex(c.hex), c.expected) << c.hex;
}

TEST(GameConstsTest, NameLimits) {
  EXPECT_EQ(GameConsts::invalid_name_chars.size(), 7u);
  EXPECT_EQ(GameConsts::invalid_name_chars[2], "\\");
  // Compares the two UTF-8 bytes C3 97 with the character U+00D7 they encode.
  EXPECT_EQ(GameConsts::multi_sign, "\u00D7");
  EXPECT_EQ(GameConsts::sweep_card_id, 20805);
}

class ConsumeIconTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::item_config, R"(row { ItemId: 2 ItemName: "Silver" ItemResSmall: "silver_s" })");
    Read({WRAPPER_ENTRY(ItemConfig)});
    // The text table is a shared instance, so it is emptied before loading and again in TearDown;
    // otherwise texts would carry over between tests.
    LanguageUtil::clearInstance();
    LanguageUtil::Instance().Init("Common_Value_Gold=Gold\nCommon_Value_Silver=Silver\n");
  }
  void TearDown() override { LanguageUtil::clearInstance(); }
};

TEST_F(ConsumeIconTest, IconsComeFromTheItemTable) {
  // The currency's number is used directly as an item id: silver is 2, the one item row loaded.
  EXPECT_EQ(ConsumeIcon::getIconName(module_props::NUMERICAL_SILVER), "silver_s");
  EXPECT_EQ(ConsumeIcon::getIconNameByItem(2), "silver_s");
  // No item row has id 3, so the icon name is empty.
  EXPECT_EQ(ConsumeIcon::getIconName(3), "");
}

TEST_F(ConsumeIconTest, CurrencyNames) {
  EXPECT_EQ(ConsumeIcon::getConsumeName(module_props::NUMERICAL_GOLD), "Gold");
  EXPECT_EQ(ConsumeIcon::getConsumeName(module_props::NUMERICAL_BIND_GOLD), "Gold");
  EXPECT_EQ(ConsumeIcon::getConsumeName(2), "Silver");
  // Must come right before the query, so that the empty log below speaks for this call alone.
  log_.Clear();
  EXPECT_EQ(ConsumeIcon::getConsumeName(module_props::NUMERICAL_EXP), "");
  EXPECT_TRUE(log_.entries().empty());  // no lookup at all
  struct Case {
    module_props::ENumericalValueType type;
    const char* key;
  };
  // Checks keys rather than texts, as the fixture's text table holds only gold and silver. The
  // last two types have no key.
  const Case cases[] = {
      {module_props::NUMERICAL_ENERGY, "Common_Value_Tili"},
      {module_props::NUMERICAL_HERO_SOUL_X, "Common_Value_SoulX"},
      {module_props::NUMERICAL_GOLD_VOLUME, "Common_Value_GoldVol"},
      {module_props::NUMERICAL_HONOUR, "Common_Value_Honour"},
      {module_props::NUMERICAL_GUILD_CONTRIBUTION, "Common_Value_Contribution"},
      {module_props::NUMERICAL_XINJI_EXP, "Common_Value_XinJi"},
      {module_props::NUMERICAL_WEIWANG, "Common_Value_Prestige"},
      {module_props::NUMERICAL_ENDURANCE, ""},
      {module_props::NUMERICAL_VIPEXP, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ConsumeIcon::consumeNameKey(c.type), c.key) << c.type;
}

}  // namespace
