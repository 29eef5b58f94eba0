/*
 * Checks the grid's layout, tween timing and gestures, and the selection slot, in a scene stepped
 * frame by frame. Cards are copied from a hidden template under one area object, so counting that
 * object's children tells which pages still exist. Gestures are played by placing a fake touch,
 * calling the press and drag handlers and advancing time between them. Each step depends on the
 * time that has passed, so the frame counts belong to the expectations.
 */
#include "team/hero_grid_list.h"

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "team/team_test_support.h"
#include "uikit/tweens.h"
#include "uikit/ui_camera.h"

namespace {

class HeroGridListTest : public teamtest::Scene {
 protected:
  HeroGridListTest() {
    area = engine::GameObject::Create("Grid");
    area->transform()->SetParent(uiRoot->transform(), false);
    engine::GameObject* tplGo = engine::GameObject::Create("CardTemplate");
    tplGo->transform()->SetParent(area->transform(), false);
    tpl = tplGo->AddComponent<HeroGridItem>();
    // Gives each copied card a collider, which the test for leaving cards needs to find.
    tplGo->AddComponent<engine::BoxCollider>();
    engine::GameObject* mask = engine::GameObject::Create("Mask");
    mask->transform()->SetParent(tplGo->transform(), false);
    tpl->mask = mask;
    // Inactive like a real template, so the check that drawn cards are active shows that draw()
    // switches them on.
    tplGo->SetActive(false);
    list = std::make_unique<HeroGridList>(tpl.get(), area->transform(), engine::Vector3(-240, 100, 0), 120, 130, 7);
  }
  // The static pointer may still refer to the fixture's own touch, which is about to be destroyed.
  ~HeroGridListTest() override { uikit::UICamera::currentTouch = nullptr; }

  static std::vector<ItemData> Heroes(int n) {
    std::vector<ItemData> out;
    for (int i = 0; i < n; ++i) {
      ItemData d;
      d.heroId = 101 + i % 3;
      // Counted from 1, so a position cannot be mistaken for the card's index.
      d.heroPos = i + 1;
      out.push_back(d);
    }
    return out;
  }
  static float Delay(HeroGridItem* item) {
    auto* tw = item->GetComponent<uikit::TweenPosition>();
    // No valid delay is negative, so a missing tween fails the comparison instead of crashing.
    return tw ? tw->delay : -1;
  }
  // Puts the finger `units` UI units right of where it started.
  void Touch(float units) {
    // UI units per screen pixel. Dividing by it turns units into pixels: with a k of 2, a move of
    // 12 units is 6 pixels.
    const float k = config->FixedScreenHeight() / static_cast<float>(engine::Screen::height());
    touch.pos = {300 + units / k, 400};
    uikit::UICamera::currentTouch = &touch;
  }

