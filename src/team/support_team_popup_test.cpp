/*
 * Opens the support screen through the popup manager, over a scene whose team, support heroes and
 * player level the tests choose, and reads the result back from the popup's slots, blocks and
 * labels. Popups appear, scroll and close over several frames, so a test steps frames between
 * acting and checking. SupportTest runs enough frames for a short team's blocks to be complete,
 * while SupportLongTeamTest stops at the first frame that has blocks, to catch the list half made.
 * The last test needs no popup and drives a support card built by hand.
 */
#include "team/support_team_popup.h"

#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "engine/transform.h"
#include "hero/partner_change_popup.h"
#include "prefab_kit/layout_test_support.h"
#include "team/bond_test_support.h"

namespace {

// Support slots open at 24, 28, 32, 36, 40 and 45. Mei, Zhao and Lin in the
// team (blocks of 3, 1 and no bonds), Gao in the first support slot.
class SupportTest : public bondtest::Scene {
 protected:
  SupportTest() { Collection({1, 2, 3}, {5}); }
  // Three frames cover the opening and the blocks of this three-hero team. The result can be null,
  // so the tests assert it before use.
  HeroSupportPopup* OpenSupport() {
    pm().ShowPopup(HeroSupportPopup::kPath, nullptr);
    Frames(3);
    return Open<HeroSupportPopup>(HeroSupportPopup::kPath);
  }
};

TEST_F(SupportTest, SlotsShowTheirHeroTheirAddIconOrTheirOpeningLevel) {
  struct Slot {
    const char* name;   // the hero shown, "" for none
    bool add;           // the add icon of an open empty slot
    const char* level;  // the opening level of a locked slot, "" when open
  };
  struct Case {
    int level;
    std::vector<Slot> slots;
  };
  // Reaching the opening level is enough: at 36 the fourth slot (opens at 36) is open and the
  // fifth (40) is locked. At 25 just the first slot's 24 is reached.
  const Case cases[] = {
      {36, {{"Gao", false, ""}, {"", true, ""}, {"", true, ""}, {"", true, ""}, {"", false, "Lv.40"}, {"", false, "Lv.45"}}},
      // The first slot's level reached, the second's not.
      {25, {{"Gao", false, ""}, {"", false, "Lv.28"}, {"", false, "Lv.32"}, {"", false, "Lv.36"}, {"", false, "Lv.40"},
            {"", false, "Lv.45"}}},
  };
  for (const Case& c : cases) {
    // The level has to be set before the popup opens, since each round checks a freshly opened
    // one.
    player().level = c.level;
    HeroSupportPopup* popup = OpenSupport();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->supports().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      const MyTeamProto* slot = popup->supports()[i].get();
      const Slot& want = c.slots[i];
      const std::string what = "level " + std::to_string(c.level) + " slot " + std::to_string(i + 1);
      // Slots number themselves from 1 while the vector counts from 0.
      EXPECT_EQ(slot->index(), static_cast<int>(i) + 1) << what;
      EXPECT_FLOAT_EQ(slot->transform()->localPosition().x, 85.0f * static_cast<float>(i)) << what;
      EXPECT_EQ(slot->mLabelName->text(), want.name) << what;
      // A slot without a hero may have no card at all or a hidden one; both pass. The first
      // character of the wanted name is 0 for an empty string, which stands for no hero.
      EXPECT_EQ(slot->card() != nullptr && slot->card()->gameObject()->activeSelf(), *want.name != 0) << what;
      EXPECT_EQ(slot->mGOIconAdd->activeSelf(), want.add) << what;
      EXPECT_EQ(slot->mGoFrame->activeSelf(), *want.name == 0) << what;
      EXPECT_EQ(slot->locked(), *want.level != 0) << what;
      EXPECT_EQ(slot->mLabelLimitLevel->gameObject()->activeSelf(), *want.level != 0) << what;
      if (*want.level) {
        EXPECT_EQ(slot->mLabelLimitLevel->text(), want.level) << what;
      }
    }
    // The battle-team row: the role's name for the first hero.
    ASSERT_EQ(popup->teamSlots().size(), 3u);
    EXPECT_EQ(popup->teamSlots()[0]->mLabelName->text(), "Wen");
    EXPECT_EQ(popup->teamSlots()[1]->mLabelName->text(), "Zhao");
    EXPECT_FALSE(popup->teamSlots()[1]->mGoFrame->activeSelf());
    // The popup must be gone before the next round, or that round could find the old one with the
    // old level's slots.
    pm().ClosePopup(HeroSupportPopup::kPath);
    Frames(2);
  }
}

