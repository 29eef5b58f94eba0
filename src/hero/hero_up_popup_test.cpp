/*
 * Drives the popup through a scene with its own config rows, bag, heroes and team, and checks
 * labels, sent requests and opened popups. Server replies are imitated by the fixture's Info and
 * Used, and flights and bar runs progress only as frames are stepped. Most cases follow one order:
 * open at a team position, feed the info reply, clear the sent requests, act, step frames, then
 * check. The sum of attribute changes is tested by itself, without the scene.
 */
#include "hero/hero_up_popup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/resources.h"

#include "hero/attr_change_popup.h"
#include "hero/exp_book_use.h"
#include "hero/hero_test_support.h"
#include "uikit/golden_test_support.h"
#include "uikit/ui_describe.h"

namespace {

using module_hero::PBHero;

// OpenAt takes a team position, while Info and Used take a pack position. Team position 0 holds
// pack position 1, the leader, and team position 1 holds pack position 2.
class HeroUpTest : public herotest::Scene {
 protected:
  HeroUpTest() {
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 AtkType: 1 MaxLevel: 5 evoLevel: 20 }\n"
            "row { HeroId: 102 HeroName: \"Wu\" ResId: 502 Color: 3 AtkType: 2 MaxLevel: 5 Evolution: 1 }\n");
    // The rows are running totals: level 2 starts at 100 and level 3 at 300, so level 2 spans 200.
    // The leader's roleExp column gives 50 and 150 for the same levels.
    AddRows(ConfigFile::hero_exp_config,
            "row { NextLevel: 1 Exp: 0 roleExp: 0 }\nrow { NextLevel: 2 Exp: 100 roleExp: 50 }\n"
            "row { NextLevel: 3 Exp: 300 roleExp: 150 }\nrow { NextLevel: 4 Exp: 600 roleExp: 300 }\n"
            "row { NextLevel: 5 Exp: 1000 roleExp: 500 }\n");
    AddRows(ConfigFile::item_config,
            "row { ItemId: 21401 ItemType: 2 ItemName: \"Small book\" }\nrow { ItemId: 21402 ItemType: 2 ItemName: \"Book\" }\n"
            "row { ItemId: 21403 ItemType: 2 ItemName: \"Large book\" }\nrow { ItemId: 21404 ItemType: 2 ItemName: \"Grand book\" }\n");
    AddRows(ConfigFile::ui_effect_config, "row { effectId: 7000201 effectUrl: \"effects/test/hero_level_up\" }\n");
    OpenWith({"HeroResConfig", "UIEffectConfig"});
    uitest::RegisterPanel("panels/ItemCollectPopup");
    engine::Resources::RegisterPrefab("effects/test/hero_level_up", [] { return engine::GameObject::Create("LevelUp"); });
    player().roleName = "Consort Wu";
    // The player level is the second number in the level labels and also sets the cap on book use.
    player().level = 3;
    // Only the first two books are owned, which leaves the third at count 0 for the sources case.
    FillBag({playertest::Grid(1, 21401, 4), playertest::Grid(2, 21402, 2)});
    PBHero leader = playertest::Hero(1, 101, 2);
    leader.mutable_base_info()->set_hero_exp(80);
    PBHero wu = playertest::Hero(2, 102, 2, 300);
    // 150 lies 50 past the start of level 2.
    wu.mutable_base_info()->set_hero_exp(150);
    wu.mutable_fight_info()->set_atk(40);
    wu.mutable_fight_info()->set_hp(500);
    wu.mutable_fight_info()->set_wuli_def(20);
    wu.mutable_fight_info()->set_fashu_def(10);
    AddHeroes({leader, wu});
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  }

  HeroUpPopup* OpenAt(int teamPos) {
    auto b = std::make_shared<Bundle>();
    b->setValue("teamPos", teamPos);
    pm().ShowPopup(HeroUpPopup::kPath, b);
    Frames(3);
    return Open<HeroUpPopup>(HeroUpPopup::kPath);
  }
  void Info(int pos, bool isMax = false) { UpgradeInfo(pos, isMax); }
  void Used(int pos, int level, int64_t exp, int atk, int power) { BookUsed(pos, level, exp, atk, power); }
  // The prefab is registered outside the fixture object, so it is taken out again for the next
  // test.
  ~HeroUpTest() override { engine::Resources::UnregisterPrefab("effects/test/hero_level_up"); }
  int LevelUpEffects(HeroUpPopup* p) {
    int n = 0;
    // Instances of the "LevelUp" prefab are found by their "(Clone)" name.
    for (int i = 0; i < p->mTransHeroUp->childCount(); ++i) n += p->mTransHeroUp->GetChild(i)->gameObject()->name() == "LevelUp(Clone)";
    return n;
  }
  std::vector<module_hero::PBMsgHeroUseExpPillReq> Uses() {
    return SentOf<module_hero::PBMsgHeroUseExpPillReq>(module_hero::ID_HERO_USE_EXP_PILL_REQ);
  }
};

