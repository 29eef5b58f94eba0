/*
 * Opens the team screen through the shared TabsScene fixture and checks the xinji tab and the
 * keepsake slots of the equip tab by their labels, lock marks, cards and the panels a tap opens.
 * The xinji tests share one hero, built in the fixture's constructor, while the keepsake tests
 * walk tables and set bag and team anew for each row before opening the screen. Taps are direct
 * handler calls, followed by Frames(2) before the result is looked up. The bundle of an opened
 * panel shows which slot it was told about.
 */
#include "team/tp_xinji.h"

#include <gtest/gtest.h>

#include "hero/module_hero.pb.h"
#include "team/keepsake_slot.h"
#include "team/tp_equip.h"
#include "team/tp_equip_test_support.h"
#include "widgets/atlas/icon_atlas.h"

namespace {

class TpXinjiTest : public teamtest::TabsScene {
 protected:
  // Wu (level 18) carries the jade heart at level 2 and the loyal soul at level 1 in
  // its first two slots and the jade heart in the third, which opens at hero level 19.
  TpXinjiTest() {
    module_hero::PBHero wu = playertest::Hero(2, 102, 18, 700);
    // Slot 4 gets no entry. Slot 3 is filled although level 18 is below its 19, so the tests can
    // see a charm's text beside a lock.
    for (auto [pos, id, level] : {std::tuple{1, 21801, 2}, std::tuple{2, 21803, 1}, std::tuple{3, 21801, 2}}) {
      auto* x = wu.mutable_xinji()->add_xinji();
      x->set_xinji_pos(pos);
      x->set_xinji_id(id);
      x->set_xinji_lvl(level);
    }
    AddHeroes({wu});
  }
  // The tests check the result for null before using it; the popup itself stays in team.
  TpXinji* OpenXinji(int teamPos = 1) {
    team = OpenTeamAt(teamPos, static_cast<int>(HeroTeamType::Token));
    return Shown<TpXinji>(team);
  }
  HeroTeamPopup* team = nullptr;
};

TEST_F(TpXinjiTest, TheXinjiButtonShowsFourSlotsDownTheList) {
  TpXinji* tab = OpenXinji();
  ASSERT_NE(tab, nullptr);
  // The tab is asked for by the type named Token, so this makes sure that the keepsake popup of
  // that name did not open instead.
  EXPECT_FALSE(IsOpen("panels/TokenPopup"));
  ASSERT_EQ(tab->slots().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_NE(tab->slots()[i], nullptr);
    // Slot numbers start at 1 while the vector starts at 0; the rows sit at y 0, -105, -210 and
    // -315.
    EXPECT_EQ(tab->slots()[i]->mIndex, static_cast<int>(i) + 1);
    EXPECT_FLOAT_EQ(tab->slots()[i]->transform()->localPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(tab->slots()[i]->transform()->localPosition().y, -105.0f * static_cast<float>(i));
  }
  // The row template must stay hidden after its copies are made, or it would show as a fifth row.
  EXPECT_FALSE(tab->mGoXjItem->activeSelf());
}

TEST_F(TpXinjiTest, EachSlotShowsItsCharmOrItsLock) {
  TpXinji* tab = OpenXinji();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->slots().size(), 4u);
  struct Case {
    const char* name;
    bool locked;
    const char* title, *effect;
    engine::Color effectColor;
  };
  // Row i describes slots()[i], so the order matters. The third row expects the full title and
  // effect of a locked charm, with the opening level appended and the text in grey.
  const Case cases[] = {
      {"an attribute in percent", false, "Jade heart(Lv.2)", "Crit+10%", engine::Color::black()},
      {"a skill with its values", false, "Loyal soul(Lv.1)", "Shields 0.55% for 300", engine::Color::black()},
      {"a slot above the hero's level", true, "Jade heart(Lv.2)(opens at hero level 19)", "Crit+10%", engine::Color::grey()},
  };
  // The loop ends after the three filled slots; the empty fourth is not looked at here.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    TpXinjiShow* slot = tab->slots()[i].get();
    EXPECT_EQ(slot->locked(), c.locked) << c.name;
    EXPECT_EQ(slot->mGoLock->activeSelf(), c.locked) << c.name;
    EXPECT_EQ(slot->mGoUpTip->activeSelf(), !c.locked) << c.name;
    EXPECT_EQ(slot->mLabelXjName->text(), c.title) << c.name;
    EXPECT_EQ(slot->mLabelXjDes->text(), c.effect) << c.name;
    EXPECT_EQ(slot->mLabelXjDes->color(), c.effectColor) << c.name;
  }
  // The table holds a colour for the effect text alone, so the locked title's grey is checked
  // separately.
  EXPECT_EQ(tab->slots()[2]->mLabelXjName->color(), engine::Color::grey());
}

