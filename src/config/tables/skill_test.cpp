/*
 * Checks how skill, buff and skip rule rows are converted and how long results are kept. SetUp
 * fills the tables and adds one buff row stored under a key that differs from its id. The counters
 * then separate three behaviours: hits that stay cached, misses that are looked up again, and skip
 * rule misses that are remembered.
 */
#include "config/tables/skill.h"

#include <algorithm>

#include "config/config_test_support.h"

namespace {

class SkillTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::skill_config, R"(
      row { SkillId: 31 SkillName: "Fan dance" SkillSprite: "fan" CardAction: 1 BulletAction: 2 AttackedAction: 3 }
      row { SkillId: 32 SkillName: "no sprite" })");
    AddRows(ConfigFile::skill_desc_config, R"(row { SeriesId: 31 SkillType: 2 Name: "Fan dance" Desc: "hits all" SkillIcon: "fan_i" })");
    AddRows(ConfigFile::buff_config, R"(row { BuffTplId: 5 BuffName: "Stun" EffectId: 9 Status: 1 AttackedEffectName1: "stun_a" })");
    config::buff_config stray;  // read by key 6, holds buff 5
    stray.set_bufftplid(5);
    stray.set_buffname("stray");
    // Added directly because key and id must differ here: the key is 6, the row's own id 5.
    ASSERT_TRUE(pack_.Add(ConfigFile::buff_config, "6", stray));
    AddRows(ConfigFile::fight_skip_config, R"(row { FightType: 3 VisibleSwitch: 1 VisibleParam1: 20 Tips: "later" })");
    Read({WRAPPER_ENTRY(SkillConfig), WRAPPER_ENTRY(SkillDescConfig), WRAPPER_ENTRY(BuffConfig),
          WRAPPER_ENTRY(FightSkipConfig)});
  }
};

TEST_F(SkillTest, SkillConversionAndCaching) {
  const SkillConfigData* skill = Proto<SkillConfig>().getSkill(31);
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->skillSpriteName, "textures/skill_name/fan");
  EXPECT_EQ(skill->cardActionId, 1);
  EXPECT_EQ(skill->bulletActionId, 2);
  EXPECT_EQ(skill->attackedActionId, 3);
  EXPECT_EQ(Proto<SkillConfig>().getSkill(31), skill);
  ASSERT_TRUE(Proto<SkillConfig>().getSkill(32));
  // Skill 32 has no sprite, so only the folder prefix remains.
  EXPECT_EQ(Proto<SkillConfig>().getSkill(32)->skillSpriteName, "textures/skill_name/");
  // Rows 31 and 32 were read once each, although each was asked for twice.
  EXPECT_EQ(reads(ConfigFile::skill_config), 2);
}

TEST_F(SkillTest, MissingSkillsAreAskedEveryTime) {
  EXPECT_EQ(Proto<SkillConfig>().getSkill(99), nullptr);
  EXPECT_EQ(Proto<SkillConfig>().getSkill(99), nullptr);
  // Two asks, two lookups: the null result is not cached.
  EXPECT_EQ(lookups(ConfigFile::skill_config), 2);
  EXPECT_EQ(Proto<SkillDescConfig>().getSkill(99), nullptr);
  EXPECT_EQ(Proto<SkillDescConfig>().getSkill(99), nullptr);
  EXPECT_EQ(lookups(ConfigFile::skill_desc_config), 2);
}

TEST_F(SkillTest, SkillDescriptionCarriesTheSeriesId) {
  const SkillDescConfigData* desc = Proto<SkillDescConfig>().getSkill(31);
  ASSERT_TRUE(desc);
  // The id comes from the row's SeriesId column.
  EXPECT_EQ(desc->skillId, 31);
  EXPECT_EQ(desc->skillType, 2);
  EXPECT_EQ(desc->skillDesc, "hits all");
  EXPECT_EQ(desc->skillIcon, "fan_i");
  EXPECT_EQ(Proto<SkillDescConfig>().getSkill(31), desc);
  EXPECT_EQ(lookups(ConfigFile::skill_desc_config), 1);
  EXPECT_EQ(reads(ConfigFile::skill_desc_config), 1);
}

TEST_F(SkillTest, BuffIsCachedUnderItsOwnIdKeepingTheFirst) {
  const BuffConfigData* buff = Proto<BuffConfig>().getBuff(5);
  ASSERT_TRUE(buff);
  EXPECT_EQ(buff->BuffName, "Stun");
  EXPECT_EQ(buff->AttackedEffectName1, "stun_a");
  // Buff 5 has to be cached before this ask. Key 6 reads the stray row, whose own id is 5, and the
  // entry already held under 5 is kept and returned, so the name stays "Stun".
  EXPECT_EQ(Proto<BuffConfig>().getBuff(6), buff);
  EXPECT_EQ(Proto<BuffConfig>().getBuff(6), buff);
  // One read for key 5 and two for key 6: nothing is stored under 6, so each ask for it reads the
  // stray row again.
  EXPECT_EQ(reads(ConfigFile::buff_config), 3);
}

// The effect ids of every buff row, each once, read at the first ask only.
TEST_F(SkillTest, TheBuffsEffectIdsAreReadOnce) {
  const std::vector<int>& ids = Proto<BuffConfig>().effectIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 9), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 1);  // the stray row names no effect: id 0
  // Two rows, two different ids: 9 from "Stun" and 0 from the stray row. Only ids below 0 are
  // dropped, so 0 counts.
  EXPECT_EQ(ids.size(), 2u);
  // The count is taken after the first ask, so the check below depends only on what the second ask
  // adds.
  const int read = reads(ConfigFile::buff_config);
  EXPECT_EQ(&Proto<BuffConfig>().effectIds(), &ids);
  EXPECT_EQ(reads(ConfigFile::buff_config), read);
}

TEST_F(SkillTest, FightSkipMissIsReadOnce) {
  EXPECT_EQ(Proto<FightSkipConfig>().getFightSkipConfig(4), nullptr);
  EXPECT_EQ(Proto<FightSkipConfig>().getFightSkipConfig(4), nullptr);
  // Unlike skills, a missing skip rule is remembered, so the second ask does not reach the table.
  EXPECT_EQ(lookups(ConfigFile::fight_skip_config), 1);
  const config::fight_skip_config* rule = Proto<FightSkipConfig>().getFightSkipConfig(3);
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->visibleparam1(), 20);
  EXPECT_EQ(rule->tips(), "later");
}

}  // namespace
