/*
 * Tests single strip slots built by hand, without the team screen around them. A test makes a
 * slot, refreshes it for a position and then checks its icons and labels, or taps it and looks at
 * which popup came up and with what bundle. The fixture's role is at level 10 with heroes in the
 * first two positions, so the position passed to onRefreshData decides whether a slot is occupied,
 * open, locked or the support slot.
 */
#include "team/tp_hero_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "hero/partner_change_popup.h"
#include "team/bond_test_support.h"
#include "team/support_team_popup.h"
#include "guide/tutorial/guide_keys.h"
#include "ui/panel_data.h"
#include "ui/ui_test_support.h"

namespace {

// Receives what a slot passes on while the strip scrolls.
class DragSink : public MonoBase {
 public:
  // The slot calls its drag object by method name, so both handlers must be registered under the
  // names it sends; otherwise nothing would be recorded.
  DragSink() {
    RegisterMethod("OnDrag", &DragSink::OnDrag);
    RegisterMethod("OnPress", &DragSink::OnPress);
  }
  DragSink(const DragSink& o) : MonoBase(o) {}
  void OnDrag(engine::Vector2 delta) { drags.push_back(delta.x); }
  void OnPress(bool pressed) { presses.push_back(pressed); }
  std::vector<float> drags;
  std::vector<bool> presses;
};

class TpHeroItemTest : public bondtest::Scene {
 protected:
  TpHeroItemTest() {
    // These two paths are registered as test panels, so a tap can open them without the real
    // popups and TopBundle can read what they were given.
    for (const char* path : {"panels/ItemCollectPopup", PartnerChangePopup::kPath}) uitest::RegisterPanel(path);
    // Positions 0 and 1 hold heroes; 2 to 5 open at levels 3, 8, 14 and 20; support at 24.
    Collection({1, 2}, {}, 10);
  }

  // A slot with every part the prefab gives it.
  TpHeroItem* Slot() {
    // The drag object is the one part left unset, so a slot passes no drags on until a test gives
    // it a receiver.
    engine::GameObject* go = engine::GameObject::Create("Slot");
    auto* item = go->AddComponent<TpHeroItem>();
    auto part = [go](const char* name) { return engine::GameObject::Create(name, go->transform()); };
    item->mGoEmptyPos = part("Empty");
    item->mGoLockSupport = part("LockSupport");
    item->mGoUnlockSupport = part("UnlockSupport");
    item->mGoOnTeamIcon = part("Add");
    item->mGoLockIcon = part("Lock");
    item->mGoSelectIcon = part("Select");
    item->mGoRedDot = part("RedDot");
    item->mLabelLevel = part("Level")->AddComponent<uikit::UILabel>();
    item->mLabelUnlockLevel = part("UnlockLevel")->AddComponent<uikit::UILabel>();
    item->mLabelSupportLevel = part("SupportLevel")->AddComponent<uikit::UILabel>();
    return item;
  }

  std::string TopPath() {
    // A popup is not expected to be up right after the tap, so a few frames run first. An empty
    // string then means that no panel opened.
    Frames(3);
    return pm().panelDatas().empty() ? std::string() : pm().panelDatas().back()->path();
  }
  BundlePtr TopBundle() {
    if (pm().panelDatas().empty()) return nullptr;
    // This runs no frames of its own, so call TopPath first. A panel of another type than the
    // recording one gives null instead of a bundle.
    auto* panel = dynamic_cast<uitest::RecordingPanel*>(pm().panelDatas().back()->panelBase());
    return panel ? panel->initializedBundle : nullptr;
  }
};

TEST_F(TpHeroItemTest, AnOccupiedSlotShowsItsHeroAndTellsItsPositionWhenTapped) {
  TpHeroItem* slot = Slot();
  std::vector<int> told;
  slot->OnClickState = [&told](int teamPos) { told.push_back(teamPos); };
  slot->onRefreshData(1);
  EXPECT_FALSE(slot->posEmpty());
  EXPECT_FALSE(slot->mGoEmptyPos->activeSelf());
  EXPECT_FALSE(slot->mGoLockIcon->activeSelf());
  ASSERT_NE(slot->heroCard(), nullptr);
  EXPECT_EQ(slot->heroCard()->transform()->parent(), slot->transform());
  EXPECT_FLOAT_EQ(slot->heroCard()->transform()->localScale().x, TpHeroItem::kCardScale);
  EXPECT_EQ(slot->mLabelLevel->text(), "34");
  HeroCard* card = slot->heroCard();
  // The second refresh must reuse the card; making another would leave two under the slot.
  slot->onRefreshData(1);
  EXPECT_EQ(slot->heroCard(), card) << "the card is made once";
  slot->OnClick();
  EXPECT_EQ(told, (std::vector<int>{1}));
  ASSERT_NE(slot->GetComponent<ButtonBase>(), nullptr);
  EXPECT_EQ(slot->GetComponent<ButtonBase>()->ButtonKey(), "heroteam_tpheroteam_1");
}

TEST_F(TpHeroItemTest, EmptySlotsOpenOrStayLockedByTheRolesLevel) {
  struct Case {
    int teamPos;
    bool locked;
    const char* unlockText;
  };
  // The role is at level 10.
  for (const Case& c : {Case{2, false, ""}, Case{3, false, ""}, Case{4, true, "Opens at level 14"},
                        Case{5, true, "Opens at level 20"}}) {
    SCOPED_TRACE(c.teamPos);
    // Each case gets a new slot, so the missing card at the end shows that an empty place never
    // made one, not that an old one was hidden.
    TpHeroItem* slot = Slot();
    slot->onRefreshData(c.teamPos);
    EXPECT_TRUE(slot->posEmpty());
    EXPECT_TRUE(slot->mGoEmptyPos->activeSelf());
    EXPECT_EQ(slot->posLock(), c.locked);
    EXPECT_EQ(slot->mGoLockIcon->activeSelf(), c.locked);
    EXPECT_EQ(slot->mGoOnTeamIcon->activeSelf(), !c.locked);
    EXPECT_EQ(slot->mLabelUnlockLevel->gameObject()->activeSelf(), c.locked);
    // An open place hides the label without writing its text, so there is a text to compare for
    // locked places alone.
    if (c.locked) {
      EXPECT_EQ(slot->mLabelUnlockLevel->text(), c.unlockText);
    }
    EXPECT_EQ(slot->heroCard(), nullptr);
  }
}

TEST_F(TpHeroItemTest, ALockedEmptySlotIgnoresTaps) {
  TpHeroItem* slot = Slot();
  bool told = false;
  slot->OnClickState = [&told](int) { told = true; };
  // Position 5 opens at level 20 and the role is at 10. The callback belongs to occupied places
  // and the popups to open ones, so a locked place must trigger neither.
  slot->onRefreshData(5);
  slot->OnClick();
  EXPECT_EQ(TopPath(), "");
  EXPECT_FALSE(told);
}

TEST_F(TpHeroItemTest, AnOpenEmptySlotLeadsToTheHeroChoiceWhenThereAreHeroesToSpare) {
  TpHeroItem* slot = Slot();
  // Position 2 opens at level 3, so it is open at level 10, and the collection holds more than two
  // heroes, which the slot takes as one to spare.
  slot->onRefreshData(2);
  slot->OnClick();
  ASSERT_EQ(TopPath(), PartnerChangePopup::kPath);
  BundlePtr b = TopBundle();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int>("hero"), static_cast<int>(HeroStatus::Team));
  EXPECT_EQ(b->getValue<int>("teamIndex"), 2);
}

