/*
 * Checks game values, background paths, loading tips and the icon preload list against small
 * tables built for each test. The fixture adds the rows, then reads them into wrappers that the
 * tests reach through Proto. Counts of lookups, rows found and whole-table reads show whether an
 * answer came from memory or from the table. Tips are drawn at random, so their test gathers many
 * draws instead of expecting one.
 */
#include "config/tables/game_values.h"

#include <set>

#include "config/config_test_support.h"
#include "engine/random.h"

namespace {

class GameValuesTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::game_config, R"(
      row { Name: "GameEntryMenuLevel" Value: 30 }
      row { Name: "Negative" Value: -5 })");
    // MaxLevel 0 lifts both bounds: the first tip has MinLevel 10 and still turns up at level 1.
    AddRows(ConfigFile::loadingtips_config, R"(
      row { TipsID: 1 Type: 1 MinLevel: 10 MaxLevel: 0 Content: "any level tip" }
      row { TipsID: 2 Type: 2 MinLevel: 1 MaxLevel: 0 Content: "motto" Sign: "sage" }
      row { TipsID: 3 Type: 1 MinLevel: 10 MaxLevel: 20 Content: "mid tip" }
      row { TipsID: 4 Type: 3 MinLevel: 30 MaxLevel: 40 Content: "both kinds" })");
    AddRows(ConfigFile::background_tex_config, R"(row { BackgroundID: 7 TexturePath: "textures/backgrounds/hall" })");
    AddRows(ConfigFile::icon_preload_config, R"(row { IconRes: "icon_a" } row { IconRes: "icon_b" })");
    Read({WRAPPER_ENTRY(GameConfig), WRAPPER_ENTRY(BackgroundTexConfig), WRAPPER_ENTRY(LoadingTipConfig)});
  }
  // Every tip getTip can return for the query, found by drawing often.
  std::set<std::string> Candidates(LoadingTipType type, int level) {
    // The set drops repeats. At most three tips of this table match one query, so with even odds
    // 200 draws are all but certain to show each of them. Null answers are skipped, so a query
    // without a match gives an empty set.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
      const LoadingTipData* tip = Proto<LoadingTipConfig>().getTip(type, level);
      if (tip) seen.insert(tip->content);
    }
    return seen;
  }
};

TEST_F(GameValuesTest, GameValuesAreDecimalTextReadOnce) {
  GameConfig& values = Proto<GameConfig>();
  EXPECT_EQ(values.getGameValue("GameEntryMenuLevel"), "30");
  EXPECT_EQ(values.getGameValue("Negative"), "-5");
  EXPECT_EQ(values.getGameValue("Negative"), "-5");
  // Three calls but two different names: the second ask for "Negative" is answered from memory.
  EXPECT_EQ(reads(ConfigFile::game_config), 2);
  EXPECT_EQ(lookups(ConfigFile::game_config), 2);
}

TEST_F(GameValuesTest, MissingValuesAndBackgroundsAreEmptyAndReadAgain) {
  EXPECT_EQ(Proto<GameConfig>().getGameValue("Nothing"), "");
  EXPECT_EQ(Proto<GameConfig>().getGameValue("Nothing"), "");
  // An empty answer is not kept, so both calls go to the table.
  EXPECT_EQ(lookups(ConfigFile::game_config), 2);
  EXPECT_EQ(Proto<BackgroundTexConfig>().GetTexPath(8), "");
  EXPECT_EQ(Proto<BackgroundTexConfig>().GetTexPath(8), "");
  EXPECT_EQ(lookups(ConfigFile::background_tex_config), 2);
}

TEST_F(GameValuesTest, BackgroundPathIsUsedUnchangedAndCached) {
  EXPECT_EQ(Proto<BackgroundTexConfig>().GetTexPath(7), "textures/backgrounds/hall");
  EXPECT_EQ(Proto<BackgroundTexConfig>().GetTexPath(7), "textures/backgrounds/hall");
  EXPECT_EQ(reads(ConfigFile::background_tex_config), 1);
}

TEST_F(GameValuesTest, TipsAreReadWholeAtStartInIndexOrder) {
  const auto& tips = Proto<LoadingTipConfig>().tips();
  ASSERT_EQ(tips.size(), 4u);
  EXPECT_EQ(tips[1].content, "motto");
  EXPECT_EQ(tips[1].sign, "sage");
  // Type 3 is 1 | 2, so this tip answers to either kind.
  EXPECT_EQ(tips[3].tipType, LoadingTipType::Tips | LoadingTipType::Motto);
  EXPECT_EQ(wholeReads(ConfigFile::loadingtips_config), 1);
}

TEST_F(GameValuesTest, TipCandidatesByKindAndLevel) {
  struct Case {
    const char* name;
    LoadingTipType type;
    int level;
    std::set<std::string> expected;
  };
  // Both ends of a range belong to it: the 10 to 20 tip is in at 10 and 20, out at 9 and 21. A
  // query for both kinds takes tips that have either one.
  const Case cases[] = {
      {"tips at level 1", LoadingTipType::Tips, 1, {"any level tip"}},
      {"tips at level 9", LoadingTipType::Tips, 9, {"any level tip"}},
      {"tips at level 10", LoadingTipType::Tips, 10, {"any level tip", "mid tip"}},
      {"tips at level 20", LoadingTipType::Tips, 20, {"any level tip", "mid tip"}},
      {"tips at level 21", LoadingTipType::Tips, 21, {"any level tip"}},
      {"mottos at level 35", LoadingTipType::Motto, 35, {"motto", "both kinds"}},
      {"both kinds at 35", LoadingTipType::Tips | LoadingTipType::Motto, 35, {"any level tip", "motto", "both kinds"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Candidates(c.type, c.level), c.expected) << c.name;
}

TEST_F(GameValuesTest, NoMatchingTipDrawsNoRandomNumber) {
  // The state is taken before the second wrapper is built, so building it may not draw either.
  // Kind 4 shares no bit with the types 1, 2 and 3 in the table.
  auto before = engine::Random::state();
  // A second wrapper reads the same table (whole reads keep it indexed) and matches the same.
  LoadingTipConfig second;
  EXPECT_EQ(second.getTip(static_cast<LoadingTipType>(4), 1), nullptr);
  EXPECT_EQ(engine::Random::state(), before);
  EXPECT_EQ(Proto<LoadingTipConfig>().getTip(static_cast<LoadingTipType>(4), 1), nullptr);
  EXPECT_EQ(engine::Random::state(), before);
}

TEST_F(GameValuesTest, IconPreloadListCanBeReadAgain) {
  auto icons = ReadIconPreloadList();
  ASSERT_TRUE(icons);
  EXPECT_EQ(*icons, (std::vector<std::string>{"icon_a", "icon_b"}));
  auto again = ReadIconPreloadList();
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *icons);
  EXPECT_EQ(warningsLogged(""), 0);
}

}  // namespace
