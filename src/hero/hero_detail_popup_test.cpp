/*
 * Opens the two popups through the panel manager with small config tables and a player of two
 * heroes, then reads back labels, scales, tabs and the bundles passed on. The fixture's
 * constructor sets up tables, player and team before a popup opens, and each test lets a few
 * frames pass before it looks. Table and server values differ on purpose of telling them apart, so
 * a label shows which source filled it.
 */
#include "hero/hero_detail_popup.h"

#include <gtest/gtest.h>

#include "hero/hero_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/golden_test_support.h"
#include "uikit/ui_describe.h"

namespace {

// Shared ground of the tests: hero 102 at pack position 2 carries the skill, the talent and the
// souls, while 300201 at position 1 is the leader.
class HeroDetailTest : public herotest::Scene {
 protected:
  HeroDetailTest() {
    // The two leader rows differ in Sex, which the leader test depends on. Hero 102 has a single
    // skill, so the second skill slot has nothing to show.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 300101 HeroName: \"Lord\" SeriesId: 1 ResId: 501 Color: 5 Sex: 1 Atk: 9 HP: 90 Power: 99 }\n"
            "row { HeroId: 300201 HeroName: \"Lady\" SeriesId: 1 ResId: 501 Color: 5 Sex: 2 Atk: 8 HP: 80 Power: 88 }\n"
            "row { HeroId: 102 HeroName: \"Wu\" SeriesId: 2 ResId: 502 Color: 3 AtkType: 1 Aptitude: 13 Evolution: 2 "
            "Atk: 30 WuliDef: 11 FashuDef: 12 HP: 300 Power: 150 SkillIds: 7001 SoulID: 40002 TalentId: 5 }\n");
    AddRows(ConfigFile::hero_series_config,
            "row { HeroSeriesId: 1 HeroIntro: \"The house.\" HeroIds: 300101 }\n"
            "row { HeroSeriesId: 2 HeroIntro: \"A dancer.\" HeroIds: 102 }\n");
    AddRows(ConfigFile::hero_res_config, "row { ResId: 501 BattleImg: \"b501\" BackImg: \"g501\" }\n"
                                         "row { ResId: 502 BattleImg: \"b502\" BackImg: \"g502\" }\n");
    AddRows(ConfigFile::skill_desc_config, "row { SeriesId: 7001 SkillType: 2 Name: \"Whirl\" Desc: \"Spins.\" }\n");
    AddRows(ConfigFile::talent_config, "row { TalentId: 5 TalentName: \"Nimble\" Desc: \"Dodges.\" }\n");
    OpenWith({"HeroResConfig", "HeroSeriesConfig", "SkillDescConfig", "HeroTalentConfig", "HeroJoinConfig"});
    uitest::RegisterPanel("panels/ItemCollectPopup");
    // The role name goes to the hero at position 1 only, so hero 102 at position 2 must still
    // appear as "Wu".
    player().roleName = "Consort Wu";
    // Level 7, power 640, attack 70 and 900 blood stand against 1, 150, 30 and 300 by the table.
    module_hero::PBHero wu = playertest::Hero(2, 102, 7, 640);
    wu.mutable_fight_info()->set_atk(70);
    wu.mutable_fight_info()->set_hp(900);
    AddHeroes({playertest::Hero(1, 300201, 9), wu});
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  }
  // Opens the details with a bundle filled by the test; a key left out exercises the popup's
  // default for it.
  HeroDetailInfoPopup* OpenWithBundle(std::function<void(Bundle&)> fill) {
    auto b = std::make_shared<Bundle>();
    fill(*b);
    pm().ShowPopup(HeroDetailInfoPopup::kPath, b);
    Frames(3);
    return Open<HeroDetailInfoPopup>(HeroDetailInfoPopup::kPath);
  }
};

// The new hero's screen stands on a ground of its own: its title, picture, name, kind and button all on it.
TEST_F(HeroDetailTest, TheNewHerosScreenLiesOnItsGround) {
  auto b = std::make_shared<Bundle>();
  b->setValue("heroPos", 2);
  pm().ShowPopup(GainHeroPopup::kPath, b);
  Frames(3);
  auto* p = Open<GainHeroPopup>(GainHeroPopup::kPath);
  ASSERT_NE(p, nullptr);
  const engine::Transform* ground = p->transform()->Find("Backdrop");
  ASSERT_NE(ground, nullptr);
  for (const char* name : {"Title", "Hero", "Name", "Type", "BtnDetail"}) {
    const engine::Transform* part = p->transform()->Find(name);
    ASSERT_NE(part, nullptr) << name;
    EXPECT_EQ(prefab_kit::layout::Overhang(ground, part), "") << name;
  }
}

