// The shipped config tables hang together: what one table names, the table
// it names holds.
#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <string>

#include "config/config_catalogue.h"
#include "config/config_test_support.h"
#include "config/error_config.h"
#include "config/tables/item.h"
#include "config/tables/audio_effect.h"
#include "config/tables/chat.h"
#include "config/tables/comic.h"
#include "config/tables/equip.h"
#include "config/tables/gem_glyph.h"
#include "config/db_proto_manager.h"
#include "config/tables/guild.h"
#include "config_rows/guild_boss_award_config.pb.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/item_kind.h"
#include "config/tables/module_unlock.h"
#include "config/tables/npc.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/pvp.h"
#include "config/tables/qinqu.h"
#include "config/tables/shop_bag.h"
#include "config/tables/skill.h"
#include "config/tables/stage_battle.h"
#include "config/tables/vip.h"
#include "engine/application.h"
#include "tools/config-pack/pack_builder.h"

namespace {

// Builds the real config pack from the shipped sources, loads it through the registered wrappers,
// and then follows ids from row to row the way the game's features do. A test usually starts from
// a few known ids or a whole list, asks one wrapper for the row and hands the ids in it to the
// next wrapper. The fixture does the build and the load before every test, so the bodies only look
// things up. The last test needs neither and compares the table catalogue with the sources
// directly.
class ShippedDataTest : public WrapperTest {
 protected:
  void SetUp() override {
    std::string error;
    // The pack must be written before the wrappers read it. A failed build is a fatal failure in
    // the set-up, so the test body does not run against an absent or stale pack.
    ASSERT_TRUE(config_pack::BuildConfigPack(ShippedConfigSources(), engine::Application::streamingAssetsPath(), &error))
        << error;
    ConfigTestFolders::ReadAllSteps(ConfigWrapperRegistry::Sorted(), true);
  }
};

// A guild boss's awards are items (type 1) of the item table or heroes (type 2) of the hero table,
// which the boss's award preview draws as the item row of the hero's id.
TEST_F(ShippedDataTest, TheGuildBossAwardsAreItemsOrHeroesTheirTablesHold) {
  // The rows are read straight from the database rather than through a wrapper, so the loop sees
  // every award, including one no boss names.
  const auto rows = DBProtoManager::Instance().GetAllItem<config::guild_boss_award_config>(ConfigFile::guild_boss_award_config);
  ASSERT_TRUE(rows);
  for (const auto& row : *rows) {
    SCOPED_TRACE(row.awardid());
    // Stops at any other type, because the else branch below takes whatever is not 1 to be a hero.
    ASSERT_TRUE(row.awardtype() == 1 || row.awardtype() == 2) << row.awardtype();
    if (row.awardtype() == 1) {
      EXPECT_TRUE(Proto<ItemConfig>().getItemConfigData(row.itemid()));
      EXPECT_GT(row.itemnum(), 0);
    } else {
      EXPECT_TRUE(Proto<HeroConfig>().getHeroConfigData(row.heroid()));
      EXPECT_TRUE(Proto<ItemConfig>().getItemConfigData(row.heroid()));
    }
  }
}

// The guild's log has a text for each type of line the log shows, the building's with its
// amount and currency, as the log's line fills it.
TEST_F(ShippedDataTest, TheGuildLogHasATextForEachTypeOfLine) {
  // Types 1 to 9 must each have a row, and each text needs at least the first placeholder, or the
  // line would have nowhere to put its first value.
  for (int type = 1; type <= 9; ++type) {
    const GuildLogData* row = Proto<GuildLogConfig>().GetGuildLogData(type);
    ASSERT_TRUE(row) << type;
    EXPECT_NE(row->contents.find("{0}"), std::string::npos) << type;
  }
  // Dereferenced without a check because the loop above has already asserted that type 1 has a
  // row.
  const std::string& build = Proto<GuildLogConfig>().GetGuildLogData(1)->contents;
  EXPECT_NE(build.find("{1}"), std::string::npos);
  EXPECT_NE(build.find("{2}"), std::string::npos);
}

// Starts from three heroes and checks every row they lead to: series, talent, orientation, skills
// with their descriptions and scripts, and soul. The pointers used further on are asserted, the
// rest only expected, so one run can report several missing rows.
TEST_F(ShippedDataTest, HeroesNameWhatTheirTablesHold) {
  for (int heroId : {10001, 10002, 10003}) {
    const HeroConfigData* hero = Proto<HeroConfig>().getHeroConfigData(heroId);
    ASSERT_TRUE(hero) << heroId;
    const HeroSeriesConfigData* series = Proto<HeroSeriesConfig>().getHeroSeriesConfigData(hero->seriesId);
    ASSERT_TRUE(series) << heroId;
    // The link has to hold in both directions: the hero names its series, and that series must
    // list the hero.
    EXPECT_NE(std::find(series->heroIds.begin(), series->heroIds.end(), heroId), series->heroIds.end()) << heroId;
    EXPECT_TRUE(Proto<HeroTalentConfig>().getHeroTalentData(hero->talentId)) << heroId;
    EXPECT_TRUE(Proto<HeroOrientationConfig>().getHeroOrientationConfigData(hero->orientationId)) << heroId;
    for (int skillId : hero->skillIds) {
      const SkillConfigData* skill = Proto<SkillConfig>().getSkill(skillId);
      ASSERT_TRUE(skill) << skillId;
      EXPECT_TRUE(Proto<SkillDescConfig>().getSkill(skillId)) << skillId;
      for (int action : {skill->cardActionId, skill->attackedActionId})
        EXPECT_TRUE(Proto<ActionConfig>().getActionScript(action)) << skillId;
    }
    // Found by the soul's id, then checked to point back at this hero, so two heroes sharing one
    // soul row by mistake would fail here.
    const SoulConfigData* soul = Proto<SoulConfig>().getSoulConfigDataBySoulId(hero->SoulID);
    ASSERT_TRUE(soul) << heroId;
    EXPECT_EQ(soul->HeroId, heroId);
    for (int join : series->heroJoins) EXPECT_TRUE(Proto<HeroJoinConfig>().GetHeroJoinDataList(join)) << join;
  }
  // Pins the number of faces in the shipped table; adding or removing one means changing this
  // number too.
  EXPECT_EQ(Proto<HeroFaceConfig>().getFaceIds().size(), 3u);
}

// The rows the demo roads show first: the starting heroine, the silver pouch and the busy server's text.
TEST_F(ShippedDataTest, TheDemoRowsOfTheRoadsAreThere) {
  const HeroConfigData* hero = Proto<HeroConfig>().getHeroConfigData(10001);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->heroName, "Lady Mei");
  const ItemConfigData* item = Proto<ItemConfig>().getItemConfigData(1001);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->ItemName, "Silver pouch");
  // Error codes are looked up with their sign, so this row's id is negative.
  const ErrorConfigData* error = Proto<ErrorConfig>().getErrorConfigData(-2);
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->content.empty());
}

