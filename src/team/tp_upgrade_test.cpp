/*
 * Exercises the upgrade tab inside the real team popup, reached through the information tab's
 * button as a player would reach it. Helpers feed in the server's replies, frames are stepped by
 * hand so that flights and bar turns advance, and the checks read labels, scales, bus events and
 * the recorded requests. Most numbers follow from the fixture's experience values, so changing
 * those means reworking the expected texts.
 */
#include "team/tp_upgrade.h"

#include <gtest/gtest.h>

#include <string>

#include "core/msg_id.h"
#include "engine/transform.h"
#include "hero/attr_change_popup.h"
#include "hero/module_hero.pb.h"
#include "net/net_test_support.h"
#include "team/hero_team_popup.h"
#include "team/team_test_support.h"
#include "team/tp_infos.h"

namespace {

using module_hero::PBHero;

class TpUpgradeTest : public teamtest::Scene {
 protected:
  TpUpgradeTest() {
    FillBag({playertest::Grid(1, 21401, 4), playertest::Grid(2, 21402, 2)});
    // Hero 1 stands 200 into a level that runs from 9500 to 10000. Hero 2, at level 18, stands 300
    // into one that runs from 17000 to 18000.
    SetExp(1, 9700);
    SetExp(2, 17300);
  }

  // Puts a changed copy of the hero back into the pack instead of editing the stored one. A level
  // of zero or less, as by default, keeps the hero's present level.
  void SetExp(int pos, int64_t exp, int level = -1) {
    auto h = std::make_shared<PBHero>(*player().getHeroPkgInfoAt(pos));
    h->mutable_base_info()->set_hero_exp(exp);
    if (level > 0) h->mutable_base_info()->set_hero_level(level);
    player().heroPackage.Set(pos, h);
  }

  // The team screen at that position, switched to the upgrade tab by the information tab's button.
  TpUpgrade* OpenUpgrade(int teamPos, int framesAfterTap = 2) {
    auto b = std::make_shared<Bundle>();
    b->setValue("teamPos", teamPos);
    pm().ShowPopup(HeroTeamPopup::kPath, b);
    Frames(3);
    team = Open<HeroTeamPopup>(HeroTeamPopup::kPath);
    // A null return makes the caller's ASSERT_NE fail, so the test ends before using a missing
    // tab.
    if (!team) return nullptr;
    infos = dynamic_cast<TpInfos*>(team->mTpmanager->current());
    if (!infos) return nullptr;
    // Drops what opening the popup sent, so the requests counted later come from the switch of
    // tabs onwards.
    ForgetSent();
    infos->onClickBooks();
    Frames(framesAfterTap);
    return dynamic_cast<TpUpgrade*>(team->mTpmanager->current());
  }
  void Info(int pos, bool isMax = false) { UpgradeInfo(pos, isMax); }
  // The power gain is sent as twice the attack gain, which lets one number check both sums in the
  // popup.
  void Used(int pos, int level, int64_t exp, int atk, bool crit = false) { BookUsed(pos, level, exp, atk, atk * 2, crit); }
  std::vector<module_hero::PBMsgHeroUseExpPillReq> Uses() {
    return SentOf<module_hero::PBMsgHeroUseExpPillReq>(module_hero::ID_HERO_USE_EXP_PILL_REQ);
  }
  std::vector<module_hero::PBMsgHeroUpgradeInfoReq> Previews() {
    return SentOf<module_hero::PBMsgHeroUpgradeInfoReq>(module_hero::ID_HERO_UPGRADE_INFO_REQ);
  }
  static float Scale(const engine::Ref<engine::GameObject>& go) { return go->transform()->localScale().x; }