  engine::Ref<engine::GameObject> area;
  engine::Ref<HeroGridItem> tpl;
  std::unique_ptr<HeroGridList> list;
  uikit::UICamera::MouseOrTouch touch;
};

TEST_F(HeroGridListTest, CardsFillRowsOfFiveColumns) {
  struct Case {
    int n;
    std::vector<std::pair<int, int>> cells;
  };
  // Three cards stay within one row; with seven, the sixth is the first to wrap.
  const Case cases[] = {
      {3, {{0, 0}, {0, 1}, {0, 2}}},
      {7, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    const auto cards = list->draw(Heroes(c.n), true);
    ASSERT_EQ(cards.size(), c.cells.size()) << c.n;
    for (size_t i = 0; i < cards.size(); ++i) {
      EXPECT_EQ(cards[i]->row, c.cells[i].first) << c.n << " card " << i;
      EXPECT_EQ(cards[i]->column, c.cells[i].second) << c.n << " card " << i;
      EXPECT_EQ(cards[i]->targetPos,
                engine::Vector3(-240 + 120.0f * c.cells[i].second, 100 - 130.0f * c.cells[i].first, 0));
      EXPECT_EQ(cards[i]->heroPos(), static_cast<int>(i) + 1);
      EXPECT_TRUE(cards[i]->gameObject()->activeSelf());
    }
    // Read before any frame has run, so the card is still at its start, 640 to the right of its
    // target.
    EXPECT_EQ(cards[0]->transform()->localPosition(), cards[0]->targetPos + engine::Vector3(640, 0, 0))
        << "enters from the right";
    // Lets the page arrive, so the next case clears a settled page.
    Frames(12);
  }
}

TEST_F(HeroGridListTest, PagesStartAfterTheOldOneLeavesAndStaggerByColumn) {
  // The first page has nothing to clear: 0.3 s.
  auto first = list->draw(Heroes(5), true);
  ASSERT_EQ(first.size(), 5u);
  for (int c = 0; c < 5; ++c) EXPECT_FLOAT_EQ(Delay(first[static_cast<size_t>(c)]), 0.3f + 0.05f * c) << c;
  // The last card waits 0.3 + 0.2 s and flies for 0.3 s, so it needs 0.8 s to reach its target.
  Frames(10);
  EXPECT_EQ(first[4]->transform()->localPosition(), first[4]->targetPos);
  // Leaving to the left, its last card (column 4) is gone at 0.2 + 0.3 s; the new page from the right starts then.
  auto second = list->draw(Heroes(5), true);
  ASSERT_EQ(second.size(), 5u);
  EXPECT_TRUE(list->clearing());
  for (int c = 0; c < 5; ++c) EXPECT_FLOAT_EQ(Delay(second[static_cast<size_t>(c)]), 0.5f + 0.05f * c) << c;
  // These plain pointers are still usable because no frame has run since the second draw; a
  // leaving card is destroyed when its tween ends.
  for (auto* old : first) {
    ASSERT_NE(old, nullptr);
    for (auto* col : old->gameObject()->GetComponentsInChildren<engine::Collider>(true))
      EXPECT_FALSE(col->enabled) << "leaving cards take no touches";
  }
  Frames(8);
  // The flag falls with the last leaving card, so by now the whole old page has finished.
  EXPECT_FALSE(list->clearing());
  EXPECT_EQ(area->transform()->childCount(), 1 + 5) << "the template and the new page";
  // From the left the order turns: column 4 first (t0 + 0.05), column 0 last (t0 + 0.25); the
  // page leaving to the right has its column 0 last, gone at 0.25 + 0.3 s.
  auto third = list->draw(Heroes(5), false);
  ASSERT_EQ(third.size(), 5u);
  EXPECT_FLOAT_EQ(Delay(third[4]), 0.55f + 0.05f);
  EXPECT_FLOAT_EQ(Delay(third[0]), 0.55f + 0.25f);
  EXPECT_EQ(third[0]->transform()->localPosition(), third[0]->targetPos - engine::Vector3(640, 0, 0));
}

TEST_F(HeroGridListTest, AClearDuringALeavingAnimationDestroysAtOnce) {
  list->draw(Heroes(3), true);
  Frames(10);
  list->draw(Heroes(3), true);
  // Confirms that the first page is still on its way out, which is what makes the next clear()
  // destroy instead of animate.
  ASSERT_TRUE(list->clearing());
  list->clear(true);
  // One frame lets the destruction take effect while the first page is still leaving; its earliest
  // card needs 0.3 s.
  Frames(1);
  EXPECT_EQ(area->transform()->childCount(), 1 + 3) << "the leaving page and the template";
  // The list holds no cards now, so the default duration comes back although the first page is
  // still in flight.
  EXPECT_FLOAT_EQ(list->clear(true), 0.3f) << "an empty page";
}

TEST_F(HeroGridListTest, QuickFlicksAreSlidesFromTenUnitsEvenOnADisabledCard) {
  struct Case {
    const char* name;
    float units;
    bool enabled;
    bool slide;
  };
  const Case cases[] = {
      {"8 units", 8, true, false},
      {"12 units", 12, true, true},
      {"12 units on a disabled card", 12, false, true},
  };
  for (const Case& c : cases) {
    std::vector<ItemData> datas = Heroes(1);
    int slides = 0, drags = 0;
    float moved = 0;
    datas[0].isEnabled = c.enabled;
    // The callbacks refer to locals of this pass, so a card must not be touched once its pass has
    // ended.
    datas[0].onSlide = [&](HeroGridItem*, engine::Vector2 v) {
      ++slides;
      moved = v.x;
    };
    datas[0].onDrag = [&](HeroGridItem*, engine::Vector2) { ++drags; };
    auto cards = list->draw(datas, true);
    ASSERT_EQ(cards.size(), 1u);
    HeroGridItem* card = cards[0];
    EXPECT_EQ(card->mask->activeSelf(), !c.enabled) << c.name;
    // The touch has to be in place before the press, because OnPress reads the position at once.
    Touch(0);
    card->OnPress(true);
    // Half of the 0.2 s judging time, so the release still counts as a flick.
    Frame(0.1f);
    Touch(c.units);
    card->OnPress(false);
    EXPECT_EQ(slides, c.slide ? 1 : 0) << c.name;
    if (c.slide) {
      // Compared with a tolerance because the distance went to pixels and back.
      EXPECT_NEAR(moved, c.units, 1e-3) << c.name;
    }
    EXPECT_EQ(drags, 0) << c.name;
    Frames(12);
  }
}

TEST_F(HeroGridListTest, AHeldCardDragsAndDropsOnlyWhenEnabled) {
  for (bool enabled : {true, false}) {
    std::vector<ItemData> datas = Heroes(1);
    int drags = 0, drops = 0, slides = 0;
    datas[0].isEnabled = enabled;
    datas[0].onDrag = [&](HeroGridItem*, engine::Vector2) { ++drags; };
    datas[0].onDragOver = [&](HeroGridItem*, engine::Vector2) { ++drops; };
    datas[0].onSlide = [&](HeroGridItem*, engine::Vector2) { ++slides; };
    HeroGridItem* card = list->draw(datas, true)[0];
    // Update ignores a press stamped at time zero, so without this frame the hold would not become
    // a drag.
    Frame(0.1f);  // the game's clock has started
    Touch(0);
    card->OnPress(true);
    Frames(3);  // past 0.2 s: the drag begins
    // Several frames pass but one drag is reported, since Update stops judging after the first.
    // The second report comes from OnDrag below.
    EXPECT_EQ(drags, enabled ? 1 : 0) << enabled;
    Touch(40);
    card->OnDrag({40, 0});
    EXPECT_EQ(drags, enabled ? 2 : 0) << enabled;
    card->OnPress(false);
    EXPECT_EQ(drops, enabled ? 1 : 0) << enabled;
    // The finger moved 40 units, well over the slide limit, but the judging time was over before
    // the release.
    EXPECT_EQ(slides, 0) << "a long press is no slide";
    Frames(12);
  }
}

TEST_F(HeroGridListTest, ASlotNoticesADraggedHeroAndOffersItsOwnForRemoval) {
  engine::GameObject* slotGo = engine::GameObject::Create("Slot");
  slotGo->transform()->SetParent(area->transform(), false);
  auto* slot = slotGo->AddComponent<HeroSelectedComponent>();
  engine::GameObject* tipGo = engine::GameObject::Create("RemoveTip");
  tipGo->transform()->SetParent(slotGo->transform(), false);
  slot->removeTip = tipGo->AddComponent<HeroRemoveTip>();
  slot->removeTip->positionTo = {0, -40, 0};
  // Hidden first, so that showing the hint runs its OnEnable, which places it and starts the loop.
  tipGo->SetActive(false);
  engine::GameObject* dragGo = engine::GameObject::Create("Dragged");
  auto* drag = dragGo->AddComponent<HeroDragComponent>();
  drag->heroPos = 3;
  drag->set_heroId(102);
  EXPECT_EQ(drag->heroId(), 102);
  // An empty slot: a dragged hero over it is noted; holding it shows no hint.
  slot->set_heroId(-1);
  EXPECT_FALSE(slot->valid());
  slot->onDragEnter(drag);
  EXPECT_EQ(slot->tobeReplacedByPos(), 3);
  slot->onDragExit(drag);
  EXPECT_EQ(slot->tobeReplacedByPos(), -1);
  slot->enableRemoveTip(true);
  EXPECT_FALSE(tipGo->activeSelf());
  // A slot with a hero shows the hint and reports a removal.
  slot->set_heroId(101);
  EXPECT_TRUE(slot->valid());
  slot->enableRemoveTip(true);
  EXPECT_TRUE(tipGo->activeSelf());
  EXPECT_EQ(tipGo->transform()->localPosition(), engine::Vector3::zero()) << "the hint starts at its start";
  int removed = 0;
  // Adds one only if the slot passes itself, so a wrong argument fails the check too.
  slot->onRemove = [&](HeroSelectedComponent* s) { removed += s == slot; };
  slot->removeCard();
  EXPECT_EQ(removed, 1);
  slot->onDragEnter(drag);
  slot->clearStatus();
  EXPECT_EQ(slot->tobeReplacedByPos(), -1);
  slot->moveFrom({0, 80, 0});
  // Before any frame the slot stands where moveFrom put it; three frames later its 0.2 s tween has
  // brought it home.
  EXPECT_EQ(slotGo->transform()->localPosition(), engine::Vector3(0, 80, 0));
  Frames(3);
  EXPECT_EQ(slotGo->transform()->localPosition(), engine::Vector3::zero());
  // This object was given no parent under the grid area, so it is removed by hand.
  engine::Object::Destroy(dragGo);
}

TEST_F(HeroGridListTest, ADraggedHeroMovedOntoASlotsTriggerIsNotedThere) {
  engine::GameObject* slotGo = engine::GameObject::Create("Slot");
  slotGo->transform()->SetParent(area->transform(), false);
  slotGo->transform()->set_localPosition({200, 0, 0});
  auto* box = slotGo->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // Centred at x 200, the box reaches from 150 to 250. The dragged hero starts at x 0, is moved to
  // (200, 10) inside it, and then to -200.
  box->size = {100, 100, 8};
  auto* slot = slotGo->AddComponent<HeroSelectedComponent>();
  engine::GameObject* dragGo = engine::GameObject::Create("Dragged");
  dragGo->transform()->SetParent(area->transform(), false);
  auto* drag = dragGo->AddComponent<HeroDragComponent>();
  drag->heroPos = 4;
  Frames(3);
  EXPECT_EQ(slot->tobeReplacedByPos(), -1) << "apart";
  dragGo->transform()->set_localPosition({200, 10, 0});
  // The test does not call the slot's drag handlers itself, so the noted position can only come
  // from the trigger while frames run.
  Frames(2);
  EXPECT_EQ(slot->tobeReplacedByPos(), 4);
  dragGo->transform()->set_localPosition({-200, 0, 0});
  Frames(2);
  EXPECT_EQ(slot->tobeReplacedByPos(), -1) << "left again";
}

}  // namespace
