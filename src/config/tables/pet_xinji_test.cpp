/*
 * Checks the pet, xinji and attribute wrappers against small tables that the fixture fills anew
 * for each test. Besides the returned values, the tests compare pointers and count reads, lookups
 * and logged errors, which shows whether a table was read whole, a row was cached or a miss was
 * asked for again. The rows are picked for edge cases: colliding digits, unlock slots without a
 * row and a repeated attribute id.
 */
#include "config/tables/pet_xinji.h"

#include "config/config_test_support.h"

namespace {

class PetXinjiTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::pet_config, R"(
      row { petId: 1 PetName: "Cat" PetColor: 3 maxLevel: 60 skillId: 8 Imagename: "cat" BattleImg: "cat_b" backImg: "cat_k" })");
    AddRows(ConfigFile::pet_exp_config, R"(row { NextLevel: 2 Exp: 40 })");
    // The two keys, (1, 23) and (12, 3), both spell 123 when joined. The second row has no skill
    // text, which covers the case where isSkill stays false.
    AddRows(ConfigFile::xinji_level_config, R"(
      row { XinjiId: 1 XinjiLevel: 23 XinjiExp: 5 XinjiValueType: 4 XinjiValue: 9 XinjiSkillId: 2 XinjiSkillValue: "300-1,25-0" }
      row { XinjiId: 12 XinjiLevel: 3 XinjiExp: 7 })");
    AddRows(ConfigFile::xinji_skill_config, R"(row { SkillId: 2 SkillType: "burst" SkillDescript: "more" })");
    // Slots 2 and 3 are left out on purpose for UnlockLevels: they are valid slots without a row.
    AddRows(ConfigFile::xinji_unlock_config, R"(row { XinjiIndex: 1 RoleLevel: 20 } row { XinjiIndex: 4 RoleLevel: 50 })");
    // Id 3 comes before id 1, so table order differs from numeric order, and the repeated id 3
    // must lose to the first row.
    AddRows(ConfigFile::properity_config, R"(
      row { ProperityId: 3 ProperityName: "HP" Percentage: 0 ProperityIcon: "hp" }
      row { ProperityId: 1 ProperityName: "Crit" Percentage: 1 }
      row { ProperityId: 3 ProperityName: "again" })");
    Read({WRAPPER_ENTRY(ProperityConfig), WRAPPER_ENTRY(XinjiLevelConfig), WRAPPER_ENTRY(XinjiSkillConfig),
          WRAPPER_ENTRY(XinjiUnlockConfig), WRAPPER_ENTRY(PetConfig), WRAPPER_ENTRY(PetExpConfig)});
  }
};

TEST_F(PetXinjiTest, PetsAndTheirExperience) {
  const PetDetailData* cat = Proto<PetConfig>().getPetDetailById(1);
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->ImageName, "textures/heros/cat");
  EXPECT_EQ(cat->BattleImg, "textures/heros/cat_b");
  EXPECT_EQ(cat->BackImg, "textures/heros/cat_k");
  EXPECT_EQ(cat->petColor, 3);
  EXPECT_EQ(Proto<PetConfig>().getPetDetailById(2), nullptr);
  ASSERT_TRUE(Proto<PetExpConfig>().getPetExpByLevel(2));
  EXPECT_EQ(Proto<PetExpConfig>().getPetExpByLevel(2)->needExp, 40);
  // Three getter calls in this test still cost one whole read, since the constructor does the
  // reading.
  EXPECT_EQ(wholeReads(ConfigFile::pet_exp_config), 1);
}

TEST_F(PetXinjiTest, SkillValueTexts) {
  using V = std::vector<SkillValueData>;
  struct Case {
    const char* text;
    V expected;
  };
  // Each expected pair is {isPercent, value}, the reverse of the order in the text: "300-1"
  // becomes {true, 300}.
  const Case cases[] = {
      {"300-1,25-0", {{true, 300}, {false, 25}}},
      {"300-1,", {{true, 300}}},            // a trailing comma
      {"300,25-1", {{true, 25}}},           // an item without a flag
      {"x-1,7-2", {{false, 7}}},            // a value that is not a number
      {"-5-1", {}},                          // the minus sign separates: an empty value
      {"10-1-3", {{true, 10}}},
  };
  for (const Case& c : cases) EXPECT_EQ(XinjiLevelData::ParseSkillValues(c.text), c.expected) << c.text;
}