TEST_F(HeroUpTest, OpeningAsksForTheHeroAndFillsTheScreen) {
  // Drops what the scene setup sent, so that only the opening's requests are looked at.
  ForgetSent();
  HeroUpPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  const auto asked = SentOf<module_hero::PBMsgHeroUpgradeInfoReq>(module_hero::ID_HERO_UPGRADE_INFO_REQ);
  ASSERT_FALSE(asked.empty());
  // Team position 1 has been turned into pack position 2.
  EXPECT_EQ(asked.back().hero_pos(), 2);
  Info(2);
  EXPECT_EQ(p->mLabelName->text(), "Wu+1(Lv.2)");
  EXPECT_EQ(p->mLabelAtc1->text(), "Magic");
  EXPECT_EQ(p->mLabelAtcCount1->text(), "40");
  EXPECT_EQ(p->mLabelAtcCount2->text(), "45");
  EXPECT_EQ(p->mLabelBloodCount2->text(), "550");
  EXPECT_EQ(p->mLabelPower2->text(), "330");
  EXPECT_EQ(p->mLabelLvCount1->text(), "2/3");
  // The next level against player level 3.
  EXPECT_EQ(p->mLabelLvCount2->text(), "3/3");
  // 150 - 100 of 300 - 100.
  EXPECT_EQ(p->mLabelExp->text(), "50/200");
  EXPECT_EQ(p->mLabelEvoTip->text(), "Fully evolved");
  EXPECT_FLOAT_EQ(p->mGoBookRoot->transform()->localScale().x, 1.0f);
  EXPECT_FALSE(p->mBtnRoleUp->activeSelf());
  ASSERT_EQ(p->stuffGridItem.size(), 4u);
  EXPECT_EQ(p->stuffGridItem[0]->CurrentCount(), 4);
  EXPECT_EQ(p->stuffGridItem[2]->CurrentCount(), 0);
  // Compares the whole panel tree with a stored text, which catches layout changes the single
  // checks miss.
  const std::string described = uikit::DescribeUI(p->gameObject());
  EXPECT_EQ(described, golden::Text("src/hero/testdata/hero_up_popup.txt", described));
}

TEST_F(HeroUpTest, TheLeadingHeroTakesNoBooksAndCountsTheRoleColumn) {
  HeroUpPopup* p = OpenAt(0);
  ASSERT_NE(p, nullptr);
  Info(1);
  EXPECT_EQ(p->mLabelName->text(), "Consort Wu(Lv.2)");
  EXPECT_TRUE(p->mBtnRoleUp->activeSelf());
  EXPECT_TRUE(p->mGoTip->activeSelf());
  // The leader's books are hidden by scale, so the scale is checked and not the active flag.
  EXPECT_FLOAT_EQ(p->mGoBookRoot->transform()->localScale().x, 0.0f);
  EXPECT_EQ(p->mLabelPower2->text(), "");
  EXPECT_EQ(p->mLabelEvoTip->text(), "");
  EXPECT_EQ(p->mLabelExp->text(), "30/100");  // 80 - 50 of 150 - 50
}