TEST_F(SupportTest, AnOpenSlotOpensTheHeroChangeForItAndALockedOneNothing) {
  HeroSupportPopup* popup = OpenSupport();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->supports().size(), 6u);
  // Index 4 is the fifth slot. The scene's starting level has to lie from 32 to 39 here, so that
  // the third slot is open and this one is not.
  popup->supports()[4]->OnClick();  // locked (level 40)
  Frames(3);
  EXPECT_EQ(BundleOf(PartnerChangePopup::kPath), nullptr);
  popup->supports()[2]->OnClick();  // open and empty: support slot 2 from 0
  Frames(3);
  BundlePtr bundle = BundleOf(PartnerChangePopup::kPath);
  ASSERT_NE(bundle, nullptr);
  // The third slot calls itself 3, but the bundle counts from 0 and carries 2 under both keys.
  EXPECT_EQ(bundle->getValue<int>("hero"), 2);
  EXPECT_EQ(bundle->getValue<int>("teamIndex"), 2);
}

TEST_F(SupportTest, BlocksStackAndATeamSlotScrollsItsBlockToTheTop) {
  HeroSupportPopup* popup = OpenSupport();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->joinInfos().size(), 3u);
  // Each top is the one before less that block's height: -30 - 390 = -420, then -420 - 170 = -590.
  const float tops[] = {-30, -420, -590};  // blocks of 390, 170 and 60
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(popup->joinInfos()[i]->transform()->localPosition().y, tops[i]) << i;
    EXPECT_FLOAT_EQ(popup->blockTops().at(static_cast<int>(i) + 1), tops[i]) << i;
  }
  // The frame ends at the foot of the last block: 30 above the first one, then 390 + 170 + 60,
  // makes 650.
  EXPECT_EQ(popup->mWidgetFrame->height(), 650);
  popup->teamSlots()[2]->OnClick();
  EXPECT_TRUE(popup->mGoSelect->activeSelf());
  // The select frame moves to the tapped slot: two steps of 85 from the first.
  EXPECT_FLOAT_EQ(popup->mGoSelect->transform()->localPosition().x, 170.0f);
  EXPECT_FLOAT_EQ(popup->mGoSelect->transform()->localPosition().y, popup->teamSlots()[2]->transform()->localPosition().y);
  // The scroll is animated, so its end is read after 20 frames and with a small tolerance. The
  // list rises by the block's depth of 590 plus mStarHeight, 682 in all.
  Frames(20);
  EXPECT_NEAR(popup->mTransRoot->localPosition().y, 92.0f + 590.0f, 0.01f);
}

// The chosen team slot's frame stands round the slot, its foot above the slot's name: the name is not
// printed across it.
TEST_F(SupportTest, TheChosenSlotsFrameLeavesItsNameClear) {
  HeroSupportPopup* popup = OpenSupport();
  ASSERT_NE(popup, nullptr);
  for (size_t i = 0; i < popup->teamSlots().size(); ++i) {
    MyTeamProto* slot = popup->teamSlots()[i].get();
    // A slot that is hidden or has no name prints nothing the frame could cover.
    if (!slot->gameObject()->activeInHierarchy() || slot->mLabelName->text().empty()) continue;
    slot->OnClick();
    Frames(2);
    ASSERT_TRUE(popup->mGoSelect->activeSelf());
    // The name is measured by the area its letters print on, not by its label's box, which may be
    // wider.
    EXPECT_FALSE(prefab_kit::layout::Overlap(prefab_kit::layout::PrintedArea(slot->mLabelName.get()),
                                             prefab_kit::layout::Area(popup->mGoSelect->transform())))
        << slot->mLabelName->text();
  }
}

