/*
 * Exercises the furnace panel and its item selection popup from end to end: opening, filling the
 * slots, the preview, the melt with its effects, and the skip. A fixture builds a player with a
 * fixed set of heroes and soul stacks, and each test opens a fresh panel over that state. From
 * there a test calls the panel's own methods, plays the server's part with Reply, and steps time
 * with Frame or Frames. Results are read from the requests sent, the toasts, the open popups and
 * the panel's slots. Changes to the player's team or protection must come before the panel opens,
 * because the candidates are gathered then.
 */
#include <gtest/gtest.h>

#include "prefab_kit/layout_test_support.h"
#include "core/msg_id.h"
#include "equip/item_select_popup.h"
#include "equip/smithy_panel.h"
#include "equip/equip_test_support.h"
#include "hero/module_hero.pb.h"
#include "player/model/hero_team.h"
#include "uikit/draw_order.h"
#include "prefab_kit/tap_test_support.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_test_driver.h"
#include "world/scene_manager.h"

namespace {

using playertest::Grid;
using playertest::Hero;
using playertest::TeamEntry;

// The player's data is chosen so that the orders can be worked out by hand: six spare heroes share
// id 10003 and differ in level from 1 to 7, one has id 10001, and hero 4 with id 10005 is the
// colour 5 one.
class SmithyTest : public equiptest::Scene {
 protected:
  SmithyTest() {
    // The furnace asks for its scene: a scene manager, and every root kept across the level load.
    SceneManager::ResetForTests();
    engine::GameObject::Create("SceneManager")->AddComponent<SceneManager>();
    // Opening the furnace may load a level, which would destroy the roots the test still uses,
    // such as the popup canvas the panel hangs on.
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
    player().level = 36;
    // Hero 1 is in the team; 2-9 are spare, with Gold (colour 5) third by aptitude order.
    AddHeroes({Hero(1, 10001, 30), Hero(2, 10003, 5), Hero(3, 10003, 7), Hero(4, 10005, 9), Hero(5, 10001, 2),
               Hero(6, 10003, 1), Hero(7, 10003, 2), Hero(8, 10003, 3), Hero(9, 10003, 4)});
    // Puts hero 1 in the battle team, which keeps it out of the candidates although it lies in the
    // same package as the others.
    SetTeam({TeamEntry(0, 1, 0)});
    // Stack 1 holds 12 souls of a hero below colour 4; stack 2 holds 3 souls of a colour 5 hero.
    // The automatic filling and the alert colour depend on this difference.
    player().soulPackage.Set(1, std::make_shared<module_props::PBPropsGrid2>(Grid(1, 40001, 12, 5)));
    player().soulPackage.Set(2, std::make_shared<module_props::PBPropsGrid2>(Grid(2, 40005, 3, 5)));
    FillBag({});
  }
  // The scene manager is global state, so it is reset here too and the next test doesn't inherit
  // this one.
  ~SmithyTest() override { SceneManager::ResetForTests(); }
  // The furnace as a popup on the test's root: its life is the panel's.
  SmithyPanel* OpenSmithy() {
    auto* prefab = engine::Resources::Load<engine::GameObject>(SmithyPanel::kPath);
    engine::GameObject* go = engine::Instantiate(prefab, config->popupCanvas.get());
    auto* panel = go->GetComponent<SmithyPanel>();
    panel->setBundle(nullptr);
    // The slots come some frames after the panel itself. The wait ends as soon as slot 0 exists,
    // and the limit of 100 frames keeps a panel that never builds its slots from hanging the run.
    for (int i = 0; i < 100 && !panel->slot(0); ++i) Frames(1);
    return panel;
  }
  // Gives one entry per preview request in the order of sending, so the size tells how often the
  // server was asked and the index tells which action asked.
  std::vector<module_hero::PBMsgMeltPropsPreviewReq> Previews() {
    std::vector<module_hero::PBMsgMeltPropsPreviewReq> out;
    for (const std::string& body : Bodies(module_hero::ID_MELT_PROPS_INFO_REQ)) {
      out.emplace_back();
      out.back().ParseFromString(body);
    }
    return out;
  }
  // Copies the repeated field into a vector, so that positions and their order are compared in one
  // step.
  static std::vector<int> Heroes(const module_hero::PBMsgMeltPropsPreviewReq& r) { return {r.hero_pos().begin(), r.hero_pos().end()}; }
  // Plays the server's answer to a melt, with a gain of four of one item. The panel starts its
  // effects on this message, so a test can call it without having clicked Melt first.
  void Melted() {
    module_hero::PBMsgMeltPropsRes res;
    auto* item = res.mutable_props_list()->add_props_info_list();
    item->set_props_type(2);
    item->set_props_id(2101);
    item->set_props_info_id(2101);
    item->set_props_num(4);
    Reply(module_hero::ID_MELT_PROPS_RES, res, 1);
  }
};

TEST_F(SmithyTest, OpeningLaysOutSixSlotsAndSendsNothing) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(smithy->slot(i));
    // Even slots hang on the left part and odd ones on the right, and each pair sits 160 lower
    // than the one before: slot 5 is on the right at -160 * (5 / 2) = -320.
    EXPECT_EQ(smithy->slot(i)->transform()->parent(), (i % 2 == 0 ? smithy->_partLeft : smithy->_partRight).get());
    EXPECT_FLOAT_EQ(smithy->slot(i)->transform()->localPosition().y, -160.0f * static_cast<float>(i / 2));
  }
  // An empty selection has nothing to preview, so merely opening the panel must not cost a
  // request.
  EXPECT_TRUE(Previews().empty());
  // Heroes out of the team, by aptitude then level; the souls with the colour-5 hero's first only by order.
  std::vector<int> order;
  for (const auto& h : smithy->validHeroes()) order.push_back(h.pack_pos());
  // The six of id 10003 come first by rising level (1, 2, 3, 4, 5, 7 for positions 6, 7, 8, 9, 2,
  // 3), then hero 5, then the colour 5 hero 4. Hero 1 is missing because it is in the team.
  EXPECT_EQ(order, (std::vector<int>{6, 7, 8, 9, 2, 3, 5, 4}));
  EXPECT_EQ(smithy->validSouls().size(), 2u);
}

