/*
 * Exercises three small widgets of the hero screens through their public calls: the dot row, the
 * orientation icon and the experience book. The first two need just a few objects built in code,
 * and the checks read back active flags, positions and sprite names. The book also needs an item
 * row, a player level and a bag before it is initialised, and is then driven by simulated presses
 * and fixed frames. Its callbacks store clicks and repeat times in the fixture, where the tests
 * compare them with the expected schedule.
 */
#include "hero/hero_widgets.h"

#include <gtest/gtest.h>

#include "engine/instantiate.h"
#include "engine/transform.h"
#include "hero/hero_test_support.h"
#include "hero/hero_common.h"
#include "prefab_kit/prefab_kit.h"
#include "widgets/cards/card_base.h"
#include "widgets/colors/const_define.h"

namespace {

using engine::GameObject;

class DotsTest : public herotest::Scene {
 protected:
  // Builds the smallest template the row can work with. The two child names matter, because Marked
  // and Plain look the dots' states up by them, and mGoPosPoint must be set before setPointPos is
  // called.
  HeroTeamPositionPoint* Dots() {
    GameObject* go = GameObject::Create("Points");
    auto* dots = go->AddComponent<HeroTeamPositionPoint>();
    GameObject* tpl = GameObject::Create("Tpl");
    prefab_kit::Child("teampoint1", tpl);
    prefab_kit::Child("teampoint2", tpl);
    dots->mGoPosPoint = tpl;
    return dots;
  }
  static bool Marked(GameObject* dot) { return dot->transform()->Find("teampoint1")->gameObject()->activeSelf(); }
  static bool Plain(GameObject* dot) { return dot->transform()->Find("teampoint2")->gameObject()->activeSelf(); }
};

TEST_F(DotsTest, ARowIsCentredAndMarksItsFirstDot) {
  HeroTeamPositionPoint* dots = Dots();
  dots->setPointPos(3);
  ASSERT_EQ(dots->mTeamPoses.size(), 3u);
  // Dots stand 40 apart around x = 0, so dot i of 3 is at (i - 1) x 40.
  const float xs[] = {-40, 0, 40};
  for (size_t i = 0; i < 3; ++i) {
    GameObject* dot = dots->mTeamPoses[i].get();
    ASSERT_NE(dot, nullptr);
    EXPECT_FLOAT_EQ(dot->transform()->localPosition().x, xs[i]) << i;
    EXPECT_EQ(Marked(dot), i == 0) << i;
    EXPECT_EQ(Plain(dot), i != 0) << i;
  }
  // Nothing for a count of zero or less: the row stays.
  dots->setPointPos(0);
  EXPECT_EQ(dots->mTeamPoses.size(), 3u);
}

TEST_F(DotsTest, ShowsTheFirstDotsAndMarksOne) {
  struct Case {
    int count, index;
    std::vector<bool> shown, marked;
  };
  // The cases run in turn on one row of three dots, so each also checks that the state left by the
  // previous one is replaced. The last case hides the whole row.
  const Case cases[] = {
      {2, 1, {true, true, false}, {false, true, false}},
      {3, 2, {true, true, true}, {false, false, true}},
      {3, 5, {true, true, true}, {false, false, false}},   // outside: none marked
      {3, -1, {true, true, true}, {false, false, false}},
      {0, 0, {false, false, false}, {false, false, false}},
  };
  HeroTeamPositionPoint* dots = Dots();
  dots->setPointPos(3);
  for (const Case& c : cases) {
    dots->setTeamPoint(c.count, c.index);
    for (size_t i = 0; i < 3; ++i) {
      GameObject* dot = dots->mTeamPoses[i].get();
      EXPECT_EQ(dot->activeSelf(), c.shown[i]) << c.count << "/" << c.index << " dot " << i;
      // The mark is compared for shown dots only; what a hidden dot holds is left open.
      if (c.shown[i]) {
        EXPECT_EQ(Marked(dot), c.marked[i]) << c.count << "/" << c.index << " dot " << i;
      }
    }
  }
}

TEST_F(DotsTest, TheOrientationShowsClassAndQualityFrame) {
  AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" Color: 4 OrientationId: 2 }\n");
  OpenWith({});
  GameObject* go = GameObject::Create("Type");
  auto* o = go->AddComponent<HeroOrientation>();
  o->m_spriteIcon = prefab_kit::Sprite("Icon", go, {}, 10, 10, "", 1);
  o->m_spriteSlot = prefab_kit::Sprite("Slot", go, {}, 10, 10, "", 1);
  o->SetData(hero::HeroRow(101));
  EXPECT_TRUE(o->m_spriteIcon->gameObject()->activeSelf());
  EXPECT_EQ(o->m_spriteIcon->spriteName(), ConstDefine::GetOrientationSpriteName(2));
  EXPECT_EQ(o->m_spriteSlot->spriteName(), "icon_zi");
  o->SetData(nullptr);
  EXPECT_FALSE(o->m_spriteIcon->gameObject()->activeSelf());
  // Colours 2 to 5 have frames of their own; 1 and 6 stand for values on either side, which fall
  // back to icon_baiquan.
  const std::pair<int, const char*> frames[] = {{2, "icon_lv"}, {3, "icon_lan"}, {4, "icon_zi"},
                                                {5, "icon_jin"}, {1, "icon_baiquan"}, {6, "icon_baiquan"}};
  for (const auto& [color, sprite] : frames) EXPECT_EQ(HeroOrientation::SlotSprite(color), sprite) << color;
}

