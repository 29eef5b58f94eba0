// The team screen's strip of seven slots, played through the screen itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/msg_id.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "hero/partner_change_popup.h"
#include "team/bond_test_support.h"
#include "team/hero_team_popup.h"
#include "team/support_team_popup.h"
#include "ui/panel_data.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_test_driver.h"

namespace {

// The collection built in the constructor decides what each position shows, so a test that needs
// another state changes the player's data and then opens the screen or sends the matching message.
class TeamStripTest : public bondtest::Scene {
 protected:
  TeamStripTest() {
    // These are the two popups that a tap on an open place can lead to, so their paths have to be
    // known before the first tap.
    for (const char* path : {"panels/ItemCollectPopup", PartnerChangePopup::kPath}) uitest::RegisterPanel(path);
    // Mei and Zhao at positions 0 and 1, four more heroes owned; at level 10
    // positions 2 and 3 are open, 4 (level 14) and 5 (level 20) locked, the
    // support team (level 24) too.
    Collection({1, 2}, {}, 10);
  }

  // Three frames pass before the screen is looked up, because it is made in one frame and fills
  // its slots when it starts in the next. The result may be null, so callers assert it before use.
  HeroTeamPopup* OpenTeam() {
    pm().ShowPopup(HeroTeamPopup::kPath, nullptr);
    Frames(3);
    return Open<HeroTeamPopup>(HeroTeamPopup::kPath);
  }
  // Runs three frames first, so that a popup asked for by the last tap has reached the list of
  // panels. With no panel open the answer is an empty string.
  std::string TopPath() {
    Frames(3);
    return pm().panelDatas().empty() ? std::string() : pm().panelDatas().back()->path();
  }
  // Counts the strip's reports while the screen still gets them.
  void CountSelections(TpTeamTopHeros* strip, std::vector<int>* told) {
    // The handler in place is kept and called from the new one. Without that call the strip would
    // report a tap, but the screen would not move to the position. The vector is held by pointer
    // and must outlive the taps.
    auto screen = strip->SelectItem.get();
    strip->SelectItem = [screen, told](int teamPos) {
      told->push_back(teamPos);
      if (screen) screen(teamPos);
    };
  }
};

// The slots are copied as the screen is made, hidden, and only the start shows them filled:
// nothing of them shows before, and nothing of the copying stays after.
TEST_F(TeamStripTest, TheSlotsAreCopiedHiddenWithTheScreenAndShownWhenItStarts) {
  // OpenTeam would run past the moment this test is about, the frame between making the screen and
  // starting it, so the popup is shown directly.
  pm().ShowPopup(HeroTeamPopup::kPath, nullptr);
  // The screen is made in one frame and starts in the next.
  HeroTeamPopup* p = nullptr;
  // The lookup comes before the frame in each round, so the loop stops as soon as the screen
  // exists and does not run the frame that starts it.
  for (int i = 0; i < 5; ++i) {
    if (engine::GameObject* go = engine::GameObject::Find("HeroTeamPopup(Clone)")) p = go->GetComponent<HeroTeamPopup>();
    if (p) break;
    Frames(1);
  }
  ASSERT_NE(p, nullptr);
  TpTeamTopHeros* strip = p->mTopHeros.get();
  ASSERT_NE(strip, nullptr);
  // Counts the slots under both parents, the leader's own root and the scrolled row, so a filled
  // strip gives 1 + 6 = 7. It asks for activeInHierarchy, since a slot that is active itself still
  // does not show under a hidden parent.
  const auto shownSlots = [&] {
    int n = 0;
    for (engine::Transform* root : {strip->mTransRoleRoot.get(), strip->mTransRoot.get()})
      for (int c = 0; root && c < root->childCount(); ++c)
        if (root->GetChild(c)->gameObject()->activeInHierarchy()) ++n;
    return n;
  };
  ASSERT_EQ(strip->slotCount(), 0) << "the screen is made, not started";
  EXPECT_EQ(shownSlots(), 0) << "nothing shows before the start";
  // The copies wait under this inactive holder. All seven must be there already, while slotCount
  // still answers 0 because the strip has not taken them over.
  engine::Transform* ahead = strip->transform()->Find("SlotsAhead");
  ASSERT_NE(ahead, nullptr);
  EXPECT_FALSE(ahead->gameObject()->activeSelf());
  EXPECT_EQ(ahead->childCount(), TpTeamTopHeros::MAX_SLOT);
  // This frame runs the start, which brings the slots out of the holder and into the two roots.
  Frames(1);
  ASSERT_EQ(strip->slotCount(), TpTeamTopHeros::MAX_SLOT);
  EXPECT_EQ(shownSlots(), TpTeamTopHeros::MAX_SLOT);
  for (int i = 0; i < TpTeamTopHeros::MAX_SLOT; ++i) {
    SCOPED_TRACE(i);
    TopHeroSlot* slot = strip->slot(i);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->gameObject()->name(), "Slot" + std::to_string(i));
    EXPECT_TRUE(slot->gameObject()->activeInHierarchy());
  }
  // The holder may outlast the frame in which the slots leave it, so its absence is checked one
  // frame later.
  Frames(1);
  EXPECT_EQ(strip->transform()->Find("SlotsAhead"), nullptr) << "the holder goes once the slots are out";
}