// Heroes of the support team, like those of the battle team and protected ones, are never melted.
TEST_F(SmithyTest, SupportHeroesAreNotOffered) {
  module_hero::PBHeroSupportTeamList list;
  for (int pos : {7, 2}) {
    auto* s = list.add_support_team();
    // The entry was already added, so size minus one is its own index: 0 for hero 7 and 1 for hero
    // 2.
    s->set_team_pos(list.support_team_size() - 1);
    s->set_pack_pos(pos);
  }
  player().heroSupportTeam = std::make_unique<HeroSupportTeam>(&list);
  HeroPtr* protectedHero = player().heroPackage.Find(9);
  ASSERT_TRUE(protectedHero && *protectedHero);
  (*protectedHero)->mutable_base_info()->set_is_protect(true);
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  std::vector<int> order;
  for (const auto& h : smithy->validHeroes()) order.push_back(h.pack_pos());
  // The full order 6 7 8 9 2 3 5 4 loses 7 and 2 to the support team and 9 to its protection; the
  // others keep their order.
  EXPECT_EQ(order, (std::vector<int>{6, 8, 3, 5, 4}));
  // Dropped while the local list it was built from still exists.
  player().heroSupportTeam.reset();
}

TEST_F(SmithyTest, AutomaticHeroesStopAtTheFirstPreciousOne) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  smithy->OnAutoAddHeroes();
  Frames(1);
  // Six slots, six lowest heroes: 6 7 8 9 2 3, Gold (colour 5) never reached.
  EXPECT_EQ(smithy->herosPos(), (std::vector<int>{6, 7, 8, 9, 2, 3}));
  const auto previews = Previews();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(Heroes(previews[0]), (std::vector<int>{6, 7, 8, 9, 2, 3})) << "the preview carries the selection";
  EXPECT_EQ(previews[0].soul_frag_size(), 0);
  // With the low ones gone, Gold comes third and ends the filling after two.
  for (int pos : {6, 7, 8, 9}) player().heroPackage.Remove(pos);
  // The panel keeps its own copies of the valid heroes, so after the package changes they have to
  // be gathered again before the next filling.
  smithy->PrepareData();
  smithy->OnAutoAddHeroes();
  // The order left is 2 3 5 4. Three heroes are placed and the filling ends at hero 4, so slot 3
  // is empty again although the first filling had used it.
  EXPECT_EQ(smithy->herosPos(), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(smithy->slot(3)->MeltSlotState(), MeltSlot::SlotState::Empty);
}