TEST_F(HeroUpTest, TheCapAllowsTheCapRowAndRefusesOneMore) {
  struct Case {
    int roleLevel;
    int64_t exp;
    bool sent;
  };
  // Role level 3: the cap is row 4 (600); at the highest role level (5) the row of 5 itself.
  const Case cases[] = {{3, 600, true}, {3, 601, false}, {5, 1000, true}, {5, 1001, false}};
  HeroUpPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  Info(2);
  for (const Case& c : cases) {
    player().level = c.roleLevel;
    // The package gives out const heroes, so each case changes a copy and puts it back in the same
    // position.
    auto h = std::make_shared<PBHero>(*player().getHeroPkgInfoAt(2));
    h->mutable_base_info()->set_hero_exp(c.exp);
    player().heroPackage.Set(2, h);
    // Cleared per case, so a use sent by the case before is not counted.
    ForgetSent();
    // Calls the popup directly and so skips the book's own level check; only the hero's cap
    // decides here.
    p->onClickExpPill(p->stuffGridItem[0].get());
    Frames(5);  // the book's 0.3 s flight
    const auto uses = Uses();
    EXPECT_EQ(uses.size(), c.sent ? 1u : 0u) << c.roleLevel << "/" << c.exp;
    if (c.sent && !uses.empty()) {
      EXPECT_EQ(uses[0].hero_pack_pos(), 2);
      EXPECT_EQ(uses[0].exp_pill_id(), 21401);
      EXPECT_EQ(uses[0].use_type(), module_hero::USE_1_EXP_PILL);
    } else {
      EXPECT_EQ(LastToast(), "The hero may not pass your level");
    }
  }
}

TEST_F(HeroUpTest, ABookNotOwnedOpensItsSources) {
  HeroUpPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  Info(2);
  ForgetSent();
  // This book has count 0, so UseBook takes its other branch and sends nothing.
  p->onClickExpPill(p->stuffGridItem[2].get());
  Frames(5);
  EXPECT_TRUE(Uses().empty());
  ASSERT_TRUE(IsOpen("panels/ItemCollectPopup"));
  BundlePtr b = BundleOf("panels/ItemCollectPopup");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int>("item_id"), 21403);
}

TEST_F(HeroUpTest, WrapsCountLevelsAndOneSummedPopupFollows) {
  HeroUpPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  Info(2);
  // A use that passes no level: the change waits.
  Used(2, 2, 200, 3, 10);
  // Enough frames for the bar to finish; with no level passed, onFinish returns before the popup.
  Frames(20);
  EXPECT_FALSE(IsOpen(AttrChangePopup::kPath));
  ASSERT_NE(p->heroAttrChange(), nullptr);
  // One that passes three levels: three wraps, one effect at most, one popup with the sum.
  ForgetSent();
  Used(2, 5, 1000, 7, 20);
  // The reply alone does not move the shown level; only the wraps do.
  EXPECT_EQ(p->currentLevel(), 2);
  int mostEffects = 0;
  // Bounded at 40 steps of 0.1 s, so a popup that does not open fails the check below instead of
  // hanging the test.
  for (int i = 0; i < 40 && !IsOpen(AttrChangePopup::kPath); ++i) {
    Frame(0.1f);
    // The highest count is kept, because the effect may be gone by the end of the loop.
    mostEffects = std::max(mostEffects, LevelUpEffects(p));
  }
  EXPECT_EQ(p->currentLevel(), 5);
  // The three wraps come within 1.8 s of each other: one level-up effect.
  EXPECT_EQ(mostEffects, 1);
  ASSERT_TRUE(IsOpen(AttrChangePopup::kPath));
  auto change = ShownAttrChange();
  ASSERT_NE(change, nullptr);
  // 3 from the first use and 7 from the second; power is 10 + 20.
  EXPECT_EQ(change->atk(), 10);
  EXPECT_EQ(change->power(), 30);
  // The sum is given up once shown, so the next round starts empty.
  EXPECT_EQ(p->heroAttrChange(), nullptr);
  const auto asked = SentOf<module_hero::PBMsgHeroUpgradeInfoReq>(module_hero::ID_HERO_UPGRADE_INFO_REQ);
  // The run with no level gained asks for nothing, and three wraps still end in a single request.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].hero_pos(), 2);
}