// Walks from two stages to their battles, and from each battle to its stage, area, picture and
// enemies, then checks the enemy teams and one path of the battle map.
TEST_F(ShippedDataTest, BattlesNameTheirOpponentsAndTheirArt) {
  auto battles = Proto<BattleConfig>().getStageBattles(1001);
  // Without this an empty list for stage 1001 would let the loop below pass without checking a
  // single battle.
  ASSERT_FALSE(battles.empty());
  for (int stage : {1001, 1002}) {
    for (const BattleConfigData* battle : Proto<BattleConfig>().getStageBattles(stage)) {
      EXPECT_TRUE(Proto<StageConfig>().getStageConfigData(battle->stageId)) << battle->battleId;
      EXPECT_TRUE(Proto<AreaConfig>().getAreaConfigData(battle->areaId)) << battle->battleId;
      // The stage information's picture: a row of its own, not the fallback art an unknown id gets.
      const HeroResConfigData* art = Proto<HeroResConfig>().getHeroResConfigData(battle->imageResId);
      ASSERT_TRUE(art) << battle->battleId;
      EXPECT_EQ(art->resId, battle->imageResId) << battle->battleId;
      // Each enemy needs a row of its own, a description and an art row, which is reached through
      // the enemy's resource id and not through the enemy's id.
      for (int npc : battle->npcHeroIds) {
        const NPCHeroConfigData* hero = Proto<NPCHeroConfig>().getNPCHeroConfigData(npc);
        ASSERT_TRUE(hero) << npc;
        EXPECT_FALSE(hero->desc.empty()) << npc;
        EXPECT_TRUE(Proto<HeroResConfig>().getHeroResConfigData(hero->resId)) << npc;
      }
    }
  }
  for (int team : {1, 2}) {
    const NPCConfigData* npcs = Proto<NPCConfig>().getNPCConfigData(team);
    ASSERT_TRUE(npcs) << team;
    for (int npc : npcs->npcHeroIds) EXPECT_TRUE(Proto<NPCHeroConfig>().getNPCHeroConfigData(npc)) << npc;
  }
  const config::battle_bezier_config* path = Proto<BattleBezierConfig>().getBattleBezier(100102);
  ASSERT_TRUE(path);
  // The path's starting gate is a battle id, so it is looked up in the battle table.
  EXPECT_TRUE(Proto<BattleConfig>().getBattleConfigData(path->fromgate()));
}