TEST_F(SmithyTest, AutomaticSoulsTakeWholeStacksAndStopAtColourFive) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  smithy->OnAutoAddSouls();
  // Stack 1 goes in with all of its 12 souls. Stack 2 belongs to a colour 5 hero and ends the
  // filling, so one entry is left.
  ASSERT_EQ(smithy->soulMelt().size(), 1u);
  EXPECT_EQ(smithy->soulMelt()[0].soul_pos(), 1);
  EXPECT_EQ(smithy->soulMelt()[0].num(), 12);
  EXPECT_EQ(smithy->meltType(), MeltPack::Soul);
  smithy->OnAutoAddGlyphs();
  Frames(1);
  EXPECT_EQ(LastToast(), "No equipment") << "no equipment candidates are gathered";
  // At level 36 the only obstacle was the lack of candidates. Below the unlock level the refusal
  // wins over the "none" text, although there are still no candidates.
  player().level = 10;
  smithy->OnAutoAddGlyphs();
  Frames(1);
  EXPECT_EQ(LastToast(), "From 15");
}

TEST_F(SmithyTest, MeltingAskedFirstForColourFourOrMore) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  // With nothing selected the click must end in a toast and send no request.
  smithy->OnClickMelt();
  EXPECT_EQ(LastToast(), "Nothing");
  EXPECT_TRUE(Bodies(module_hero::ID_MELT_PROPS_REQ).empty());
  smithy->ItemSelect({}, {2}, {}, MeltPack::Hero);
  EXPECT_EQ(smithy->IsShowAlertColor(), 0);
  // Hero 2 alone gives 0, being below colour 4. Adding hero 4 raises the result to 5, so one
  // precious hero among common ones is enough.
  smithy->ItemSelect({}, {2, 4}, {}, MeltPack::Hero);
  EXPECT_EQ(smithy->IsShowAlertColor(), 5);
  // Passing an empty soul selection clears the heroes of the step before, so the colour found next
  // can come only from the soul.
  smithy->ItemSelect({}, {}, {}, MeltPack::Soul);
  module_hero::PBHeroSoulMelt soul;
  soul.set_soul_pos(2);
  soul.set_num(3);
  smithy->ItemSelect({}, {}, {soul}, MeltPack::Soul);
  EXPECT_EQ(smithy->IsShowAlertColor(), 5) << "through the soul's hero";
  // Goes back to a selection with alert colour 0, where the click sends the request without asking
  // first.
  smithy->ItemSelect({}, {2}, {}, MeltPack::Hero);
  smithy->OnClickMelt();
  Frames(1);
  const std::vector<std::string> melt = Bodies(module_hero::ID_MELT_PROPS_REQ);
  ASSERT_EQ(melt.size(), 1u) << "colour 2 only: sent at once";
  module_hero::PBMsgMeltPropsReq req;
  ASSERT_TRUE(req.ParseFromString(melt[0]));
  EXPECT_EQ(std::vector<int>(req.hero_pos().begin(), req.hero_pos().end()), (std::vector<int>{2}));
}