// Blocks under the area's first view follow one a frame; a team slot's tap
// makes the ones still missing at once, and the list stacks as it would have.
class SupportLongTeamTest : public bondtest::Scene {
 protected:
  SupportLongTeamTest() { Collection({1, 2, 3, 4, 6}, {5}); }
  // The popup once its first blocks are made (a few frames after the ask), or null.
  HeroSupportPopup* OpenWithBlocks() {
    // Frames are stepped one at a time and the popup is returned as soon as it has a block.
    // Running all three at once would let later blocks appear before the test looks.
    pm().ShowPopup(HeroSupportPopup::kPath, nullptr);
    for (int i = 0; i < 3; ++i) {
      Frames(1);
      HeroSupportPopup* popup = Open<HeroSupportPopup>(HeroSupportPopup::kPath);
      if (popup && !popup->joinInfos().empty()) return popup;
    }
    return nullptr;
  }
};

TEST_F(SupportLongTeamTest, BlocksUnderTheFirstViewFollowOneAFrame) {
  HeroSupportPopup* popup = OpenWithBlocks();
  ASSERT_NE(popup, nullptr);
  // The opening frame: the blocks of 390 and 170 reach under the area's 460.
  ASSERT_EQ(popup->joinInfos().size(), 2u);
  EXPECT_FALSE(popup->allBlocksMade());
  // The second block starts at -420, still inside the 460, so it is made at once. The third would
  // start at -590 and has to wait; the frame is 590 high until then.
  EXPECT_EQ(popup->mWidgetFrame->height(), 590);
  // The limit of five frames ends the loop even if the blocks stop coming; three are due.
  for (int frame = 0; frame < 5 && !popup->allBlocksMade(); ++frame) {
    const size_t before = popup->joinInfos().size();
    Frames(1);
    EXPECT_EQ(popup->joinInfos().size(), before + 1) << frame;
  }
  ASSERT_TRUE(popup->allBlocksMade());
  ASSERT_EQ(popup->joinInfos().size(), 5u);
  // Stacked as the opening frame's two: the first at the area's top, each under the one before.
  EXPECT_FLOAT_EQ(popup->joinInfos()[0]->transform()->localPosition().y, HeroSupportPopup::kFirstBlockTop);
  EXPECT_FLOAT_EQ(popup->joinInfos()[1]->transform()->localPosition().y, HeroSupportPopup::kFirstBlockTop - 390.0f);
  float top = HeroSupportPopup::kFirstBlockTop;
  for (size_t i = 0; i < 5; ++i) {
    const float y = popup->joinInfos()[i]->transform()->localPosition().y;
    if (i > 0) {
      EXPECT_LT(y, top) << i;
    }
    EXPECT_FLOAT_EQ(popup->blockTops().at(static_cast<int>(i) + 1), y) << i;
    top = y;
  }
  EXPECT_LT(top, -590.0f);
  EXPECT_EQ(popup->joinInfos()[4]->gameObject()->name(), "JoinInfos5");
  Frames(3);
  EXPECT_EQ(popup->joinInfos().size(), 5u) << "nothing more once all are made";
}

TEST_F(SupportLongTeamTest, AClosingPopupMakesNoMoreBlocks) {
  HeroSupportPopup* popup = OpenWithBlocks();
  ASSERT_NE(popup, nullptr);
  // The popup pointer may dangle once the close is over, so the test holds a Ref to its object,
  // which turns null when the object is destroyed. The popup is read only while that Ref holds.
  engine::Ref<engine::GameObject> object = popup->gameObject();
  ASSERT_EQ(popup->joinInfos().size(), 2u);
  popup->onClickBack(nullptr);
  Frames(1);
  if (object) {
    EXPECT_EQ(popup->joinInfos().size(), 2u) << "the close plays: nothing more is made";
  }
  Frames(30);
  EXPECT_FALSE(object) << "closed";
}

TEST_F(SupportLongTeamTest, ATeamSlotForABlockNotMadeYetMakesTheRestAndScrollsToIt) {
  HeroSupportPopup* popup = OpenWithBlocks();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->joinInfos().size(), 2u);
  // The fifth slot's block is not made yet. The tap makes the missing ones before it returns, so
  // the checks below need no frame in between.
  popup->teamSlots()[4]->OnClick();
  ASSERT_TRUE(popup->allBlocksMade());
  ASSERT_EQ(popup->joinInfos().size(), 5u);
  const float top = popup->joinInfos()[4]->transform()->localPosition().y;
  EXPECT_FLOAT_EQ(popup->blockTops().at(5), top);
  EXPECT_GT(popup->mWidgetFrame->height(), static_cast<int>(-top)) << "the frame holds the last block";
  Frames(20);
  // The same rule as for a short team: the list ends at mStarHeight less the block's top, which is
  // negative and so adds to it.
  EXPECT_NEAR(popup->mTransRoot->localPosition().y, HeroSupportPopup::mStarHeight - top, 0.01f);
}