  HeroTeamPopup* team = nullptr;
  TpInfos* infos = nullptr;
};

TEST_F(TpUpgradeTest, TheBooksButtonShowsTheTabWhichAsksForThePreviewAndFillsOnItsReply) {
  TpUpgrade* tab = OpenUpgrade(1);
  ASSERT_NE(tab, nullptr);
  const auto asked = Previews();
  ASSERT_EQ(asked.size(), 1u);
  // Team position 1 holds the hero at pack position 2; requests and replies use the pack position.
  EXPECT_EQ(asked[0].hero_pos(), 2);
  EXPECT_FLOAT_EQ(Scale(tab->mGoBookRoot), 0.0f) << "the row waits for the reply";
  Info(2);
  EXPECT_EQ(tab->packPos(), 2);
  EXPECT_EQ(tab->mLabelLvCount1->text(), "Lv.18");
  EXPECT_EQ(tab->mLabelLvCount2->text(), "Lv.19");
  EXPECT_EQ(tab->mLabelAtc1->text(), "Magic");
  // The second column is the first plus the gain in the reply, so the check holds whatever the
  // hero's base values are.
  EXPECT_EQ(tab->mLabelAtcCount2->text(), std::to_string(std::stoi(tab->mLabelAtcCount1->text()) + 5));
  EXPECT_EQ(tab->mLabelBloodCount2->text(), std::to_string(std::stoi(tab->mLabelBloodCount1->text()) + 50));
  EXPECT_EQ(tab->mLabelExp->text(), "300/1000");
  EXPECT_NEAR(tab->mExpBar->currentRatio(), 0.3f, 1e-4);
  EXPECT_FLOAT_EQ(Scale(tab->mGoBookRoot), 1.0f);
  EXPECT_FALSE(tab->mGoTip->activeSelf());
  EXPECT_EQ(tab->stuffGridItem[0]->CurrentCount(), 4);
  EXPECT_EQ(tab->stuffGridItem[1]->CurrentCount(), 2);
  // The fixture's bag has no 21404, the id of the book at index 3.
  EXPECT_EQ(tab->stuffGridItem[3]->CurrentCount(), 0);
  EXPECT_EQ(tab->stuffGridItem[0]->mLabelCount->text(), "x4");
  // A preview another screen asked for another hero leaves the page alone.
  Info(3);
  EXPECT_EQ(tab->packPos(), 2);
  EXPECT_EQ(tab->mLabelLvCount1->text(), "Lv.18");
}

// The reply may come before the new tab's first frame: it is not lost, and
// the tab's start keeps the row it filled.
TEST_F(TpUpgradeTest, APreviewBeforeTheNewTabsFirstFrameIsShown) {
  // With no frame after the tap, Start is still pending although the request has gone out.
  TpUpgrade* tab = OpenUpgrade(1, 0);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(Previews().size(), 1u);
  Info(2);
  Frames(2);
  EXPECT_EQ(tab->packPos(), 2);
  EXPECT_EQ(tab->mLabelExp->text(), "300/1000");
  EXPECT_FLOAT_EQ(Scale(tab->mGoBookRoot), 1.0f);
  EXPECT_EQ(tab->stuffGridItem[0]->CurrentCount(), 4);
  EXPECT_EQ(tab->stuffGridItem[1]->CurrentCount(), 2);
}

TEST_F(TpUpgradeTest, AUseLowersTheCountAtOnceAndAsksTheServerWhenTheFlightLands) {
  TpUpgrade* tab = OpenUpgrade(1);
  ASSERT_NE(tab, nullptr);
  Info(2);
  ForgetSent();
  tab->stuffGridItem[1]->OnClicked();
  // Checked before any frame runs: the drop from 2 to 1 is the page's own and waits for no reply.
  EXPECT_EQ(tab->stuffGridItem[1]->CurrentCount(), 1);
  ASSERT_EQ(tab->mTransEffectRoot->childCount(), 1);
  EXPECT_EQ(tab->mTransEffectRoot->GetChild(0)->localPosition(), engine::Vector3(-70, -350, 0));
  EXPECT_TRUE(Uses().empty()) << "nothing is sent before the book lands";
  Frames(5);
  const auto uses = Uses();
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].hero_pack_pos(), 2);
  EXPECT_EQ(uses[0].exp_pill_id(), 21402);
  EXPECT_EQ(uses[0].use_type(), module_hero::USE_1_EXP_PILL);
  EXPECT_EQ(tab->mTransEffectRoot->childCount(), 0) << "the copy is gone";
  // The bag's change (a use the server refused leaves the book where it was) shows.
  FillBag({playertest::Grid(1, 21401, 4), playertest::Grid(2, 21402, 2), playertest::Grid(3, 21404, 1)});
  // The bag still holds two of 21402, so the count lowered to 1 returns to 2.
  MsgManager::Instance().SendMsg(MsgID::PACK_UPDATE);
  EXPECT_EQ(tab->stuffGridItem[1]->CurrentCount(), 2);
  EXPECT_EQ(tab->stuffGridItem[3]->CurrentCount(), 1);
  EXPECT_EQ(tab->stuffGridItem[3]->mLabelCount->text(), "x1");
}