// No "heroId" is given, so the hero comes from the pack and the numbers from its fight info.
// Aptitude and introduction still come from the tables.
TEST_F(HeroDetailTest, AnOwnedHeroShowsItsServerValuesAndLevel) {
  HeroDetailInfoPopup* p = OpenWithBundle([](Bundle& b) { b.setValue("packpos", 2); });
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->isSoul());
  EXPECT_EQ(p->mLabelName->text(), "Wu+2(Lv.7)");
  EXPECT_EQ(p->mLabelBattle->text(), "640");
  EXPECT_EQ(p->mLabelAtc->text(), "70");
  EXPECT_EQ(p->mLabelBlood->text(), "900");
  EXPECT_EQ(p->mLabelZz->text(), "13");
  EXPECT_EQ(p->mLabelAtcType->text(), "Attack");
  EXPECT_EQ(p->mLabelIntroduce->text(), "A dancer.");
  EXPECT_EQ(p->mLabelCommonTitle->text(), "[Skill]Whirl");
  EXPECT_EQ(p->mLabelSpeTitle->text(), "");  // one skill: the second slot keeps its look
  EXPECT_EQ(p->tab(), HeroDetailInfoPopup::TabType::Infos);
  // Without a "btntype" of 3 the soul button is scaled to nothing.
  EXPECT_FLOAT_EQ(p->mBtnGetSoul->transform()->localScale().x, 0.0f);
  const std::string described = uikit::DescribeUI(p->gameObject());
  EXPECT_EQ(described, golden::Text("src/hero/testdata/hero_detail_popup.txt", described));
}

// The player owns hero 102 at level 7, yet asking by config id must show level 1 and the table's
// numbers. The soul button then leads to item 40002, the row's SoulID.
TEST_F(HeroDetailTest, ByConfigIdItIsLevelOneWithTheTablesValues) {
  HeroDetailInfoPopup* p = OpenWithBundle([](Bundle& b) {
    b.setValue("heroId", 102);
    b.setValue("btntype", 3);
  });
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isSoul());
  EXPECT_EQ(p->mLabelName->text(), "Wu+2(Lv.1)");
  EXPECT_EQ(p->mLabelBattle->text(), "150");
  EXPECT_EQ(p->mLabelAtc->text(), "30");
  EXPECT_FLOAT_EQ(p->mBtnGetSoul->transform()->localScale().x, 1.0f);
  p->onGetSoul(nullptr);
  Frames(2);
  ASSERT_TRUE(IsOpen("panels/ItemCollectPopup"));
  BundlePtr b = BundleOf("panels/ItemCollectPopup");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int>("item_id"), 40002);
}

// Asks for the male leader id while the hero at position 1 is 300201 with Sex 2, so the popup has
// to switch to the female id.
TEST_F(HeroDetailTest, TheLeadersTipFollowsTheLeadersGender) {
  HeroDetailInfoPopup* p = OpenWithBundle([](Bundle& b) { b.setValue("heroId", 300101); });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->heroId(), 300201);
}

TEST_F(HeroDetailTest, TheBondsTabFillsOnceOnItsFirstVisit) {
  HeroDetailInfoPopup* p = OpenWithBundle([](Bundle& b) {
    b.setValue("packpos", 2);
    // Tab 4 is the bonds tab, which is filled during opening because it is the first one shown.
    b.setValue("tabtype", 4);
  });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tab(), HeroDetailInfoPopup::TabType::Joins);
  EXPECT_TRUE(p->joinsFilled());
  EXPECT_TRUE(p->mPanelJoins->activeSelf());
  EXPECT_FALSE(p->mPanelInfos->activeSelf());
  p->SetTabIndex(HeroDetailInfoPopup::TabType::Skill);
  EXPECT_TRUE(p->m_panelSkill->activeSelf());
  EXPECT_TRUE(p->m_tabSkill->isChecked());
  EXPECT_FALSE(p->mBtnTabJoins->isChecked());
}

TEST_F(HeroDetailTest, AHeroWithoutRowsIsLoggedAndTheScreenCloses) {
  HeroDetailInfoPopup* p = OpenWithBundle([](Bundle& b) { b.setValue("heroId", 999); });
  (void)p;
  // The popup asks to be closed while it is still being initialized, so the result of opening is
  // not used and only its absence counts.
  Frames(5);
  EXPECT_FALSE(IsOpen(HeroDetailInfoPopup::kPath));
}

TEST_F(HeroDetailTest, ABondMemberLeadsToItsSources) {
  engine::GameObject* go = engine::GameObject::Create("Member");
  auto* member = go->AddComponent<HeroJoinCard>();
  member->SetHeroData(102);
  ASSERT_NE(member->card(), nullptr);
  // This call hands the hero id to the card and, with false, takes its colour away.
  member->SetValidStatus(false);
  EXPECT_FLOAT_EQ(member->card()->frame->saturation, 0.0f);
  member->OnClick();
  Frames(2);
  BundlePtr b = BundleOf("panels/ItemCollectPopup");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int>("item_id"), 40002);  // the hero's souls
  // The popup from the first tap has to be gone, or the last check would find it and not a new
  // one.
  pm().CloseAllPopups();
  Frames(3);
  // A hero without a row: logged, nothing opens.
  member->SetHeroData(999);
  member->OnClick();
  Frames(2);
  EXPECT_FALSE(IsOpen("panels/ItemCollectPopup"));
}

}  // namespace
