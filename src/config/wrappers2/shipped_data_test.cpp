// The shipped table sources of this folder's tables build into a pack that the
// wrappers read as their screens expect.
#include "config/wrappers2/chat_configs.h"
#include "config/wrappers2/guild_configs.h"
#include "config/wrappers2/module_unlock_configs.h"
#include "config/wrappers2/pvp_configs.h"
#include "config/wrappers2/qinqu_configs.h"
#include "config/config_test_support.h"
#include "config/wrappers2/vip_configs.h"
#include "config/wrappers2/wrappers2_tables.h"
#include "config/config_catalogue.h"
#include "engine/atomic_file.h"
#include "tools/config-pack/pack_builder.h"

namespace {

// Builds a fresh pack from the shipped sources for each test and runs start-up over it, so the
// test bodies only ask finished wrappers.
class ShippedDataTest : public WrapperTest {
 protected:
  // Only this folder's tables, so that the test stands on its own sources.
  void SetUp() override {
    // Keyed by table number, which is why each table name is first resolved through the catalogue.
    std::map<int32_t, config_pack::TableSource> sources;
    std::string error;
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body.
    ASSERT_TRUE(config_pack::ReadTableSources(ShippedConfigSources(), &sources, &error)) << error;
    for (const char* table : wrappers2::kTables) {
      // Adds the table name to any failure in this round of the loop.
      SCOPED_TRACE(table);
      const ConfigTableInfo* info = FindConfigTableByName(table);
      ASSERT_TRUE(info);
      auto source = sources.find(info->number());
      ASSERT_NE(source, sources.end());
      AddRows(source->second.table, source->second.text);
    }
    folders_.WritePack(pack_);
    // Creates all registered wrappers, although the pack holds only the tables listed in kTables.
    ConfigTestFolders::ReadAllSteps(ConfigWrapperRegistry::Sorted(), true);
  }
};

TEST_F(ShippedDataTest, EveryFeatureKeyInUseHasARow) {
  auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
  ASSERT_TRUE(unlocks);
  const char* keys[] = {"ACTIVE_ARENA", "Plunder", "TeamPos_Pos2", "TeamPos_Pos12", "JEWEL_UNLOCK_POS1", "EQUIP_UNLOCK",
                        "Plunder_Token", "Pet_Unlock", "BATTLE_PAUSE_UNLOCK", "AUTO_FIGHT_UNLOCK_LEVEL", "SWEEP10",
                        "QINPU_OPEN", "FRIENDS_OPEN", "GUILD_OPEN", "Palace", "QQGROUP_OPEN", "ModuleTaskDaily"};
  // The key is added to the message because one loop covers them all.
  for (const char* key : keys) EXPECT_LT(unlocks->GetModuleUnlock(key)->openlevel(), 200) << key;
  // Counted once after the loop, so a single check covers every key looked up above.
  EXPECT_EQ(errorsLogged("module_unlock_config can not find the key"), 0);
}

// For qinqu and arena awards the read happens in the wrapper's constructor, so it is already over
// when this test starts; only the results can be checked.
TEST_F(ShippedDataTest, TablesReadWholeAtStartAreFilled) {
  auto* levels = ProtoManager::Instance().getProto<LevelUpUnlockConfig>();
  ASSERT_TRUE(levels);
  EXPECT_TRUE(levels->GetLevelupUnlockConfig(12));
  auto* qinqu = ProtoManager::Instance().getProto<QinquConfig>();
  ASSERT_TRUE(qinqu);
  EXPECT_FALSE(qinqu->GetAllQinqu().empty());
  // Must match the text logged by QinquConfig letter for letter, odd spelling included; otherwise
  // the count would be 0 whatever happened.
  EXPECT_EQ(errorsLogged("Curren qinqu config is error."), 0);
  auto* barrage = ProtoManager::Instance().getProto<BarrageConfig>();
  ASSERT_TRUE(barrage);
  EXPECT_FALSE(barrage->getBarrageConfigDataByType(1).empty());
  auto* arena = ProtoManager::Instance().getProto<ArenaAwardConfig>();
  ASSERT_TRUE(arena);
  // Non-null already means at least one award, since an empty list is returned as null.
  EXPECT_TRUE(arena->GetArenaTop5Awards());
}

TEST_F(ShippedDataTest, KeyedTablesAnswerTheirFeatures) {
  auto* vip = ProtoManager::Instance().getProto<VIPRoleConfig>();
  ASSERT_TRUE(vip);
  EXPECT_EQ(vip->getGGID(1), "1");
  auto* logos = ProtoManager::Instance().getProto<ChargeLogoConfig>();
  ASSERT_TRUE(logos);
  ASSERT_TRUE(logos->getAllChargeLogoByChargeByAmount(-1));
  auto* bosses = ProtoManager::Instance().getProto<GuildBossConfig>();
  ASSERT_TRUE(bosses);
  // Checks a link between two tables: each award id that a boss names must have a row in the award
  // table. Both tables therefore have to be in kTables.
  for (const GuildBossConfigData* boss : bosses->getAllGuildBossConfigData()) {
    auto* awards = ProtoManager::Instance().getProto<GuildBossAwardConfig>();
    // Printing the id shows which reference has no row.
    for (int award : boss->awardIds) EXPECT_TRUE(awards->getGuildBossConfigAwardData(award)) << award;
  }
}

}  // namespace