TEST_F(TpUpgradeTest, BooksThatMayNotBeUsedSendNothing) {
  struct Case {
    const char* name;
    int book;
    int roleLevel;
    int64_t exp;
    const char* toast;
  };
  // The first case meets the level of 40 that book 3 needs, leaving its empty count as the reason.
  // The last uses book 0, which is owned and open from level 1, so the refusal comes from the
  // hero's experience against the role's level.
  const Case cases[] = {
      {"none owned", 3, 40, 17300, ""},
      {"below the book's level", 3, 30, 17300, ""},
      {"past the role's next level", 0, 30, 30001, "The hero may not pass your level"},
  };
  TpUpgrade* tab = OpenUpgrade(1);
  ASSERT_NE(tab, nullptr);
  Info(2);
  for (const Case& c : cases) {
    player().level = c.roleLevel;
    SetExp(2, c.exp);
    const int before = tab->stuffGridItem[static_cast<size_t>(c.book)]->CurrentCount();
    ForgetSent();
    tab->stuffGridItem[static_cast<size_t>(c.book)]->OnClicked();
    Frames(5);
    EXPECT_TRUE(Uses().empty()) << c.name;
    // An unchanged count shows that the refusal came before the page lowered it.
    EXPECT_EQ(tab->stuffGridItem[static_cast<size_t>(c.book)]->CurrentCount(), before) << c.name;
    if (*c.toast) {
      EXPECT_EQ(LastToast(), c.toast) << c.name;
    }
  }
  // A grey button at the role's level shows why.
  player().level = 30;
  // The book at index 3 opens at level 40 and the role is at 30.
  tab->stuffGridItem[3]->OnClicked();
  EXPECT_EQ(LastToast(), "From level 40: Grand book");
}

TEST_F(TpUpgradeTest, TwoLevelsTurnTheBarTwiceAndOneSummedPopupFollows) {
  TpUpgrade* tab = OpenUpgrade(1);
  ASSERT_NE(tab, nullptr);
  Info(2);
  // Must exist before the uses, since it records what is sent while it listens.
  net::BusRecorder levels{{MsgID::HERO_LEVELUP_REFRESH}};
  // A use within the level: the bar moves, the change waits.
  Used(2, 18, 17800, 3);
  Frames(20);
  EXPECT_EQ(tab->mLabelExp->text(), "800/1000");
  // No level was passed, so the gain of 3 is kept back for the next popup.
  EXPECT_FALSE(IsOpen(AttrChangePopup::kPath));
  EXPECT_TRUE(levels.events.empty());
  ASSERT_NE(tab->heroAttrChange(), nullptr);
  // One that passes two levels.
  ForgetSent();
  Used(2, 20, 19400, 7);
  // The reply already says 20, but the page's level rises turn by turn.
  EXPECT_EQ(tab->currentLevel(), 18);
  // Steps until the popup opens, with a bound of 60 frames so that a bar that stalls fails the
  // checks below instead of hanging.
  for (int i = 0; i < 60 && !IsOpen(AttrChangePopup::kPath); ++i) Frame(0.1f);
  EXPECT_EQ(tab->currentLevel(), 20);
  ASSERT_EQ(levels.events.size(), 2u);
  ASSERT_NE(levels.events[0].second, nullptr);
  ASSERT_NE(levels.events[1].second, nullptr);
  EXPECT_EQ(levels.events[0].second->getValue<int>("level"), 19);
  EXPECT_EQ(levels.events[1].second->getValue<int>("level"), 20);
  EXPECT_EQ(team->mLabelName->text(), "Wu+1(Lv.20)");
  EXPECT_EQ(tab->mLabelExp->text(), "400/1000");
  EXPECT_NEAR(tab->mExpBar->currentRatio(), 0.4f, 1e-3);
  EXPECT_FALSE(tab->mEffectUp1->activeSelf());
  ASSERT_TRUE(IsOpen(AttrChangePopup::kPath));
  auto change = ShownAttrChange();
  ASSERT_NE(change, nullptr);
  // Attack is 3 + 7 and power 6 + 14, the gains of both uses.
  EXPECT_EQ(change->atk(), 10);
  EXPECT_EQ(change->power(), 20);
  // The sum is gone once shown, so the next popup starts from nothing.
  EXPECT_EQ(tab->heroAttrChange(), nullptr);
  const auto asked = Previews();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().hero_pos(), 2);
}

TEST_F(TpUpgradeTest, APreviewWhileTheBarTurnsWaitsForItsEnd) {
  TpUpgrade* tab = OpenUpgrade(1);
  ASSERT_NE(tab, nullptr);
  Info(2);
  Used(2, 19, 18500, 4);
  ASSERT_TRUE(tab->mExpBar->running());
  Info(2);
  // Had the preview been accepted, the level would have jumped to 19 at once and the bar's turn
  // would then have counted it to 20.
  EXPECT_EQ(tab->currentLevel(), 18) << "the bar counts the levels";
  for (int i = 0; i < 40 && !IsOpen(AttrChangePopup::kPath); ++i) Frame(0.1f);
  EXPECT_EQ(tab->currentLevel(), 19);
  EXPECT_TRUE(IsOpen(AttrChangePopup::kPath));
}