// The summed change of several uses adds every gain: attack, defence, health and power.
TEST(HeroAttrSum, EveryGainOfEachReplyIsAdded) {
  // Builds a use reply as AddAttrChange reads it, with the change under the key "change".
  auto reply = [](int atk, int def, int hp, int power) {
    auto change = std::make_shared<module_hero::PBHeroAttrChange>();
    change->set_atk(atk);
    change->set_def(def);
    change->set_hp(hp);
    change->set_power(power);
    auto b = std::make_shared<Bundle>();
    b->setValue("change", change);
    return b;
  };
  std::shared_ptr<module_hero::PBHeroAttrChange> sum;
  hero::AddAttrChange(sum, nullptr);
  EXPECT_EQ(sum, nullptr) << "a reply without a change starts no sum";
  hero::AddAttrChange(sum, reply(1, 2, 3, 4));
  // A bundle without a change between two real ones must leave the sum as it is.
  hero::AddAttrChange(sum, std::make_shared<Bundle>());
  hero::AddAttrChange(sum, reply(10, 20, 30, 40));
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->atk(), 11);
  EXPECT_EQ(sum->def(), 22);
  EXPECT_EQ(sum->hp(), 33);
  EXPECT_EQ(sum->power(), 44);
}

TEST_F(HeroUpTest, AtTheMaximumBooksAreGreyAndDoNothing) {
  HeroUpPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  // The book has count 4, so UseBook passes it on and the stop comes from isMax in setUserEffect.
  Info(2, true);
  EXPECT_EQ(p->mLabelPower2->text(), "");
  ForgetSent();
  p->onClickExpPill(p->stuffGridItem[0].get());
  Frames(5);
  EXPECT_TRUE(Uses().empty());
}

TEST_F(HeroUpTest, OnlyTheBackKeyTellsTheTeamScreen) {
  HeroUpPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  net::BusRecorder refresh{{MsgID::HERO_LEVELUP_REFRESH}};
  // The handler does not use its argument, so null will do.
  p->onClickBack(nullptr);
  Frames(5);
  EXPECT_FALSE(IsOpen(HeroUpPopup::kPath));
  EXPECT_TRUE(refresh.events.empty());
  // The first close took the popup away, so the back key needs a new one.
  p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->onBackKey());
  Frames(5);
  EXPECT_FALSE(IsOpen(HeroUpPopup::kPath));
  EXPECT_EQ(refresh.events.size(), 1u);
}

TEST_F(HeroUpTest, ACriticalUseGrowsItsEffectAndTakesItAway) {
  HeroUpPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  Info(2);
  auto b = std::make_shared<Bundle>();
  b->setValue("HeroPos", 2);
  b->setValue("IsCirt", true);
  // Sent straight on the message bus. The bundle has no change and the hero's level is the same,
  // so only the critical effect is in play.
  MsgManager::Instance().SendMsg(MsgID::HERO_UPGRADE_POPUP_UP, b);
  Frames(3);  // 0.2 s and a little
  EXPECT_FLOAT_EQ(p->UpEffect->transform()->localScale().x, 1.0f);
  Frames(4);  // 0.7 s
  EXPECT_FLOAT_EQ(p->UpEffect->transform()->localScale().x, 1.0f);
  Frames(4);  // past 0.8 s after it grew
  EXPECT_FLOAT_EQ(p->UpEffect->transform()->localScale().x, 0.0f);
}

}  // namespace