TEST_F(SmithyTest, TheMeltPlaysItsEffectsThenShowsTheGains) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  smithy->ItemSelect({}, {2, 3}, {}, MeltPack::Hero);
  Melted();
  EXPECT_TRUE(smithy->melting());
  // The preview makes way for the effects as soon as the answer arrives.
  EXPECT_FALSE(smithy->smithPreview->gameObject()->activeSelf());
  // Looks the fire up anew at each call, because the object doesn't exist until the effects have
  // created it.
  auto fire = [&] { return At(smithy, "Fire"); };
  float t = 0;
  auto until = [&](float end) {
    // Time is a running total, so each call continues from the last one: 0.9 takes 18 steps and
    // 1.1 four more. The small tolerance keeps the rounding of repeated 0.05 additions from
    // dropping the final step.
    while (t + 0.05f <= end + 1e-4f) {
      Frame(0.05f);
      t += 0.05f;
    }
  };
  until(0.9f);
  EXPECT_FALSE(fire()) << "the fire comes at 1.0 s";
  until(1.1f);
  ASSERT_TRUE(fire());
  // The fire is created hidden at about 1.0 s and shown later, so existing and being active are
  // checked apart.
  EXPECT_FALSE(fire()->activeSelf());
  until(1.6f);
  EXPECT_TRUE(fire()->activeSelf());
  until(3.1f);
  EXPECT_FALSE(IsOpen("panels/GainPropPopup"));
  // The slots stay filled while the effects run; they are emptied together with the selection at
  // the end, when the mask is lifted too.
  EXPECT_EQ(smithy->slot(0)->MeltSlotState(), MeltSlot::SlotState::Fill);
  until(3.4f);
  Frames(2, 0.05f);
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  EXPECT_FALSE(smithy->melting());
  EXPECT_TRUE(smithy->herosPos().empty());
  EXPECT_EQ(smithy->slot(0)->MeltSlotState(), MeltSlot::SlotState::Empty);
}

TEST_F(SmithyTest, AMaskTapSkipsEverything) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  smithy->ItemSelect({}, {2, 3}, {}, MeltPack::Hero);
  Melted();
  // Stops well before 1.0 s, so the fire hasn't been created yet and the skip itself has to bring
  // it in and finish it.
  Frames(4, 0.05f);  // 0.2 s
  smithy->closeEffect();
  EXPECT_FALSE(smithy->melting());
  ASSERT_TRUE(At(smithy, "Fire"));
  EXPECT_TRUE(At(smithy, "Fire")->activeSelf()) << "shown, and destroyed at the frame's end";
  Frame(0.05f);
  EXPECT_FALSE(At(smithy, "Fire"));
  // The skip must leave the same end state as the full run: slots empty, mask off and the gains
  // shown.
  EXPECT_EQ(smithy->slot(0)->MeltSlotState(), MeltSlot::SlotState::Empty);
  Frames(3);
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
}

TEST_F(SmithyTest, ThePreviewRowsGrowAndShrinkAndTheTitleRides) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  auto preview = [&](std::vector<int> amounts) {
    module_hero::PBMsgMeltPropsPreviewRes res;
    for (int a : amounts) {
      auto* p = res.mutable_drop_list()->add_props_list();
      p->set_props_type(2);
      p->set_props_id(2101);
      p->set_props_info_id(2101);
      p->set_props_num(a);
    }
    Reply(module_hero::ID_MELT_PROPS_INFO_RES, res, 1);
  };
  preview({12345, 9999});
  ASSERT_EQ(smithy->smithPreview->items().size(), 2u);
  // From 10000 on the amount is written in ten thousands: 12345 becomes 1.23w, while 9999 stays in
  // plain digits.
  EXPECT_NE(smithy->smithPreview->items()[0]->itemNameAndNum->text().find("1.23w"), std::string::npos);
  EXPECT_NE(smithy->smithPreview->items()[1]->itemNameAndNum->text().find("9999"), std::string::npos);
  preview({1, 2, 3, 4, 5});
  EXPECT_EQ(smithy->smithPreview->items().size(), 5u);
  // The title rides above the rows at 47 per row, so five rows put it at 5 * 47 = 235.
  EXPECT_FLOAT_EQ(smithy->smithPreview->_itemTitle->localPosition().y, 235.0f);
  EXPECT_FLOAT_EQ(smithy->smithPreview->items()[4]->transform()->localPosition().x, -14.0f);
  // Trailing zeros are dropped, and with them the point when no decimals are left.
  EXPECT_EQ(SmithPreviewItem::AmountText(12000), "1.2w");
  EXPECT_EQ(SmithPreviewItem::AmountText(10000), "1w");
}

