/*
 * Writes campaign rows as protobuf text, reads them back through the config wrappers and checks
 * the objects that come out. One fixture fills six tables, and the tests then cover three things:
 * how a row's fields are converted, in which order lists are returned, and how often a table is
 * read. Comparing returned pointers shows that a repeated query hands out the same object. The two
 * position parsers are static and are also called directly with texts that are in no row.
 */
#include "config/tables/stage_battle.h"

#include "config/config_test_support.h"

namespace {

// The six tables are filled anew for each test, so the read counters a test checks cover only its
// own fixture and queries.
class StageBattleTest : public WrapperTest {
 protected:
  // The rows are added before Read, so the tables are complete when the wrappers are opened.
  void SetUp() override {
    AddRows(ConfigFile::stage_info_config, R"(
      row { StageId: 1 StageType: 0 StageName: "Capital" ImageSize { x: 1024 y: 512 } ImageRect { x: 0 y: 0 z: 512 w: 256 }
            AvatarPath: "avatars/guard" AvatarRect { x: 1 y: 2 z: 3 w: 4 } CacheImage: 2 HeDengPos { x: 1 y: 2 z: 3 } }
      row { StageId: 2 StageType: 1 StageName: "no size" ImageRect { x: 5 y: 5 z: 5 w: 5 } }
      row { StageId: 3 StageType: 0 StageName: "Garden" })");
    // The item and NPC columns mix good and bad values on purpose; the expected results are in
    // BattleConversions.
    AddRows(ConfigFile::battle_info_config, R"(
      row { BattleId: 101 AreaID: 1 StageId: 1 Item3: "1001,2" Npc1: 0 Npc2: 5 Npc3: -1 Npc4: 7 Postion: "12.5,-3" ResOffset: 4 }
      row { BattleId: 102 AreaID: 1 StageId: 2 Item1: "0,2" Item2: "1001" Item3: "1001,2,5" Item4: ",1001,,2," Item5: "x,1" Item6: "7,y" }
      row { BattleId: 103 AreaID: 2 StageId: 1 Postion: "1,2,3" })");
    AddRows(ConfigFile::stage_box_config, R"(row { BoxId: 9 BoxType: 1 StageId: 1 Pos { x: 10 y: 20 z: 0 } })");
    AddRows(ConfigFile::battle_scene_config, R"(row { BattleMapID: 11 Background: "textures/backgrounds/palace" })");
    AddRows(ConfigFile::battle_bezier_config, R"(row { CurGate: 102 FromGate: 101 Distance: 40 End { x: 3 } })");
    AddRows(ConfigFile::area_config, R"(
      row { AreaID: 1 AreaType: 0 AreaName: "North" MapPosition { x: 3 y: 4 } MapIcon: "north" }
      row { AreaID: 2 AreaType: 1 AreaName: "Elite" MapPosition { x: 8 y: 9 } MapIcon: "elite" }
      row { AreaID: 3 AreaType: 0 AreaName: "South" })");
    Read({WRAPPER_ENTRY(AreaConfig), WRAPPER_ENTRY(StageConfig), WRAPPER_ENTRY(BattleConfig),
          WRAPPER_ENTRY(BattleSceneConfig), WRAPPER_ENTRY(BattleBezierConfig), WRAPPER_ENTRY(StageBoxConfig)});
  }
  // Returns a reference so that tests can chain on it. A missing id marks the test as failed but
  // yields an empty battle, so the caller goes on without dereferencing null. ASSERT_TRUE cannot
  // be used here because it needs a function returning void.
  const BattleConfigData& Battle(int id) {
    const BattleConfigData* b = Proto<BattleConfig>().getBattleConfigData(id);
    EXPECT_TRUE(b) << id;
    static BattleConfigData none;
    return b ? *b : none;
  }
};

using Drops = std::vector<std::pair<int, int>>;
// DropData declares no equality operator, so the slots are turned into pairs, which can be
// compared as a whole list.
Drops DropsOf(const BattleConfigData& b) {
  Drops out;
  for (const auto& d : b.drops) out.emplace_back(d.dropId, d.dropType);
  return out;
}

TEST_F(StageBattleTest, BattleConversions) {
  // Of battle 101's item columns only Item3 is set: "1001,2" becomes id 1001 with type 2.
  EXPECT_EQ(DropsOf(Battle(101)), (Drops{{1001, 2}}));
  // '0,2', '1001' and '1001,2,5' give nothing, ',1001,,2,' gives (1001, 2), unparsable parts nothing.
  EXPECT_EQ(DropsOf(Battle(102)), (Drops{{1001, 2}}));
  // Npc1 to Npc4 are 0, 5, -1 and 7. Values of 0 and below are dropped and the rest keep their
  // column order.
  EXPECT_EQ(Battle(101).npcHeroIds, (std::vector<int32_t>{5, 7}));
  EXPECT_FLOAT_EQ(Battle(101).imageOffset, 4.0f);
}

// This parser is more lenient than AreaConfig::GetVector2Value. Fewer than two parts give zero,
// parts after the second are ignored, and an unparsable part becomes 0 while the other one is
// kept: "a,2" gives (0, 2).
TEST_F(StageBattleTest, PositionTexts) {
  struct Case {
    const char* text;
    engine::Vector3 expected;
  };
  const Case cases[] = {
      {"", {0, 0, 0}}, {"12.5", {0, 0, 0}}, {"12.5,-3", {12.5f, -3, 0}}, {"1,2,3", {1, 2, 0}}, {"a,2", {0, 2, 0}}, {",", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    config::battle_info_config row;
    row.set_postion(c.text);
    engine::Vector3 pos = BattleConfig::transitionClass(row).pos;
    // The text only supplies x and y, so these are compared as a Vector2 and z is checked
    // separately to stay 0.
    EXPECT_EQ(engine::Vector2(pos), engine::Vector2(c.expected)) << c.text;
    EXPECT_EQ(pos.z, 0) << c.text;
  }
}

TEST_F(StageBattleTest, BattleListsInTableOrder) {
  BattleConfig& battles = Proto<BattleConfig>();
  // Checked before any list is asked for: one whole read has already happened.
  EXPECT_EQ(wholeReads(ConfigFile::battle_info_config), 1);
  // Battles 101 and 103 belong to stage 1 but to areas 1 and 2, so the stage list ignores the
  // area. The area query below needs both to match and keeps only 103.
  auto stage1 = battles.getStageBattles(1);
  ASSERT_EQ(stage1.size(), 2u);
  EXPECT_EQ(stage1[0]->battleId, 101);
  EXPECT_EQ(stage1[1]->battleId, 103);
  auto area2 = battles.getAreaStageBattles(2, 1);
  ASSERT_EQ(area2.size(), 1u);
  EXPECT_EQ(area2[0]->battleId, 103);
  EXPECT_EQ(battles.getBattleConfigData(999), nullptr);
}

TEST_F(StageBattleTest, StageConversion) {
  const StageConfigData* capital = Proto<StageConfig>().getStageConfigData(1);
  ASSERT_TRUE(capital);
  // Pixels are divided by the image size: 512 / 1024 gives the width 0.5 and 256 / 512 the height
  // 0.5. The row's y of 0 comes out as 0.5, which fits a flipped vertical axis: 1 - (0 + 256) /
  // 512.
  EXPECT_EQ(capital->imageUV, engine::Rect(0, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(capital->avatarPath, "textures/avatars/guard");
  EXPECT_EQ(capital->avatarRect, engine::Rect(1, 2, 3, 4));
  // The row holds 2, so the flag is not limited to the value 1.
  EXPECT_TRUE(capital->cacheImage);
  EXPECT_EQ(capital->heDengPos.z, 3);
  EXPECT_FALSE(capital->mapIcon);
  // No image size: no division by zero, the coordinates are 0.
  const StageConfigData* noSize = Proto<StageConfig>().getStageConfigData(2);
  ASSERT_TRUE(noSize);
  EXPECT_EQ(noSize->imageUV, engine::Rect());
  // A missing avatar path stays empty instead of becoming the bare "textures/" prefix.
  EXPECT_EQ(noSize->avatarPath, "");
  EXPECT_EQ(noSize->avatarRect, engine::Rect());
}

TEST_F(StageBattleTest, StageListsInTableOrder) {
  StageConfig& stages = Proto<StageConfig>();
  // The area id of a stage keeps its default 0, so area 0 returns all three stages and area 3
  // none.
  EXPECT_EQ(stages.getAreaStageData(0).size(), 3u);
  EXPECT_TRUE(stages.getAreaStageData(3).empty());
  // Stage 2, of type 1, lies between the two matches and is skipped; the second match is therefore
  // stage 3.
  auto normal = stages.getStagesByType(0);
  ASSERT_EQ(normal.size(), 2u);
  EXPECT_EQ(normal[1]->name, "Garden");
}

TEST_F(StageBattleTest, KeyedTablesReadOnce) {
  const config::DBStageBoxConfig* box = Proto<StageBoxConfig>().GetStageBoxConfig(9);
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->pos().y(), 20);
  EXPECT_EQ(Proto<StageBoxConfig>().GetStageBoxConfig(9), box);
  EXPECT_EQ(Proto<StageBoxConfig>().GetStageBoxConfig(8), nullptr);
  EXPECT_EQ(Proto<StageBoxConfig>().GetStageBoxConfig(8), nullptr);
  // Box 9 costs one lookup and its repeat none, while box 8 is looked up both times because a miss
  // is not remembered: 1 + 0 + 2 = 3.
  EXPECT_EQ(lookups(ConfigFile::stage_box_config), 3);

  const BattleSceneConfigData* scene = Proto<BattleSceneConfig>().getBattleSceneData(BattleMapIdType::HuangGongBattle);
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->mapType, BattleMapIdType::HuangGongBattle);
  EXPECT_EQ(scene->background, "textures/backgrounds/palace");
  EXPECT_EQ(Proto<BattleSceneConfig>().getBattleSceneData(BattleMapIdType::HuangGongBattle), scene);
  EXPECT_EQ(Proto<BattleSceneConfig>().getBattleSceneData(BattleMapIdType::ArenaBattle), nullptr);
  // The failed query for ArenaBattle does not raise this counter, unlike lookups above, which
  // includes misses.
  EXPECT_EQ(reads(ConfigFile::battle_scene_config), 1);

  // The key is CurGate, the gate of the row itself, and not FromGate: 102 finds the path that
  // starts at 101.
  const config::battle_bezier_config* path = Proto<BattleBezierConfig>().getBattleBezier(102);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->fromgate(), 101);
  EXPECT_EQ(Proto<BattleBezierConfig>().getBattleBezier(102), path);
  EXPECT_EQ(reads(ConfigFile::battle_bezier_config), 1);
}

TEST_F(StageBattleTest, AreasByKind) {
  AreaConfig& areas = Proto<AreaConfig>();
  const AreaConfigData* elite = areas.getAreaConfigData(2);
  ASSERT_TRUE(elite);
  // The row of area 2 does have an icon and the position (8, 9), but both are dropped because its
  // kind is Elite.
  EXPECT_FALSE(elite->MapIcon);
  EXPECT_EQ(elite->MapPosition, engine::Vector2());
  const AreaConfigData* north = areas.getAreaConfigData(1);
  ASSERT_TRUE(north && north->MapIcon);
  EXPECT_EQ(*north->MapIcon, "north");
  EXPECT_EQ(north->MapPosition, engine::Vector2(3, 4));
  auto normal = areas.getAreaConfigDatas(BattleType::Normal);
  ASSERT_EQ(normal.size(), 2u);
  EXPECT_EQ(normal[1]->areaName, "South");
  auto dict = areas.GetAreaDataDict(BattleType::Elite);
  ASSERT_EQ(dict.size(), 1u);
  // The dictionary is keyed by area id and holds pointers to the same objects that
  // getAreaConfigData returns.
  EXPECT_EQ(dict.at(2), elite);
}

TEST_F(StageBattleTest, Vector2Texts) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    engine::Vector2 expected;
  };
  const Case cases[] = {
      {"pair", "3,4", {3, 4}}, {"one part", "3", {}}, {"empty", "", {}}, {"null", std::nullopt, {}},
      {"three parts", "1,2,3", {}}, {"not numbers", "a,b", {}},
  };
  // A case without text passes a null pointer, which is a different input from the empty string
  // but gives the same zero vector.
  for (const Case& c : cases)
    EXPECT_EQ(AreaConfig::GetVector2Value(c.text ? &*c.text : nullptr), c.expected) << c.name;
}

}  // namespace
