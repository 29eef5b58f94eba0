/*
 * Checks the guild wrappers against small in-memory tables written as protobuf text. Each test
 * adds its rows first, opens the wrappers it names and then fetches them through Proto. Besides
 * the field values, the tests compare pointers to show that a repeated lookup returns the cached
 * record. Counters of reads, lookups and logged messages show when a table is consulted again and
 * which misses are reported.
 */
#include "config/tables/guild.h"

#include "config/config_test_support.h"

namespace {

class GuildTest : public WrapperTest {
 protected:
  // Bosses 5 and 7 leave out several fields, which protobuf then reads as defaults. Only boss 3
  // carries a value for every field, so the field checks use it.
  void AddBosses() {
    AddRows(ConfigFile::guild_boss_config, R"(
      row { bossId: 3 name: "Bandit" describe: "Hills" faceId: 30 awardIds: [1, 2] battleId: 300 }
      row { bossId: 5 name: "General" battleId: 500 }
      row { bossId: 7 name: "Warlord" battleId: 700 }
    )");
  }
  // Keeps the order of the list, so comparing the result checks the order as well as the content.
  // Each pointer is dereferenced, so a null entry is not tolerated.
  std::vector<int> Ids(const std::vector<const GuildBossConfigData*>& bosses) {
    std::vector<int> ids;
    for (const auto* b : bosses) ids.push_back(b->bossId);
    return ids;
  }
};

TEST_F(GuildTest, AMissingBossIsNullAndLoggedNeverAnotherBoss) {
  AddBosses();
  Open({"GuildBossConfig"});
  auto& bosses = Proto<GuildBossConfig>();
  // The first miss happens while the cache is still empty; the one further down happens with boss
  // 3 in it. Both have to give null.
  EXPECT_FALSE(bosses.getGuildBossConfigData(9));
  EXPECT_EQ(errorsLogged("@Vezaz, can not find the boss : 9 in guild_boss_config.txt"), 1);
  const GuildBossConfigData* bandit = bosses.getGuildBossConfigData(3);
  ASSERT_TRUE(bandit);
  EXPECT_EQ(bandit->name, "Bandit");
  EXPECT_EQ(bandit->describe, "Hills");
  EXPECT_EQ(bandit->faceId, 30);
  EXPECT_EQ(bandit->battleId, 300);
  EXPECT_EQ(bandit->awardIds, (std::vector<int>{1, 2}));
  // Compares addresses, not values: the second lookup must return the very same record.
  EXPECT_EQ(bosses.getGuildBossConfigData(3), bandit);
  // Once a boss has been seen, a missing one is still missing.
  EXPECT_FALSE(bosses.getGuildBossConfigData(9));
  // Two, because each of the two misses logs its own error; a miss is not silenced after the first
  // report.
  EXPECT_EQ(errorsLogged("can not find the boss : 9"), 2);
}

TEST_F(GuildTest, AllBossesListLookedUpOnesFirst) {
  AddBosses();
  Open({"GuildBossConfig"});
  auto& bosses = Proto<GuildBossConfig>();
  // Boss 5 is the middle row of the table, so its place at the front of the list can come only
  // from this earlier lookup.
  const GuildBossConfigData* general = bosses.getGuildBossConfigData(5);
  std::vector<const GuildBossConfigData*> all = bosses.getAllGuildBossConfigData();
  EXPECT_EQ(Ids(all), (std::vector<int>{5, 3, 7}));
  // The full read must keep the record already handed out instead of replacing it with a fresh
  // conversion.
  EXPECT_EQ(all[0], general);
  // Taken after the first listing, so the comparison below covers the second listing alone, which
  // must read no rows.
  int rowsBefore = reads(ConfigFile::guild_boss_config);
  std::vector<const GuildBossConfigData*> again = bosses.getAllGuildBossConfigData();
  EXPECT_EQ(again, all);
  EXPECT_EQ(reads(ConfigFile::guild_boss_config), rowsBefore);
  EXPECT_EQ(warningsLogged("DBProtoManager can not find the ConfigFile : guild_boss_config"), 0);
  // After the full read every boss of the table is a cache hit.
  int lookupsBefore = lookups(ConfigFile::guild_boss_config);
  // Boss 7 was never asked for by id, so a hit here shows that the listing filled the cache used
  // by single lookups.
  const GuildBossConfigData* warlord = bosses.getGuildBossConfigData(7);
  ASSERT_TRUE(warlord);
  EXPECT_EQ(warlord->name, "Warlord");
  EXPECT_EQ(lookups(ConfigFile::guild_boss_config), lookupsBefore);
}

TEST_F(GuildTest, BossAwards) {
  AddRows(ConfigFile::guild_boss_award_config, R"(row { awardId: 1 awardType: 2 itemId: 1001 itemNum: 3 heroId: 0 })");
  Open({"GuildBossAwardConfig"});
  auto& awards = Proto<GuildBossAwardConfig>();
  EXPECT_FALSE(awards.getGuildBossConfigAwardData(2));
  const GuildBossAwardConfigData* one = awards.getGuildBossConfigAwardData(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->awardType, 2);
  EXPECT_EQ(one->itemId, 1001);
  EXPECT_EQ(one->itemNum, 3);
  EXPECT_EQ(awards.getGuildBossConfigAwardData(1), one);
  EXPECT_FALSE(awards.getGuildBossConfigAwardData(2));
  // Award 2 is asked for once before and once after award 1 is cached, and both misses are logged.
  EXPECT_EQ(errorsLogged("@Vezaz, can not find the award : 2 in guild_boss_award_config.txt"), 2);
}

TEST_F(GuildTest, GuildLevelsLogsAndRanks) {
  AddRows(ConfigFile::guild_config, R"(row { GuildLevel: 2 GuildExp: 500 MemberLimit: 30 })");
  AddRows(ConfigFile::guild_log_config, R"(row { LogType: 4 Contents: "{0} joined" })");
  AddRows(ConfigFile::government_class_config, R"(
    row { ClassLevel: 4 ClassName: "Minister" MaleName: "Lord" FemaleName: "Lady" Glamour: 40 Hp: 400 Att: 41 Def: 42 Salary: 1000 }
  )");
  Open({"GovernmentClassConfig", "GuildConfig", "GuildLogConfig"});
  auto& guild = Proto<GuildConfig>();
  const GuildData* two = guild.GetGuildData(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->guildExp, 500);
  EXPECT_EQ(two->guildMember, 30);
  EXPECT_EQ(guild.GetGuildData(2), two);
  EXPECT_FALSE(guild.GetGuildData(3));
  auto& logs = Proto<GuildLogConfig>();
  ASSERT_TRUE(logs.GetGuildLogData(4));
  EXPECT_EQ(logs.GetGuildLogData(4)->contents, "{0} joined");
  EXPECT_FALSE(logs.GetGuildLogData(5));
  auto& ranks = Proto<GovernmentClassConfig>();
  const GovernmentClassConfigData* minister = ranks.getGovernmentConfigData(4, true);
  ASSERT_TRUE(minister);
  // The flag differs from the call before, yet the same cached record must come back.
  EXPECT_EQ(ranks.getGovernmentConfigData(4, false), minister);
  EXPECT_EQ(minister->Glamourm, 40);
  EXPECT_EQ(minister->Hp, 400);
  EXPECT_EQ(minister->Att, 41);
  EXPECT_EQ(minister->Def, 42);
  EXPECT_EQ(minister->Salary, 1000);
  EXPECT_EQ(minister->ClassName, "Minister");
  EXPECT_EQ(minister->MaleName, "Lord");
  EXPECT_EQ(minister->FemaleName, "Lady");
  EXPECT_FALSE(ranks.getGovernmentConfigData(5, false));
  EXPECT_FALSE(ranks.getGovernmentConfigData(5, false));
  // Level 4 is asked for twice but looked up once, since the second call hits the cache. Level 5
  // is looked up both times, because a miss is not remembered: 1 + 2 = 3.
  EXPECT_EQ(lookups(ConfigFile::government_class_config), 3);
  // Guild level 3, log type 5 and rank 5 were all missing, yet these lookups report nothing,
  // unlike those for bosses and awards.
  EXPECT_EQ(errorsLogged("can not find"), 0);
}

}  // namespace