TEST_F(SupportTest, ASupportChangeRedrawsTheSlotsAndTheActiveBondsInPlace) {
  HeroSupportPopup* popup = OpenSupport();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->joinInfos().size(), 3u);
  // The bar's address is kept to show later that the same bar was recoloured, not replaced by a
  // new one.
  const TpDetailJoinBar* inner = popup->joinInfos()[0]->bars()[1].get();
  EXPECT_FALSE((*popup->joinInfos()[0]->joinDatas())[1].IsActive);
  // The server confirms Hua in the second slot and Mei's Inner bond.
  Support({5, 4});
  ReportActive(0, 3, module_hero::E_HERO_JOIN);
  // The new support and the active bond are put in place before the message goes out, because the
  // redraw it sets off shows the data as it stands then.
  MsgManager::Instance().SendMsg(MsgID::UPDATE_HERO_SUPPORTTEAM, nullptr);
  Frames(1);
  EXPECT_EQ(popup->supports()[1]->mLabelName->text(), "Hua");
  EXPECT_FALSE(popup->supports()[1]->mGOIconAdd->activeSelf());
  EXPECT_EQ(popup->joinInfos()[0]->bars()[1].get(), inner);
  EXPECT_TRUE((*popup->joinInfos()[0]->joinDatas())[1].IsActive);
  EXPECT_EQ(inner->mLabelTitle->color(), BondBars::kGreen);
}

TEST_F(SupportTest, TheBackButtonCloses) {
  HeroSupportPopup* popup = OpenSupport();
  ASSERT_NE(popup, nullptr);
  // The key has to report itself as handled, and the popup has to be gone three frames later.
  EXPECT_TRUE(popup->onBackKey());
  Frames(3);
  EXPECT_EQ(Open<HeroSupportPopup>(HeroSupportPopup::kPath), nullptr);
}

TEST_F(SupportTest, ASupportCardShowsItsHeroOrItsLock) {
  // The card is put together without a prefab, from the objects and labels whose state is checked
  // below.
  engine::GameObject* go = engine::GameObject::Create("SupportCard");
  auto* card = go->AddComponent<SupportCard>();
  card->mUnlock = engine::GameObject::Create("Unlock", go->transform());
  card->mLock = engine::GameObject::Create("Lock", go->transform());
  engine::GameObject* labels = engine::GameObject::Create("Labels", go->transform());
  card->mLabelTip = labels->AddComponent<uikit::UILabel>();
  card->mHeroName = engine::GameObject::Create("Name", go->transform())->AddComponent<uikit::UILabel>();
  // Level 30 lies between the second slot's 28 and the third's 32, so one card can show all three
  // looks in turn.
  player().level = 30;
  // This index counts from 0, unlike the slot numbers of MyTeamProto.
  card->set_Index(0);  // Gao
  EXPECT_EQ(card->heroPos(), 5);
  EXPECT_EQ(card->mHeroName->text(), "Gao");
  ASSERT_NE(card->card(), nullptr);
  EXPECT_FALSE(card->mUnlock->activeSelf());
  EXPECT_FALSE(card->mLock->activeSelf());
  // The card is reused after showing Gao, so the empty slot must also clear the name left from
  // before.
  card->set_Index(1);  // open at 28
  EXPECT_TRUE(card->mUnlock->activeSelf());
  EXPECT_FALSE(card->mLock->activeSelf());
  EXPECT_TRUE(card->mHeroName->text().empty());
  card->set_Index(2);  // opens at 32
  EXPECT_FALSE(card->mUnlock->activeSelf());
  EXPECT_TRUE(card->mLock->activeSelf());
  EXPECT_EQ(card->mLabelTip->text(), "Opens at level 32");
}

}  // namespace