TEST_F(TpXinjiTest, ATapOpensTheXinjiScreenOrTellsTheUnlockLevel) {
  TpXinji* tab = OpenXinji();
  ASSERT_NE(tab, nullptr);
  tab->slots()[1]->onClickThis();
  Frames(2);
  BundlePtr b = BundleOf("panels/XinjiPopup");
  ASSERT_NE(b, nullptr);
  // The tab was opened at team position 1, yet HeroPos is 2, so the position does not go through
  // unchanged. XinjiIndex is the slot number counted from 1, here 2 for slots()[1].
  EXPECT_EQ(b->getValue<int>("HeroPos"), 2);
  EXPECT_EQ(b->getValue<int>("XinjiIndex"), 2);
  // Closed before the next tap, or the check that a locked slot opens nothing would find this
  // popup still open.
  pm().ClosePopup("panels/XinjiPopup");
  Frames(2);
  tab->slots()[2]->onClickThis();
  Frames(2);
  EXPECT_FALSE(IsOpen("panels/XinjiPopup"));
  EXPECT_EQ(LastToast(), "(opens at hero level 19)");
  // The up button is a tap on the first slot.
  tab->onClickUp();
  Frames(2);
  ASSERT_NE(BundleOf("panels/XinjiPopup"), nullptr);
  EXPECT_EQ(BundleOf("panels/XinjiPopup")->getValue<int>("XinjiIndex"), 1);
}

TEST_F(TpXinjiTest, ANumericIconNamesAHeroAvatarAndAnyOtherAnItemIcon) {
  TpXinji* tab = OpenXinji();
  ASSERT_NE(tab, nullptr);
  TpXinjiShow* attr = tab->slots()[0].get();
  TpXinjiShow* skill = tab->slots()[1].get();
  EXPECT_EQ(attr->itemId(), 21801);
  EXPECT_EQ(skill->itemId(), 21803);
  // Whatever the atlas could load, a numeric name is never asked for as an item path.
  EXPECT_NE(skill->heldIcon(), "10001");
  // An item icon leaves the avatar id at its initial -1; a slot holds its picture by path or by
  // avatar id.
  EXPECT_EQ(attr->heldAvatar(), -1);
  EXPECT_FALSE(attr->heldIcon().empty());
  {
    // Only the end of the path is compared, so the test does not depend on the folder in front of
    // it.
    EXPECT_TRUE(attr->heldIcon().ends_with("xj1")) << attr->heldIcon();
  }
  // The avatar may not have loaded, in which case the id is still negative and there is nothing to
  // compare.
  if (skill->heldAvatar() >= 0) {
    EXPECT_EQ(skill->heldAvatar(), 10001);
  }
}

TEST_F(TpXinjiTest, SlotRedDotsFollowTheStatus) {
  TpXinji* tab = OpenXinji();
  ASSERT_NE(tab, nullptr);
  TeamPosStatus status;
  // The keys count from 0, unlike mIndex: key 0 belongs to slot number 1. Key 1 is left out on
  // purpose of the check below, which expects a missing entry to mean no dot.
  status.mDicXinjis = {{0, true}, {3, false}};
  tab->onRefreshStatus(status);
  ASSERT_NE(tab->slots()[0]->redDot(), nullptr);
  EXPECT_TRUE(tab->slots()[0]->redDot()->activeSelf());
  ASSERT_NE(tab->slots()[1]->redDot(), nullptr);
  EXPECT_FALSE(tab->slots()[1]->redDot()->activeSelf());
}