TEST_F(TpHeroItemTest, AnOpenEmptySlotWithNoHeroToSpareLeadsToWhereHeroesComeFrom) {
  // Two heroes owned: position 2 needs a third.
  player().heroPackage.Clear();
  // With two heroes the test in OnClick is 2 > 2, which fails, so the tap goes to the source
  // popup. One hero more would lead to the hero choice.
  AddHeroes({playertest::Hero(1, 10001, 30, 100), playertest::Hero(2, 10002, 34, 200)});
  TpHeroItem* slot = Slot();
  slot->onRefreshData(2);
  slot->OnClick();
  ASSERT_EQ(TopPath(), "panels/ItemCollectPopup");
  BundlePtr b = TopBundle();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int>("item_id"), TpHeroItem::kHeroSourceItem);
}

TEST_F(TpHeroItemTest, TheSupportSlotOpensTheSupportTeamFromItsLevel) {
  TpHeroItem* slot = Slot();
  slot->onRefreshData(TpHeroItem::kSupportSlot);
  EXPECT_TRUE(slot->support());
  EXPECT_EQ(slot->mLabelSupportLevel->text(), "Opens at level 24");
  EXPECT_TRUE(slot->mGoLockSupport->activeSelf());
  EXPECT_FALSE(slot->mGoUnlockSupport->activeSelf());
  slot->OnClick();
  EXPECT_EQ(TopPath(), "");
  // Exactly the opening level, which must already count as open.
  player().level = 24;
  // The refresh is needed for the icons; the tap itself reads the role's level again.
  slot->onRefreshData(TpHeroItem::kSupportSlot);
  EXPECT_FALSE(slot->mGoLockSupport->activeSelf());
  EXPECT_TRUE(slot->mGoUnlockSupport->activeSelf());
  slot->OnClick();
  EXPECT_EQ(TopPath(), HeroSupportPopup::kPath);
}

TEST_F(TpHeroItemTest, SelectionAndDotShowTheirIcons) {
  TpHeroItem* slot = Slot();
  // Hidden by hand because the slot touches this icon only when the selection changes, and it
  // starts out unselected.
  slot->mGoSelectIcon->SetActive(false);
  slot->set_StateSelect(true);
  EXPECT_TRUE(slot->mGoSelectIcon->activeSelf());
  slot->set_StateSelect(false);
  EXPECT_FALSE(slot->mGoSelectIcon->activeSelf());
  slot->set_setDot(true);
  EXPECT_TRUE(slot->mGoRedDot->activeSelf());
  slot->set_setDot(false);
  EXPECT_FALSE(slot->mGoRedDot->activeSelf());
  // There is nothing to check after this; the call just has to get by without the icon.
  slot->mGoRedDot = nullptr;
  slot->set_setDot(true);  // a slot without a dot takes none
}

TEST_F(TpHeroItemTest, DragsAndPressesReachTheScrolledPartExceptFromTheFirstPosition) {
  engine::GameObject* list = engine::GameObject::Create("List");
  auto* sink = list->AddComponent<DragSink>();
  TpHeroItem* first = Slot();
  first->mGoDragObject = list;
  // The refresh matters here: before it the position is -1, which does not count as the first one,
  // and the slot would pass its drags on.
  first->onRefreshData(0);
  first->OnPress(true);
  first->OnDrag({5, 0});
  EXPECT_TRUE(sink->drags.empty());
  EXPECT_TRUE(sink->presses.empty());
  TpHeroItem* third = Slot();
  // Both slots share one receiver, so the lists below hold the third slot's gestures alone, in the
  // order sent: pressed, dragged by -7, released.
  third->mGoDragObject = list;
  third->onRefreshData(3);
  third->OnPress(true);
  third->OnDrag({-7, 0});
  third->OnPress(false);
  EXPECT_EQ(sink->drags, (std::vector<float>{-7}));
  EXPECT_EQ(sink->presses, (std::vector<bool>{true, false}));
}

}  // namespace