TEST_F(SmithyTest, ARowTurningFromAnItemToACurrencyDropsTheItemCard) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  auto preview = [&](int propsId, int infoId) {
    module_hero::PBMsgMeltPropsPreviewRes res;
    auto* p = res.mutable_drop_list()->add_props_list();
    p->set_props_type(2);
    p->set_props_id(propsId);
    p->set_props_info_id(infoId);
    p->set_props_num(40);
    Reply(module_hero::ID_MELT_PROPS_INFO_RES, res, 1);
    // A destroyed card leaves its parent at the end of the frame, so the children are counted
    // after one more frame.
    Frames(1);
  };
  preview(2101, 2101);
  ASSERT_EQ(smithy->smithPreview->items().size(), 1u);
  SmithPreviewItem* row = smithy->smithPreview->items()[0].get();
  EXPECT_EQ(row->cardRoot->childCount(), 1);
  EXPECT_FALSE(row->m_iconSmall->gameObject()->activeSelf());
  // The same row now shows silver: only the small icon is left.
  preview(1, 2);
  ASSERT_EQ(smithy->smithPreview->items().size(), 1u);
  row = smithy->smithPreview->items()[0].get();
  EXPECT_EQ(row->cardRoot->childCount(), 0);
  EXPECT_TRUE(row->m_iconSmall->gameObject()->activeSelf());
  // And back to an item: one card again.
  preview(2101, 2101);
  EXPECT_EQ(smithy->smithPreview->items()[0]->cardRoot->childCount(), 1);
}

// A card filling a slot is drawn over the slot's add sign, which stays as it was.
TEST_F(SmithyTest, AFilledSlotsCardIsDrawnOverItsAddSign) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  smithy->OnAutoAddHeroes();
  Frames(1);
  for (int i = 0; i < 6; ++i) {
    MeltSlot* slot = smithy->slot(i);
    ASSERT_NE(slot->icon(), nullptr) << i;
    EXPECT_TRUE(slot->_addIcon->activeInHierarchy()) << i;
    // Goes through all widgets of the card, since a single one sorted below the add sign would let
    // the sign show through.
    for (const uikit::UIWidget* w : slot->icon()->GetComponentsInChildren<uikit::UIWidget>())
      EXPECT_TRUE(uikit::DrawnOver(w, slot->_addIcon->GetComponent<uikit::UIWidget>())) << i << " " << w->name();
  }
}

// While the item choice is open, a tap on the smithy's Back (or anywhere) lands on the choice: the player
// stays in the smithy.
TEST_F(SmithyTest, TheItemChoiceHoldsTheTapOnTheSmithysBack) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  ASSERT_TRUE(smithy->m_btnBack);
  int backs = 0;
  // Replaces the panel's own handler with a counter, so the first tap doesn't close the smithy and
  // both taps can be told apart.
  uikit::UIEventListener::Get(smithy->m_btnBack.get())->onClick = [&backs](engine::GameObject*) { ++backs; };
  const uikit::Vector2 back = uikit::UITestDriver::ScreenPointOf(smithy->m_btnBack.get());
  uikit::UITestDriver::TapAt(back);
  Frames(1);
  // Proves that the point really hits the button; otherwise the unchanged count at the end would
  // mean nothing.
  ASSERT_EQ(backs, 1) << "the Back takes a tap while no choice is open";
  smithy->AddItem();
  Frames(4);
  auto* select = Open<ItemSelectPopup>(ItemSelectPopup::kPath);
  ASSERT_TRUE(select);
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(select->transform()), "");
  uikit::UITestDriver::TapAt(back);
  Frames(1);
  EXPECT_EQ(backs, 1) << "a tap through the item choice reached the smithy's Back";
}