TEST_F(TeamStripTest, SevenSlotsStandWhereTheirPositionsGo) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  TpTeamTopHeros* strip = p->mTopHeros.get();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->slotCount(), TpTeamTopHeros::MAX_SLOT);
  EXPECT_FALSE(strip->mGoHeroItem->activeSelf()) << "the template is put away";
  struct Want {
    bool hero, empty, locked;
    const char* unlockText;
  };
  // The rows are positions 0 to 5 at level 10. A locked place counts as empty too, so the last two
  // rows have both flags set, and the unlock text is compared for those two alone.
  const Want want[] = {{true, false, false, ""},
                       {true, false, false, ""},
                       {false, true, false, ""},
                       {false, true, false, ""},
                       {false, true, true, "Opens at level 14"},
                       {false, true, true, "Opens at level 20"}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    TpHeroItem* slot = p->slot(i);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->teamPos(), i);
    // The leader's slot sits at the origin of its own root and does not scroll with the others.
    if (i == 0) {
      EXPECT_EQ(slot->transform()->parent(), strip->mTransRoleRoot.get());
      EXPECT_EQ(slot->transform()->localPosition(), engine::Vector3::zero());
    } else {
      EXPECT_EQ(slot->transform()->parent(), strip->mTransRoot.get());
      // The row begins with position 1 at x = 0, hence the i - 1: position 2 stands at 95 and
      // position 5 at 4 x 95 = 380.
      EXPECT_EQ(slot->transform()->localPosition(), (engine::Vector3{(i - 1) * 95.0f, 0, 0}));
    }
    EXPECT_EQ(slot->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(slot->stateSelect(), i == 0);
    EXPECT_EQ(slot->mGoSelectIcon->activeSelf(), i == 0);
    EXPECT_EQ(slot->posEmpty(), want[i].empty);
    EXPECT_EQ(slot->mGoEmptyPos->activeSelf(), want[i].empty);
    EXPECT_EQ(slot->heroCard() != nullptr, want[i].hero);
    if (slot->heroCard()) {
      EXPECT_FLOAT_EQ(slot->heroCard()->transform()->localScale().x, TpHeroItem::kCardScale);
    }
    // The lock and the join icon are checked for empty places alone, so the two filled slots end
    // here.
    if (!want[i].empty) continue;
    EXPECT_EQ(slot->posLock(), want[i].locked);
    EXPECT_EQ(slot->mGoOnTeamIcon->activeSelf(), !want[i].locked);
    EXPECT_EQ(slot->mGoLockIcon->activeSelf(), want[i].locked);
    if (want[i].locked) {
      EXPECT_EQ(slot->mLabelUnlockLevel->text(), want[i].unlockText);
    }
  }
  TpHeroItem* support = p->slot(TpHeroItem::kSupportSlot);
  ASSERT_NE(support, nullptr);
  EXPECT_TRUE(support->support());
  // The support slot follows position 5 in the row, one step further on at 475.
  EXPECT_EQ(support->transform()->localPosition(), (engine::Vector3{5 * 95.0f, 0, 0}));
  EXPECT_TRUE(support->mGoLockSupport->activeSelf());
  EXPECT_EQ(support->mLabelSupportLevel->text(), "Opens at level 24");
  // At rest the row stands where the scroll for position 1 puts it, which is x = -116.
  EXPECT_FLOAT_EQ(strip->mTransRoot->localPosition().x, TpTeamTopHeros::TransX(1));
  // The scrolled slots pass their drags to the strip's window; the first stands apart.
  EXPECT_EQ(p->slot(3)->mGoDragObject.get(), strip->mTransRoot->parent()->gameObject());
}

