/*
 * Drives one HeroItemExp cell in a small scene and reads back what it shows. The fixture hangs two
 * labels and a hidden count background under one object; the tests fill the cell by item or by
 * hero, then check texts, flags and cards. Touches are simulated by calling the callbacks of the
 * listeners found on that object. State carries over between calls on the same cell, so the order
 * of calls within a test matters.
 */
#include "team/hero_exp_item.h"

#include <gtest/gtest.h>

#include "team/team_test_support.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_long_press_event_listener.h"

namespace {

class HeroItemExpTest : public teamtest::Scene {
 protected:
  HeroItemExpTest() {
    // Created before the labels, because Label() parents each of them to this object.
    go = engine::GameObject::Create("Cell");
    go->transform()->SetParent(uiRoot->transform(), false);
    cell = go->AddComponent<HeroItemExp>();
    cell->mItemName = Label("Name", "Name");
    cell->mCount = Label("Count", "");
    cell->countBg = engine::GameObject::Create("CountBg");
    cell->countBg->transform()->SetParent(go->transform(), false);
    // Hidden at first, so a later check that it is active proves that filling the cell switched it
    // on.
    cell->countBg->SetActive(false);
  }
  uikit::UILabel* Label(const char* name, const char* text) {
    engine::GameObject* l = engine::GameObject::Create(name);
    l->transform()->SetParent(go->transform(), false);
    auto* label = l->AddComponent<uikit::UILabel>();
    label->set_text(text);
    return label;
  }
  // The asserts also show that the cell has hooked itself to the listener; without a callback
  // there would be nothing to call.
  void Tap() {
    auto* l = go->GetComponent<uikit::UIEventListener>();
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->onClick.get());
    l->onClick.get()(go.get());
  }

  engine::Ref<engine::GameObject> go;
  engine::Ref<HeroItemExp> cell;
};

TEST_F(HeroItemExpTest, NamesOfFiveCharactersOrMoreAreShortened) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // The last name is six bytes but two UTF-8 characters, so counting bytes would wrongly shorten
  // it. "Golden" has six characters and keeps its first three plus two dots.
  const Case cases[] = {{"Pear", "Pear"}, {"Golden", "Gol.."}, {"\xe5\xae\xab\xe6\xae\xbf", "\xe5\xae\xab\xe6\xae\xbf"}};
  for (const Case& c : cases) EXPECT_EQ(HeroItemExp::ShortName(c.name), c.shown) << c.name;
  cell->InitData(9230002, 2, -1);
  EXPECT_EQ(cell->mItemName->text(), "Gol..");
  cell->InitData(9230001, 2, -1);
  EXPECT_EQ(cell->mItemName->text(), "Pear");
}

TEST_F(HeroItemExpTest, ThePairIsRedWhenShortAndGreenWhenEnough) {
  struct Case {
    int owned, needed;
    const char* text;
    bool enough;
  };
  const Case cases[] = {{3, 5, "[ff0000]3/5", false}, {5, 5, "[00ff0c]5/5", true}, {7, -1, "7", true}};
  for (const Case& c : cases) {
    // The bare count has to come after the 5/5 row: the flag expected here is the one that row
    // left.
    if (c.needed < 0) cell->setStuffNum(c.owned, c.needed);
    else cell->InitData(9230001, c.owned, c.needed);
    EXPECT_EQ(cell->mCount->text(), c.text) << c.owned << "/" << c.needed;
    EXPECT_EQ(cell->Enough(), c.enough) << "a single count leaves the flag";
    EXPECT_TRUE(cell->countBg->activeSelf());
  }
  ASSERT_NE(cell->itemCard(), nullptr);
  EXPECT_EQ(cell->ItemId(), 9230001);
}

TEST_F(HeroItemExpTest, AHeroCellSaysWhetherThereAreEnough) {
  EXPECT_TRUE(cell->InitDataHero(102, 2, 1));
  EXPECT_EQ(cell->mItemName->text(), "Wu");
  ASSERT_NE(cell->heroCard(), nullptr);
  EXPECT_EQ(cell->heroCard()->heroId(), 102);
  EXPECT_FALSE(cell->InitDataHero(102, 0, 1));
  EXPECT_EQ(cell->mCount->text(), "[ff0000]0/1");
  // Five owned against one needed would be enough, so the false result comes from the id having no
  // row.
  EXPECT_FALSE(cell->InitDataHero(999, 5, 1)) << "no config row";
  EXPECT_EQ(cell->mItemName->text(), "Wu") << "the name stays";
}

TEST_F(HeroItemExpTest, TouchesReachTheOwnerOnlyWhileACardIsShown) {
  int clicks = 0, presses = 0, holds = 0;
  cell->mClick = [&](HeroItemExp*) { ++clicks; };
  cell->mPress = [&](HeroItemExp*, bool) { ++presses; };
  cell->mLongPress = [&](HeroItemExp*) { ++holds; };
  cell->InitData(9230001, 1, 2);
  Tap();
  auto* l = go->GetComponent<uikit::UIEventListener>();
  ASSERT_NE(l, nullptr);
  l->onPress.get()(go.get(), true);
  auto* hold = go->GetComponent<UILongPressEventListener>();
  ASSERT_NE(hold, nullptr);
  ASSERT_TRUE(hold->onAlwaysPress.get());
  hold->onAlwaysPress.get()(go.get());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(holds, 1);
  cell->onDestroyCard();
  Frames(1);
  EXPECT_EQ(cell->itemCard(), nullptr);
  EXPECT_EQ(cell->mItemName->text(), "----");
  EXPECT_EQ(cell->mCount->text(), "");
  EXPECT_FALSE(cell->countBg->activeSelf());
  // The listener and its callback are still in place after emptying; it is the cell that holds the
  // tap back, and the count stays at 1.
  Tap();
  hold->onAlwaysPress.get()(go.get());
  EXPECT_EQ(clicks, 1) << "an emptied cell reports nothing";
  EXPECT_EQ(holds, 1);
}

TEST_F(HeroItemExpTest, AnAmountChangeOnACellNeverFilledNeedsSomethingOwned) {
  cell->setStuffNum(4, 6);
  EXPECT_EQ(cell->mCount->text(), "") << "nothing owned, never filled";
  cell->set_CurrentCount(2);
  // The same call as before now writes the label, and it shows the 4 passed in, not the 2 set as
  // owned.
  cell->setStuffNum(4, 6);
  EXPECT_EQ(cell->mCount->text(), "[ff0000]4/6");
}

}  // namespace