TEST_F(TpXinjiTest, SlotsAndTheirPressablePartsPassDragsToTheList) {
  TpXinji* tab = OpenXinji();
  ASSERT_NE(tab, nullptr);
  TpXinjiShow* slot = tab->slots()[0].get();
  ASSERT_EQ(slot->mGoDrag.get(), tab->mDragPanel.get());
  // The effect text's forwarder finds the list four parents up.
  engine::Transform* desc = slot->transform()->Find("Info/Desc");
  ASSERT_NE(desc, nullptr);
  auto* add = desc->gameObject()->GetComponent<TokenAddItem>();
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->dragRoot(), tab->mDragPanel.get());
  // A recorder stands in for the list.
  engine::Ref<engine::GameObject> a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  engine::GameObject* c = engine::GameObject::Create("C");
  engine::GameObject* d = engine::GameObject::Create("D");
  engine::GameObject* e = engine::GameObject::Create("E");
  // Builds the chain A > B > C > D > E, so that A is exactly the fourth parent of E.
  b->transform()->SetParent(a->transform(), false);
  c->transform()->SetParent(b->transform(), false);
  d->transform()->SetParent(c->transform(), false);
  e->transform()->SetParent(d->transform(), false);
  auto* recorder = a->AddComponent<teamtest::DragRecorder>();
  auto* forwarder = e->AddComponent<TokenAddItem>();
  e->SendMessage("OnPress", true);
  e->SendMessage("OnDrag", engine::Vector2{3, 4});
  EXPECT_EQ(forwarder->dragRoot(), a.get());
  EXPECT_EQ(recorder->presses, std::vector<bool>{true});
  ASSERT_EQ(recorder->drags.size(), 1u);
  EXPECT_FLOAT_EQ(recorder->drags[0].x, 3.0f);
  // The slot forwards to whatever mGoDrag holds, so pointing it at the recorder is enough to catch
  // its drag as the second one.
  slot->mGoDrag = a;
  slot->gameObject()->SendMessage("OnDrag", engine::Vector2{0, 9});
  EXPECT_EQ(recorder->drags.size(), 2u);
  // Fewer than four parents: nothing to pass to, and nothing breaks.
  auto* shallow = d->AddComponent<TokenAddItem>();
  // D has just three parents, C, B and A, so the walk ends without a root and the recorder's count
  // stays at 2.
  d->SendMessage("OnDrag", engine::Vector2{1, 1});
  EXPECT_EQ(shallow->dragRoot(), nullptr);
  EXPECT_EQ(recorder->drags.size(), 2u);
  engine::Object::Destroy(a.get());
}

class KeepsakeSlotTest : public teamtest::TabsScene {
 protected:
  // An index other than 1 gives the second slot; null means that the equip tab was not shown.
  TpTokenShow* Slot(int index) {
    team = OpenTeamAt(1, static_cast<int>(HeroTeamType::Equip));
    TpEquip* tab = Shown<TpEquip>(team);
    if (!tab) return nullptr;
    return (index == 1 ? tab->mToken1 : tab->mToken2).get();
  }
  HeroTeamPopup* team = nullptr;
};