TEST_F(TeamStripTest, ATapOnAHeroShowsItsPositionOnceAndNotWhileSelectionIsOff) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  TpTeamTopHeros* strip = p->mTopHeros.get();
  ASSERT_NE(strip, nullptr);
  std::vector<int> told;
  // The counter is put in after the screen has opened, so selections made while opening are not in
  // the list.
  CountSelections(strip, &told);
  struct Step {
    const char* name;
    bool selection;
    int tapped;
    int shown;
    // All reports since the start of the test, not those of one step: an unchanged list means that
    // the tap reported nothing.
    std::vector<int> told;
  };
  // The steps build on each other. The third taps position 0 with selection off, so position 1
  // stays shown and the list stays {1}; the fourth repeats that tap with selection on and the list
  // grows to {1, 0}.
  const Step steps[] = {
      {"the second hero", true, 1, 1, {1}},
      {"the selected slot again", true, 1, 1, {1}},
      {"selection off", false, 0, 1, {1}},
      {"selection on again", true, 0, 0, {1, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    strip->set_BtnState(s.selection);
    ASSERT_NE(p->slot(s.tapped), nullptr);
    p->slot(s.tapped)->OnClick();
    Frames(1);
    EXPECT_EQ(p->curTeamPos(), s.shown);
    EXPECT_EQ(strip->selected(), s.shown);
    EXPECT_EQ(told, s.told);
    // The highlight has to leave the old slot as well as reach the new one, so both filled slots
    // are looked at.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(p->slot(i)->stateSelect(), i == s.shown) << i;
    // The tabs below the strip have to follow to the same position.
    EXPECT_EQ(p->mTpmanager->teamPos(), s.shown);
  }
}

TEST_F(TeamStripTest, TheTutorialScrollPutsPositionsFiveAndBeyondAtTheSamePlace) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  engine::Transform* root = p->mTopHeros->mTransRoot.get();
  ASSERT_NE(root, nullptr);
  const float y = root->localPosition().y;
  // Positions up to 1 share the rest place of -116 and each later one moves the row by 95, until 4
  // is reached: position 3 gives -116 - 2 x 95 = -306, position 4 gives -401, and larger ones stay
  // there.
  const std::pair<int, float> cases[] = {{0, -116}, {-3, -116}, {1, -116}, {2, -211}, {3, -306},
                                         {4, -401}, {5, -401},  {6, -401}, {9, -401}};
  for (const auto& [pos, x] : cases) {
    // Going back to position 1 first gives each case the same start, so a call that moved nothing
    // would not pass on the place left by the case before.
    p->mTopHeros->onSetTransPosition(1);
    p->mTopHeros->onSetTransPosition(pos);
    EXPECT_FLOAT_EQ(root->localPosition().x, x) << pos;
    EXPECT_FLOAT_EQ(root->localPosition().y, y) << pos;
  }
}