TEST_F(SmithyTest, AHeroUntickedInTheSelectionLeavesItsSlot) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  smithy->OnAutoAddHeroes();
  ASSERT_EQ(smithy->herosPos(), (std::vector<int>{6, 7, 8, 9, 2, 3}));
  smithy->AddItem();
  Frames(4);
  auto* select = Open<ItemSelectPopup>(ItemSelectPopup::kPath);
  ASSERT_TRUE(select);
  EXPECT_EQ(select->selectedAmount(), 6);
  SelectableItem* eight = nullptr;
  for (auto& row : select->heroItems())
    if (row && row->Selected() && row->propPos() == 8) eight = row.get();
  ASSERT_TRUE(eight);
  // Calls the row's click handler directly, so the result doesn't depend on whether the row is
  // scrolled into view.
  uikit::UIEventListener::Get(eight->gameObject())->onClick.get()(eight->gameObject());
  EXPECT_EQ(select->selectedAmount(), 5);
  select->Confirm();
  Frames(3);
  EXPECT_EQ(smithy->herosPos(), (std::vector<int>{6, 7, 9, 2, 3}));
  for (int i = 0; i < 6; ++i) {
    const MeltSlot* slot = smithy->slot(i);
    ASSERT_TRUE(slot);
    // Hero 8 was third in the filling and so sat in slot 2. That slot becomes empty and the later
    // heroes don't move up to close the gap.
    EXPECT_EQ(slot->MeltSlotState() == MeltSlot::SlotState::Fill, i != 2) << i;
    if (i != 2) {
      EXPECT_NE(slot->PropPos(), 8) << i;
    }
  }
  const auto previews = Previews();
  ASSERT_EQ(previews.size(), 2u) << "the automatic filling's, then the selection's";
  EXPECT_EQ(Heroes(previews[1]), (std::vector<int>{6, 7, 9, 2, 3}));
}

TEST_F(SmithyTest, TheSelectionPopupKeepsHeroesAndSoulsApart) {
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  smithy->OnAutoAddSouls();
  smithy->AddItem();
  Frames(4);
  auto* select = Open<ItemSelectPopup>(ItemSelectPopup::kPath);
  ASSERT_TRUE(select);
  // The popup opens on the tab of the kind already in the furnace, here souls, with that selection
  // ticked.
  EXPECT_EQ(select->tab(), ItemSelectPopup::TabIndex::Soul);
  EXPECT_TRUE(prefab_kit::layout::LitTab(select->_tabSoul.get())) << "the open tab is drawn lit";
  EXPECT_FALSE(prefab_kit::layout::LitTab(select->_tabHero.get()));
  EXPECT_FALSE(prefab_kit::layout::LitTab(select->_tabEquip.get()));
  EXPECT_EQ(select->meltType(), MeltPack::Soul);
  EXPECT_EQ(select->selectedAmount(), 1) << smithy->soulMelt().size();
  ASSERT_EQ(select->soulItems().size(), 2u);
  EXPECT_TRUE(select->soulItems()[0]->Selected());
  // Unticking and ticking the soul keeps one entry with the whole stack.
  auto tap = [](SelectableItem* row) { uikit::UIEventListener::Get(row->gameObject())->onClick.get()(row->gameObject()); };
  SelectableItem* soul = select->soulItems()[0].get();
  tap(soul);
  EXPECT_EQ(select->selectedAmount(), 0);
  tap(soul);
  EXPECT_EQ(select->selectedAmount(), 1);
  // The hero tab drops the souls.
  select->SetTabIndex(ItemSelectPopup::TabIndex::Hero);
  EXPECT_TRUE(prefab_kit::layout::LitTab(select->_tabHero.get()));
  EXPECT_FALSE(prefab_kit::layout::LitTab(select->_tabSoul.get()));
  EXPECT_EQ(select->meltType(), MeltPack::Hero);
  EXPECT_EQ(select->selectedAmount(), 0);
  // Eight spare heroes are listed, so the seventh tap lands on a real row and is refused because
  // the six slots are spoken for.
  for (int i = 0; i < 7; ++i) tap(select->heroItems()[static_cast<size_t>(i)].get());
  EXPECT_EQ(select->selectedAmount(), 6) << "six at most";
  select->Confirm();
  Frames(3);
  EXPECT_FALSE(IsOpen(ItemSelectPopup::kPath));
  EXPECT_EQ(smithy->herosPos().size(), 6u);
  EXPECT_TRUE(smithy->soulMelt().empty());
  EXPECT_EQ(smithy->slot(5)->MeltSlotState(), MeltSlot::SlotState::Fill);
}