TEST_F(ShippedDataTest, MusicAndEquipmentChainsResolve) {
  // Each of these fight types leads to a music id, and that id must give a path that is not empty.
  for (int fightType : {0, 1, 3, 8}) {
    const config::fight_audio_config* music = Proto<FightAudioConfig>().getFightAudioConfig(fightType);
    ASSERT_TRUE(music) << fightType;
    EXPECT_FALSE(Proto<AudioConfig>().GetAudioPath(music->musicid()).empty()) << fightType;
  }
  // Follows one item, 30001, through its evolution: the next equipment and every material the step
  // uses must have rows.
  const EquipEvoData* evo = Proto<EquipEvoConfig>().GetEquipEvoData(30001);
  ASSERT_TRUE(evo);
  EXPECT_TRUE(Proto<EquipConfig>().getEquipConfigData(evo->nextEquipId));
  for (const Stuff& stuff : evo->stuffList) EXPECT_TRUE(Proto<MaterialConfig>().getMaterial(stuff.stuffId)) << stuff.stuffId;
  EquipConfigData* sword = Proto<EquipConfig>().getEquipConfigData(30001);
  ASSERT_TRUE(sword);
  // Every growth line of the sword must have values at level 1.
  for (const GrowData& grow : sword->growDataList) EXPECT_TRUE(Proto<EquipGrowConfig>().GetAttrPair(grow.growId, 1));
  // This and the tab and level numbers below are exact values from the shipped rows, so a change
  // of balance in those tables has to be made here too.
  EXPECT_EQ(Proto<EquipUpgradeCostConfig>().GetCostSilver(1, 2, 30001), 250);
  EXPECT_EQ(Proto<PackTabConfig>().checkItemPack(ItemType::Equip), 2);
  // Goes from shop to category to gem: the shop's list gives category ids, each category row names
  // a gem, and the gem table must hold it.
  for (int category : Proto<GemShopConfig>().GetShopCategory(3)) {
    const config::DBGemCategory* row = Proto<GemShopCategory>().GetGemCategory(category);
    ASSERT_TRUE(row) << category;
    EXPECT_TRUE(Proto<GemConfig>().GetGemItem(row->gemid())) << category;
  }
  for (int attr : Proto<ProperityConfig>().getPropertySort()) EXPECT_TRUE(Proto<ProperityConfig>().getProperity(attr));
  EXPECT_EQ(Proto<XinjiUnlockConfig>().getXinjiUnlockLevel(4), 50);
}

// Looks up a fixed list of feature keys by their exact spelling; a key renamed in the table has to
// be renamed here and where it is used.
TEST_F(ShippedDataTest, EveryFeatureKeyInUseHasARow) {
  auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
  ASSERT_TRUE(unlocks);
  const char* keys[] = {"ACTIVE_ARENA", "Plunder", "TeamPos_Pos2", "TeamPos_Pos12", "JEWEL_UNLOCK_POS1", "EQUIP_UNLOCK",
                        "Plunder_Token", "Pet_Unlock", "BATTLE_PAUSE_UNLOCK", "AUTO_FIGHT_UNLOCK_LEVEL", "SWEEP10",
                        "QINPU_OPEN", "FRIENDS_OPEN", "GUILD_OPEN", "Palace", "QQGROUP_OPEN", "ModuleTaskDaily",
                        "GATE_ARROW_UNLOCK"};
  for (const char* key : keys) {
    const config::DBModuleUnlock* unlock = unlocks->GetModuleUnlock(key);
    ASSERT_TRUE(unlock) << key;
    // Below 200 is the bound held for every key listed, so a feature with an opening level of 200
    // or more fails.
    EXPECT_LT(unlock->openlevel(), 200) << key;
  }
  // Matches the log by its text. If the logged wording changes, change it here too, since a text
  // that matches nothing also counts as zero.
  EXPECT_EQ(errorsLogged("module_unlock_config can not find the key"), 0);
}