TEST_F(TeamStripTest, MovingThroughTheHeroesTweensTheStripToTheSelection) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  TpTeamTopHeros* strip = p->mTopHeros.get();
  engine::Transform* root = strip->mTransRoot.get();
  ASSERT_NE(root, nullptr);
  // With heroes at positions 0 and 1 alone, the first step goes to 1 and the next one wraps round
  // to the leader.
  p->onNext();
  ASSERT_EQ(p->curTeamPos(), 1);
  // The row starts at -116 and heads for -95, so after a single tenth of a second it has to be
  // strictly between the two. The five frames after that give the tween time to end.
  Frames(1, 0.1f);
  EXPECT_GT(root->localPosition().x, -116.0f) << "on its way";
  EXPECT_LT(root->localPosition().x, -95.0f);
  Frames(5, 0.1f);
  EXPECT_FLOAT_EQ(root->localPosition().x, -95) << "the second slot: -95";
  // Back to the leader: the strip stays.
  p->onNext();
  ASSERT_EQ(p->curTeamPos(), 0);
  Frames(5, 0.1f);
  EXPECT_FLOAT_EQ(root->localPosition().x, -95);
  // A later slot: -(index - 1) x 95.
  const std::pair<int, float> cases[] = {{2, -95}, {4, -285}, {6, -475}};
  // The formula would give 0 for index 1, yet the strip came to rest at -95 for it above, the same
  // place as index 2. That is why these cases begin at 2.
  for (const auto& [index, x] : cases) {
    EXPECT_FLOAT_EQ(TpTeamTopHeros::ArrangeX(index), x) << index;
    // MarkShown sets the selection without a tap, which lets the test reach index 4 and 6, whose
    // slots are locked at this level. ReArrangePosition then starts the move.
    strip->MarkShown(index);
    strip->ReArrangePosition();
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(root->localPosition().x, x) << index;
    EXPECT_FLOAT_EQ(root->localPosition().y, 0) << index;
  }
}

TEST_F(TeamStripTest, AnOpenPlaceLeadsToTheHeroChoiceOnlyWithAHeroToSpare) {
  struct Case {
    const char* name;
    int slot;
    int owned;
    bool choice;
  };
  // The number of owned heroes has to be greater than the slot's index: 3 heroes are enough for
  // slot 2, while 2 are not, and slot 3 refuses 3 but accepts 6.
  const Case cases[] = {
      {"more heroes than the index", 2, 3, true},
      {"as many heroes as the index", 2, 2, false},
      {"the next place, as many", 3, 3, false},
      {"the next place, more", 3, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The package is emptied for each case so that exactly the given number of heroes is owned.
    // Pack ids start at 1 again, so the heroes at positions 0 and 1 are found as before.
    player().heroPackage.Clear();
    for (int i = 1; i <= c.owned; ++i) AddHeroes({playertest::Hero(i, 10000 + i, 20, 100 * i)});
    HeroTeamPopup* p = OpenTeam();
    ASSERT_NE(p, nullptr);
    TpHeroItem* slot = p->slot(c.slot);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->posEmpty());
    ASSERT_FALSE(slot->posLock());
    slot->OnClick();
    const std::string top = TopPath();
    if (c.choice) {
      ASSERT_EQ(top, PartnerChangePopup::kPath);
      // The hero choice learns from its bundle which place it is to fill, so the tapped slot's
      // index has to arrive there unchanged.
      BundlePtr b = BundleOf(PartnerChangePopup::kPath);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->getValue<int>("hero"), static_cast<int>(HeroStatus::Team));
      EXPECT_EQ(b->getValue<int>("teamIndex"), c.slot);
    } else {
      ASSERT_EQ(top, "panels/ItemCollectPopup");
      BundlePtr b = BundleOf("panels/ItemCollectPopup");
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->getValue<int>("item_id"), 403);
    }
    EXPECT_EQ(p->curTeamPos(), 0) << "an empty place is never shown";
    // Both panels are closed, so the next case opens the screen afresh with its own set of heroes.
    pm().ClosePopup(top);
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