// The rows scroll in a window from just under the tabs to just over the Confirm row: a long list
// neither starts far below its tabs nor runs over the count and the Confirm button.
TEST_F(SmithyTest, TheChoicesRowsScrollBetweenTheTabsAndTheConfirmRow) {
  namespace layout = prefab_kit::layout;
  SmithyPanel* smithy = OpenSmithy();
  ASSERT_TRUE(smithy);
  // Filling with heroes first makes the popup open on the hero tab, the one with enough rows to
  // need scrolling.
  smithy->OnAutoAddHeroes();
  smithy->AddItem();
  Frames(4);
  auto* select = Open<ItemSelectPopup>(ItemSelectPopup::kPath);
  ASSERT_TRUE(select);
  ASSERT_EQ(select->tab(), ItemSelectPopup::TabIndex::Hero);
  ASSERT_GE(select->heroItems().size(), 6u) << "enough rows to pass the window";
  Frames(20);  // the rows' slides in
  const auto* clip = select->_pageHero->GetComponent<uikit::UIPanel>();
  ASSERT_NE(clip, nullptr) << "the rows are cut at a window";
  const engine::Bounds window = layout::ClipArea(clip);
  // An empty text means that the second area lies wholly inside the first.
  EXPECT_EQ(layout::Overhang(layout::Area(select->transform()->Find("Frame")), window), "");
  for (const auto& tab : {select->_tabEquip, select->_tabHero, select->_tabSoul})
    EXPECT_FALSE(layout::Overlap(window, layout::Area(tab->transform()))) << tab->name();
  EXPECT_FALSE(layout::Overlap(window, layout::Area(select->_confirmBtn->transform())));
  EXPECT_FALSE(layout::Overlap(window, layout::Area(select->_labelAmount->transform())));
  const engine::Bounds first = layout::Area(select->heroItems().front()->transform());
  EXPECT_EQ(layout::Overhang(window, first), "");
  // Y grows upwards, so the gap at the top is the window's max minus the row's max. The check
  // above has shown that the row doesn't stick out, so the gap isn't negative.
  EXPECT_LT(window.max().y - first.max().y, 12.0f) << "the first row starts at the window's top";
  EXPECT_LT(layout::Area(select->_tabHero->transform()).min().y - window.max().y, 24.0f) << "the window starts under the tabs";
  EXPECT_LT(window.min().y - layout::Area(select->_confirmBtn->transform()).max().y, 24.0f)
      << "the window reaches down to the Confirm row";
  const auto* scroll = select->_pageHero->GetComponent<uikit::UIScrollView>();
  ASSERT_NE(scroll, nullptr) << "a row's drag scrolls the page";
  EXPECT_TRUE(scroll->canMoveVertically());
  EXPECT_FALSE(scroll->canMoveHorizontally());
}

}  // namespace