// A slow frame (a busy machine, a picture taken) that carries the bar past the level's end
// and on beyond where it stood: the level is still counted and its change shown.
TEST_F(TpUpgradeTest, ALevelPassedWithinOneLongFrameStillShowsItsChange) {
  TpUpgrade* tab = OpenUpgrade(1);
  ASSERT_NE(tab, nullptr);
  Info(2);
  net::BusRecorder levels{{MsgID::HERO_LEVELUP_REFRESH}};
  Used(2, 19, 18500, 4);
  ASSERT_TRUE(tab->mExpBar->running());
  // One step longer than the whole scroll. The bar goes from 0.3 to 0.5 of the next level, so its
  // position alone, which only grew, would not reveal that a level was passed.
  Frame(5.0f);
  for (int i = 0; i < 40 && !IsOpen(AttrChangePopup::kPath); ++i) Frame(0.1f);
  EXPECT_EQ(tab->currentLevel(), 19);
  EXPECT_EQ(levels.events.size(), 1u);
  EXPECT_TRUE(IsOpen(AttrChangePopup::kPath));
}

TEST_F(TpUpgradeTest, TheRoleHeroUsesTheRoleColumnAndTheTopLevelAFullBarWithNoUse) {
  TpUpgrade* tab = OpenUpgrade(0);
  ASSERT_NE(tab, nullptr);
  Info(1);
  EXPECT_EQ(tab->mLabelExp->text(), "200/500");  // 9700 - 9500 of 10000 - 9500
  EXPECT_TRUE(tab->mGoTip->activeSelf());
  EXPECT_FLOAT_EQ(Scale(tab->mGoBookRoot), 0.0f);
  EXPECT_EQ(tab->mLabelLvCount2->text(), "");
  // Wu at the table's top level.
  team->onNext();
  Frames(1);
  // At the top level the label shows the total on both sides instead of progress into a level.
  SetExp(2, 30000, 31);
  Info(2, true);
  EXPECT_TRUE(tab->isMaxLevel());
  EXPECT_EQ(tab->mLabelExp->text(), "30000/30000");
  EXPECT_FLOAT_EQ(Scale(tab->mGoBookRoot), 1.0f);
  EXPECT_EQ(tab->mLabelLvCount2->text(), "");
  ForgetSent();
  // This book has a count of 4, so the empty-count test is not what stops the use.
  tab->stuffGridItem[0]->OnClicked();
  Frames(5);
  EXPECT_TRUE(Uses().empty());
}

TEST_F(TpUpgradeTest, ACriticalUseGrowsItsEffectAndTakesItAway) {
  TpUpgrade* tab = OpenUpgrade(1);
  ASSERT_NE(tab, nullptr);
  Info(2);
  // 17400 stays within level 18, so the effect is tested without a level change. It is at full
  // size after 2 and 8 frames and gone after 12.
  Used(2, 18, 17400, 1, true);
  Frames(2);
  EXPECT_FLOAT_EQ(Scale(tab->UpEffect), 1.0f);
  Frames(6);
  EXPECT_FLOAT_EQ(Scale(tab->UpEffect), 1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(Scale(tab->UpEffect), 0.0f);
}

TEST_F(TpUpgradeTest, TheTabsAreKeptAndHiddenByScaleAndTheBackButtonReturns) {
  TpUpgrade* tab = OpenUpgrade(2);
  ASSERT_NE(tab, nullptr);
  EXPECT_FLOAT_EQ(infos->transform()->localScale().x, 0.0f);
  // Hiding is by scale alone, which is why the checks read scales instead of active flags.
  EXPECT_TRUE(infos->gameObject()->activeSelf()) << "hidden tabs stay active";
  tab->onClickBack();
  EXPECT_EQ(team->mTpmanager->current(), infos);
  EXPECT_FLOAT_EQ(infos->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 0.0f);
  EXPECT_EQ(infos->teamPos(), 2);
  infos->onClickBooks();
  // Reuse means that fields such as the last preview's position survive between visits.
  EXPECT_EQ(team->mTpmanager->tab(tpType::tPheroUpgrade), tab) << "the instance is reused";
  EXPECT_FLOAT_EQ(tab->transform()->localScale().x, 1.0f);
}

}  // namespace