TEST_F(PetXinjiTest, XinjiLevelsByPair) {
  XinjiLevelConfig& levels = Proto<XinjiLevelConfig>();
  const XinjiLevelData* a = levels.getXinjiLevelConfig(1, 23);
  const XinjiLevelData* b = levels.getXinjiLevelConfig(12, 3);
  ASSERT_TRUE(a && b);
  // Different addresses show that the two pairs did not end up in one cache entry.
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->isSkill);
  ASSERT_TRUE(a->skillValue);
  EXPECT_EQ(a->skillValue->size(), 2u);
  EXPECT_EQ(a->XinjiValueType, 4);
  EXPECT_FALSE(b->isSkill);
  EXPECT_FALSE(b->skillValue);
  EXPECT_EQ(b->XinjiExp, 7);
  // The same address again means the row came from the cache and was not converted a second time.
  EXPECT_EQ(levels.getXinjiLevelConfig(1, 23), a);
  EXPECT_EQ(levels.getXinjiLevelConfig(1, 2), nullptr);
  // The miss is repeated because a missing row is not remembered; the second call has to look in
  // the table again.
  EXPECT_EQ(levels.getXinjiLevelConfig(1, 2), nullptr);
  EXPECT_EQ(reads(ConfigFile::xinji_level_config), 2);
  // Two rows found make two lookups and the two misses add two more; the repeated (1, 23) adds
  // none.
  EXPECT_EQ(lookups(ConfigFile::xinji_level_config), 4);
}

TEST_F(PetXinjiTest, XinjiSkillRowsAreCached) {
  const config::xinji_skill_config* skill = Proto<XinjiSkillConfig>().getXinjiSkillConfig(2);
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->skilltype(), "burst");
  EXPECT_EQ(Proto<XinjiSkillConfig>().getXinjiSkillConfig(2), skill);
  EXPECT_EQ(Proto<XinjiSkillConfig>().getXinjiSkillConfig(3), nullptr);
  // One lookup for skill 2, whose second call is served from the cache, and one for the missing
  // skill 3.
  EXPECT_EQ(lookups(ConfigFile::xinji_skill_config), 2);
}

TEST_F(PetXinjiTest, UnlockLevels) {
  struct Case {
    int index;
    int level;
    bool logged;
  };
  // Index 2 and index 5 both give 0, but only the out-of-range one may log.
  const Case cases[] = {{0, 0, true}, {1, 20, false}, {2, 0, false}, {4, 50, false}, {5, 0, true}};
  for (const Case& c : cases) {
    // Without clearing, errors from earlier cases would still be in the log when the next case
    // counts its own.
    log_.Clear();
    EXPECT_EQ(Proto<XinjiUnlockConfig>().getXinjiUnlockLevel(c.index), c.level) << c.index;
    EXPECT_EQ(errorsLogged(" the XinJi index is Errow : " + std::to_string(c.index)), c.logged ? 1 : 0) << c.index;
  }
}

TEST_F(PetXinjiTest, AttributesInTableOrderFirstRowKept) {
  ProperityConfig& attrs = Proto<ProperityConfig>();
  EXPECT_EQ(attrs.getPropertySort(), (std::vector<int32_t>{3, 1}));
  // Equal addresses show that the getter hands out the stored list and not a fresh copy.
  EXPECT_EQ(&attrs.getPropertySort(), &Proto<ProperityConfig>().getPropertySort());
  ASSERT_TRUE(attrs.getProperity(3));
  EXPECT_EQ(attrs.getProperity(3)->properityName, "HP");
  // The later row with id 3 has no icon, so "hp" also shows that it did not overwrite the first.
  EXPECT_EQ(attrs.getProperity(3)->ProperityIcon, "hp");
  const auto* one = attrs.getProperity(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->properityPercentage, 1);
  EXPECT_EQ(attrs.getProperity(2), nullptr);
}

}  // namespace