TEST_F(TeamStripTest, LockedPlacesIgnoreTapsAndTheSupportSlotOpensFromItsLevel) {
  struct Case {
    const char* name;
    int level;
    int slot;
    std::string opens;
  };
  const Case cases[] = {
      {"a locked place", 10, 4, ""},
      {"the last place, locked", 10, 5, ""},
      {"the support slot, locked", 10, TpHeroItem::kSupportSlot, ""},
      {"the support slot from its level", 24, TpHeroItem::kSupportSlot, HeroSupportPopup::kPath},
  };
  // The screen stays open for all cases, so a change of level has to reach the slots through the
  // message alone.
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player().level = c.level;
    // The role's data changing redraws the slots.
    MsgManager::Instance().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO);
    TpHeroItem* slot = p->slot(c.slot);
    ASSERT_NE(slot, nullptr);
    if (!slot->support()) {
      EXPECT_TRUE(slot->posLock());
      EXPECT_TRUE(slot->mGoLockIcon->activeSelf());
    } else {
      // An empty path in the case means that the support slot is still locked; its two looks must
      // be exact opposites.
      EXPECT_EQ(slot->mGoLockSupport->activeSelf(), c.opens.empty());
      EXPECT_EQ(slot->mGoUnlockSupport->activeSelf(), !c.opens.empty());
    }
    // The count is compared as well as the top path, so a panel added beneath the team screen
    // would be noticed too.
    const size_t before = pm().panelDatas().size();
    slot->OnClick();
    const std::string top = TopPath();
    if (c.opens.empty()) {
      EXPECT_EQ(pm().panelDatas().size(), before);
      EXPECT_EQ(top, HeroTeamPopup::kPath);
    } else {
      EXPECT_EQ(top, c.opens);
    }
    EXPECT_EQ(p->curTeamPos(), 0);
  }
}

TEST_F(TeamStripTest, TapsReachTheSlotsInTheWindowAndADragScrollsTheRow) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < TpTeamTopHeros::MAX_SLOT; ++i) ASSERT_NE(p->slot(i), nullptr) << i;
  // The tap goes through the driver instead of calling OnClick, so the slot also has to be hit
  // where it stands in the window.
  EXPECT_TRUE(uikit::UITestDriver::Tap(p->slot(1)->gameObject()));
  Frames(1);
  EXPECT_EQ(p->curTeamPos(), 1);
  // Position 3 is open at level 10 and six heroes are owned, more than the index, so the hero
  // choice opens rather than the item popup.
  EXPECT_TRUE(uikit::UITestDriver::Tap(p->slot(3)->gameObject()));
  EXPECT_EQ(TopPath(), PartnerChangePopup::kPath);
  pm().ClosePopup(PartnerChangePopup::kPath);
  Frames(2);
  ASSERT_TRUE(IsOpen(HeroTeamPopup::kPath));
  // A drag along the row from a slot brings the last places (past the window's
  // right edge at rest) into it.
  engine::Transform* window = p->mTopHeros->mTransRoot->parent();
  // A drag moves the window, the parent of the row, whereas selecting a hero tweens the row inside
  // it. The test therefore reads the parent's position.
  const float before = window->localPosition().x;
  ASSERT_TRUE(uikit::UITestDriver::Drag(p->slot(2)->gameObject(), {-240, 0}));
  Frames(10);
  EXPECT_LT(window->localPosition().x, before);
  // This tap has to hit the slot now that the row is scrolled, though the locked slot then opens
  // nothing.
  EXPECT_TRUE(uikit::UITestDriver::Tap(p->slot(TpHeroItem::kSupportSlot)->gameObject()));
  EXPECT_EQ(TopPath(), HeroTeamPopup::kPath) << "the support team stays locked at level 10";
}

TEST_F(TeamStripTest, AHeroJoiningTheTeamFillsItsPlace) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->slot(2), nullptr);
  ASSERT_TRUE(p->slot(2)->posEmpty());
  // The third entry puts the hero with pack id 3 at position 2. The open screen redraws the slot
  // on the message that follows.
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1), playertest::TeamEntry(2, 3, 2)});
  MsgManager::Instance().SendMsg(MsgID::UPDATE_HERO_TEAM);
  TpHeroItem* slot = p->slot(2);
  EXPECT_FALSE(slot->posEmpty());
  ASSERT_NE(slot->heroCard(), nullptr);
  EXPECT_EQ(slot->heroCard()->heroId(), 10003);
  EXPECT_EQ(slot->mLabelLevel->text(), "20");
  // The same slot would have led to the hero choice while it was empty; with a hero in it, a tap
  // selects it.
  slot->OnClick();
  Frames(1);
  EXPECT_EQ(p->curTeamPos(), 2);
}

}  // namespace