// ---- The experience book

class BookTest : public herotest::Scene {
 protected:
  BookTest() {
    AddRows(ConfigFile::item_config, "row { ItemId: 21401 ItemType: 2 ItemName: \"Small book\" ItemColor: 2 }\n");
    OpenWith({});
    player().level = 20;
    // The bag is filled before InitData, since the book's first count, 5, comes from it. Level 20
    // is above the use level 10, so by default nothing blocks a use.
    FillBag({playertest::Grid(1, 21401, 5)});
    GameObject* go = GameObject::Create("Book");
    book = go->AddComponent<ItemExpBook>();
    book->mCardRoot = go->transform();
    book->InitData(21401, 10, 0);
    book->mClick = [this](ItemExpBook*) { clicks++; };
    book->mLongPress = [this](ItemExpBook*) { repeats.push_back(elapsed); };
  }
  // Holds the book for `seconds` in frames of 0.05 s, then lets it go.
  void Hold(float seconds) {
    book->OnPressed(true);
    // The small margin absorbs float rounding: 1.3 s should take 26 frames, and a sum just short
    // of 1.3 must not add another.
    for (elapsed = 0; elapsed + 1e-4f < seconds;) {
      // Advanced before the frame runs, so a repeat raised within it is stamped with the frame's
      // end.
      elapsed += 0.05f;
      Frame(0.05f);
    }
    book->OnPressed(false);
    // As this comes after OnPressed(false), the book must still know then that the hold has
    // repeated, or the release would count as a use.
    book->OnClicked();  // the kit reports the release as a click as well
  }
  ItemExpBook* book = nullptr;
  int clicks = 0;
  float elapsed = 0;
  std::vector<float> repeats;
};

TEST_F(BookTest, HoldingRepeatsAtAFifthThenEveryHalfSecond) {
  // Long enough for the repeats at 0.2, 0.7 and 1.2 s, and too short for the next at 1.7 s.
  Hold(1.3f);
  ASSERT_EQ(repeats.size(), 3u);
  // Each within the frame (0.05 s) in which its time ran out.
  const float due[] = {0.2f, 0.7f, 1.2f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GE(repeats[i], due[i] - 0.001f) << i;
    EXPECT_LT(repeats[i], due[i] + 0.051f) << i;
  }
  // The release that ends the hold is no extra use.
  EXPECT_EQ(clicks, 0);
}

TEST_F(BookTest, AQuickTapIsOneClickAndNoRepeat) {
  Hold(0.1f);
  EXPECT_TRUE(repeats.empty());
  EXPECT_EQ(clicks, 1);
  // The next tap after a hold is a click again.
  Hold(0.3f);
  Hold(0.1f);
  EXPECT_EQ(clicks, 2);
  // The 0.3 s hold gives the single repeat, at 0.2 s; both holds of 0.1 s end before it is due.
  EXPECT_EQ(repeats.size(), 1u);
}

TEST_F(BookTest, NoRepeatWithoutBooksAndNoClickBelowTheUseLevel) {
  book->set_CurrentCount(0);
  Hold(1.0f);
  EXPECT_TRUE(repeats.empty());
  EXPECT_EQ(clicks, 1);  // a tap still asks: the screen opens the sources
  // With books in hand again, only the level, 9 against the needed 10, can stop the use. The click
  // count staying at 1 shows that the tap is refused with a toast.
  book->set_CurrentCount(3);
  player().level = 9;
  Hold(1.0f);
  EXPECT_TRUE(repeats.empty());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(LastToast(), "From level 10: Small book");
}

TEST_F(BookTest, TheCountGreysAnEmptyBook) {
  EXPECT_EQ(book->CurrentCount(), 5);
  ASSERT_NE(book->card(), nullptr);
  ASSERT_NE(book->card()->frame.get(), nullptr);
  book->set_CurrentCount(0);
  EXPECT_FLOAT_EQ(book->card()->frame->saturation, 0.0f);
  book->set_CurrentCount(2);
  EXPECT_FLOAT_EQ(book->card()->frame->saturation, 1.0f);
}

}  // namespace