TEST_F(KeepsakeSlotTest, TheSlotShowsItsKeepsakeASpareOrTheLock) {
  struct Case {
    const char* name;
    int roleLevel;
    int index;
    std::vector<module_props::PBPropsGrid2> bag;
    std::vector<playertest::Slot> worn;
    bool lock, have, none;
    int cardId;
    const char* level;
  };
  // Level 25 divides the rows: 20 is locked, 30 is open. The same spare makes slot 1 show the
  // "have" mark and slot 2 the "none" mark, since it fits slot 1 only. Without a keepsake the card
  // id is -6 in slot 1 and -7 in slot 2.
  const Case cases[] = {
      {"locked below the keepsake level", 20, 1, {}, {}, true, false, false, -6, ""},
      {"empty with a spare of its kind", 30, 1, {playertest::Grid(201, 13001, 1, 13, 1)}, {}, false, true, false, -6, ""},
      {"empty with only the other kind", 30, 2, {playertest::Grid(201, 13001, 1, 13, 1)}, {}, false, false, true, -7, ""},
      {"holding a keepsake", 30, 1, {playertest::Grid(201, 13001, 1, 13, 2)}, {{1, 201}}, false, false, false, 13001, "2"},
  };
  for (const Case& c : cases) {
    // Level, bag and team are set before Slot opens the screen, so the slot is filled from this
    // row's values.
    player().level = c.roleLevel;
    FillBag(c.bag);
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1, {}, c.worn), playertest::TeamEntry(2, 3, 2)});
    TpTokenShow* slot = Slot(c.index);
    ASSERT_NE(slot, nullptr) << c.name;
    EXPECT_EQ(slot->unlockLevel(), 25) << c.name;
    EXPECT_EQ(slot->mGoLock->activeSelf(), c.lock) << c.name;
    EXPECT_EQ(slot->mGoHave->activeSelf(), c.have) << c.name;
    EXPECT_EQ(slot->mGoNone->activeSelf(), c.none) << c.name;
    ASSERT_NE(slot->card(), nullptr) << c.name;
    EXPECT_EQ(slot->card()->ItemId(), c.cardId) << c.name;
    if (c.lock) {
      EXPECT_EQ(slot->mLabelUnlockLevel->text(), "Opens at level 25") << c.name;
    }
    // An empty level text in the table means the label is not checked for that row.
    if (*c.level) {
      EXPECT_EQ(slot->labelLevel->text(), c.level) << c.name;
    }
    // Closing the screen lets the next row open a new one instead of reusing slots filled from
    // this row.
    pm().ClosePopup(team->gameObject());
    Frames(2);
  }
}

TEST_F(KeepsakeSlotTest, ATapOpensTheKeepsakeTheChangeListOrTheSources) {
  struct Case {
    const char* name;
    int index;
    std::vector<module_props::PBPropsGrid2> bag;
    std::vector<playertest::Slot> worn;
    const char* path;
    std::vector<std::pair<const char*, int>> values;
  };
  // What the tap opens depends on the worn keepsake first, then on a spare of the slot's kind, and
  // last on the item sources, with item 401 for slot 1 and 402 for slot 2.
  const Case cases[] = {
      {"a worn keepsake", 1, {playertest::Grid(201, 13001, 1, 13, 2)}, {{1, 201}}, "panels/TokenPopup",
       {{"TeamPos", 1}, {"TokenIndex", 1}}},
      {"an empty slot with a spare", 1, {playertest::Grid(201, 13001, 1, 13, 2)}, {}, "panels/EquipChangePopup",
       {{"teamPos", 1}, {"index", 1}, {"type", 2}}},
      {"an empty slot 1 with no spare", 1, {}, {}, "panels/ItemCollectPopup", {{"item_id", 401}}},
      {"an empty slot 2 with no spare", 2, {playertest::Grid(201, 13001, 1, 13, 2)}, {}, "panels/ItemCollectPopup",
       {{"item_id", 402}}},
  };
  for (const Case& c : cases) {
    FillBag(c.bag);
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1, {}, c.worn), playertest::TeamEntry(2, 3, 2)});
    TpTokenShow* slot = Slot(c.index);
    ASSERT_NE(slot, nullptr) << c.name;
    slot->OnClick();
    Frames(2);
    BundlePtr b = BundleOf(c.path);
    ASSERT_NE(b, nullptr) << c.name;
    for (const auto& [key, value] : c.values) EXPECT_EQ(b->getValue<int>(key), value) << c.name << " " << key;
    pm().ClosePopup(c.path);
    pm().ClosePopup(team->gameObject());
    Frames(2);
  }
  // Locked, a tap does nothing.
  player().level = 20;
  TpTokenShow* slot = Slot(1);
  ASSERT_NE(slot, nullptr);
  // Counted after the team screen is open, so that a difference could come only from the tap.
  const size_t before = pm().panelDatas().size();
  slot->OnClick();
  Frames(2);
  EXPECT_EQ(pm().panelDatas().size(), before);
}

}  // namespace