// A comic a stage plays ends its trigger (comic 1 never does, so no stage may name it),
// and each of its pages fills its layout's four panels with rows that exist.
TEST_F(ShippedDataTest, StageComicsEndTheirTriggersAndFillTheirPages) {
  auto& triggers = Proto<ComicTriggerConfig>();
  // Counts what the nested loops visit; if no trigger type returned a comic, every check inside
  // would be skipped and only the last line would fail.
  int comics = 0;
  for (int type = 1; type <= 6; ++type) {
    for (const config::DBComicTrigger* comic : triggers.GetComicTriggers(type)) {
      ++comics;
      EXPECT_NE(comic->triggerid(), 1) << "stage trigger " << comic->triggervalue();
      // A comic without pages would slip through the page loop unchecked, so it is stopped here.
      ASSERT_GT(comic->tplid_size(), 0) << comic->triggerid();
      for (int tplId : comic->tplid()) {
        const config::DBComicTpl* page = Proto<ComicTplConfig>().GetComicTpl(tplId);
        ASSERT_TRUE(page) << tplId;
        EXPECT_GE(page->tpltype(), 1) << tplId;
        EXPECT_LE(page->tpltype(), 3) << tplId;
        ASSERT_EQ(page->cellid_size(), 4) << tplId;
        for (int cellId : page->cellid()) {
          const config::DBComicCell* cell = Proto<ComicCellConfig>().GetComicCell(cellId);
          ASSERT_TRUE(cell) << cellId;
          // A panel has room for two talks; an id of 0 or less means that place is unused and is
          // not looked up.
          for (int node : {cell->herotalk1(), cell->herotalk2()}) {
            if (node > 0) {
              EXPECT_TRUE(Proto<ComicNodeConfig>().GetComicNode(node)) << cellId << " node " << node;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(comics, 0);
}

// Asks each of four tables for something only a filled table can give: a row by level, a whole
// list, the entries of one type, and the top awards.
TEST_F(ShippedDataTest, TablesReadWholeAtStartAreFilled) {
  auto* levels = ProtoManager::Instance().getProto<LevelUpUnlockConfig>();
  ASSERT_TRUE(levels);
  EXPECT_TRUE(levels->GetLevelupUnlockConfig(12));
  auto* qinqu = ProtoManager::Instance().getProto<QinquConfig>();
  ASSERT_TRUE(qinqu);
  EXPECT_FALSE(qinqu->GetAllQinqu().empty());
  EXPECT_EQ(errorsLogged("Curren qinqu config is error."), 0);
  auto* barrage = ProtoManager::Instance().getProto<BarrageConfig>();
  ASSERT_TRUE(barrage);
  EXPECT_FALSE(barrage->getBarrageConfigDataByType(1).empty());
  auto* arena = ProtoManager::Instance().getProto<ArenaAwardConfig>();
  ASSERT_TRUE(arena);
  EXPECT_TRUE(arena->GetArenaTop5Awards());
}

// Checks single lookups with known answers, and that every award id a guild boss holds leads to an
// award row.
TEST_F(ShippedDataTest, KeyedTablesAnswerTheirFeatures) {
  auto* vip = ProtoManager::Instance().getProto<VIPRoleConfig>();
  ASSERT_TRUE(vip);
  EXPECT_EQ(vip->getGGID(1), "1");
  auto* logos = ProtoManager::Instance().getProto<ChargeLogoConfig>();
  ASSERT_TRUE(logos);
  // An amount of -1 lies below any real charge, so the search should stop at the first logo; null
  // would mean the table gave none.
  ASSERT_TRUE(logos->getAllChargeLogoByChargeByAmount(-1));
  auto* bosses = ProtoManager::Instance().getProto<GuildBossConfig>();
  ASSERT_TRUE(bosses);
  for (const GuildBossConfigData* boss : bosses->getAllGuildBossConfigData()) {
    auto* awards = ProtoManager::Instance().getProto<GuildBossAwardConfig>();
    for (int award : boss->awardIds) EXPECT_TRUE(awards->getGuildBossConfigAwardData(award)) << award;
  }
}

// Works on the sources alone, with no pack built and no wrapper opened, which is why it does not
// use the fixture.
TEST(ShippedSourcesTest, EveryTableAWrapperReadsShipsWithRows) {
  std::map<int32_t, config_pack::TableSource> sources;
  std::string error;
  ASSERT_TRUE(config_pack::ReadTableSources(ShippedConfigSources(), &sources, &error)) << error;
  for (const ConfigTableInfo& table : AllConfigTables()) {
    // Tables marked as not read are passed over, so they may lack a source.
    if (table.readMode == kNotRead) continue;
    // Sources are keyed by table number, so the catalogue's number is what joins the two; the name
    // serves only for the message.
    auto source = sources.find(table.number());
    EXPECT_NE(source, sources.end()) << table.name;
  }
}

}  // namespace
