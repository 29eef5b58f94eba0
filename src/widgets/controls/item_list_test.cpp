/*
 * Draws lists of a small recording item and checks where the clones stand, when they leave and
 * enter, and which events a touch produces. Time moves only through the player's frames, so tween
 * delays can be read before a frame has run and the outcome after enough of them. The touch test
 * presses and releases at screen points, and the items write what they are told into an Events
 * log.
 */
#include "widgets/controls/item_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_widget.h"
#include "uikit/uikit_test_support.h"
#include "widgets/kit/ui_fitting_test_support.h"

namespace {

// Both lists grow together: at[i] is the position passed with log[i].
struct Events {
  std::vector<std::string> log;
  std::vector<engine::Vector2> at;
};

class Slot : public ItemListItemBase<Slot, int> {
 public:
  int value = 0;
  Events* events = nullptr;
  void setData(const int& v) override { value = v; }
  Slot* mType() override { return this; }
  HeroGridItemDelegate<Slot> mOnDrag() const override { return Record("drag"); }
  HeroGridItemDelegate<Slot> mOnDragOver() const override { return Record("over"); }
  HeroGridItemDelegate<Slot> mOnSlide() const override { return Record("slide"); }
  HeroGridItemDelegate<Slot> mOnClick() const override { return Record("click"); }

 private:
  HeroGridItemDelegate<Slot> Record(const char* what) const {
    // Without a log the delegate is empty and the item skips the call. The pointer is copied into
    // the lambda, so the log has to outlive the touches.
    Events* e = events;
    if (!e) return {};
    return [e, what](Slot*, engine::Vector2 p) {
      e->log.push_back(what);
      e->at.push_back(p);
    };
  }
};

class ItemListTest : public uikit::UIScene {
 protected:
  ItemListTest() {
    auto* go = Child("slot");
    go->AddComponent<uikit::UIWidget>()->set_depth(3);
    go->AddComponent<engine::BoxCollider>()->size = {100, 100, 0};
    tpl = go->AddComponent<Slot>();
    tpl->mask = Child("mask", go);
    // The template stays hidden; draw activates the clones.
    go->SetActive(false);
  }
  Slot* tpl = nullptr;
};

TEST_F(ItemListTest, FiveToARow) {
  ItemList<Slot, int> list(tpl, panelObject->transform(), {-200, 100, 0}, 100, 120, 10);
  std::vector<Slot*> items = list.draw({1, 2, 3, 4, 5, 6, 7});
  ASSERT_EQ(items.size(), 7u);
  // The fifth item closes the first row: -200 + 4 * 100 = 200.
  EXPECT_EQ(items[4]->transform()->localPosition(), engine::Vector3(200, 100, 0));
  EXPECT_EQ(items[5]->row, 1);
  EXPECT_EQ(items[5]->column, 0);
  // Index 6 is row 1, column 1: x is -200 + 100 and y is 100 - 120.
  EXPECT_EQ(items[6]->transform()->localPosition(), engine::Vector3(-100, -20, 0));
  EXPECT_EQ(items[6]->value, 7);
  // The list's base depth of 10 takes the place of the template's 3.
  EXPECT_EQ(items[0]->GetComponent<uikit::UIWidget>()->depth(), 10);
}

TEST_F(ItemListTest, ClearingSlidesOutInTurn) {
  ItemList<Slot, int> list(tpl, panelObject->transform(), {0, 0, 0}, 100, 120, 0);
  EXPECT_FLOAT_EQ(list.clear(false), 0.3f) << "nothing to clear";
  std::vector<Slot*> items = list.draw({1, 2, 3});
  const float d = list.clear(false);
  // The longest delay, 3 * 0.05 s, plus the 0.3 s of the slide.
  EXPECT_FLOAT_EQ(d, 0.45f);
  // Leaving to the right, the rightmost item goes first, so that none passes through its
  // neighbour.
  const float delays[] = {0.15f, 0.10f, 0.05f};
  for (int i = 0; i < 3; ++i) {
    auto* tw = items[i]->GetComponent<uikit::TweenPosition>();
    ASSERT_NE(tw, nullptr);
    EXPECT_FLOAT_EQ(tw->delay, delays[i]) << i;
    EXPECT_EQ(tw->to, items[i]->targetPos + engine::Vector3(640, 0, 0));
    EXPECT_FALSE(items[i]->GetComponent<engine::BoxCollider>()->enabled);
  }
  EXPECT_TRUE(list.clearing());
  engine::Ref<Slot> first(items[0]);
  // One second, well past the 0.45 s of the exit.
  player.RunFrames(20, 0.05f);
  EXPECT_FALSE(first) << "destroyed once it has left";
  EXPECT_FALSE(list.clearing());
}

TEST_F(ItemListTest, DrawingFromTheRightWaitsForTheOldItems) {
  ItemList<Slot, int> list(tpl, panelObject->transform(), {0, 0, 0}, 100, 120, 0);
  // Drawn without a side, these two stand in place at once and are the ones the next call sends
  // off.
  list.draw({1, 2});
  std::vector<Slot*> items = list.draw({5, 6}, true);
  ASSERT_EQ(items.size(), 2u);
  // Column 1 rests at x 100 and waits 640 to the right of it until its delay is over.
  EXPECT_EQ(items[1]->transform()->localPosition(), engine::Vector3(740, 0, 0));
  auto* tw = items[1]->GetComponent<uikit::TweenPosition>();
  ASSERT_NE(tw, nullptr);
  EXPECT_FLOAT_EQ(tw->delay, 0.35f + 0.05f) << "the exit's 0.35 s, then its column";
  player.RunFrames(30, 0.05f);
  EXPECT_EQ(items[1]->transform()->localPosition(), engine::Vector3(100, 0, 0));
  // The items that left are no longer listed, only the two new ones.
  EXPECT_EQ(list.items().size(), 2u);
}

TEST_F(ItemListTest, PressesBecomeDragsSlidesOrNothing) {
  root->AddComponent<widgettest::FakeFitting>();
  ItemList<Slot, int> list(tpl, panelObject->transform(), {0, 0, 0}, 100, 120, 0);
  Slot* s = list.draw({1}).at(0);
  Events events;
  s->events = &events;
  const engine::Vector2 p = uikit::UITestDriver::ScreenPointOf(s->gameObject());

  uikit::UITestDriver::PressAt(p);
  // The touch does not move: Update alone turns the press into a drag once 0.2 s have passed.
  player.RunFrames(6, 0.05f);
  EXPECT_EQ(events.log, std::vector<std::string>{"drag"}) << "held 0.3 s";
  uikit::UITestDriver::ReleaseAt(p);
  // The release after a drag is a drop, and the click follows it as a separate event.
  EXPECT_EQ(events.log, (std::vector<std::string>{"drag", "over", "click"}));

  events.log.clear();
  events.at.clear();
  uikit::UITestDriver::PressAt(p);
  // 0.05 s is under the 0.2 s limit, so the release is still judged: 15 is above the minimum of 10
  // and counts as a slide, while the 5 further down does not.
  player.StepFrame(0.05f);
  uikit::UITestDriver::ReleaseAt(p + engine::Vector2(15, 0));
  ASSERT_EQ(events.log, (std::vector<std::string>{"slide", "click"}));
  EXPECT_EQ(events.at[0], engine::Vector2(15, 0)) << "the movement since the press";

  events.log.clear();
  events.at.clear();
  uikit::UITestDriver::PressAt(p);
  player.StepFrame(0.05f);
  uikit::UITestDriver::ReleaseAt(p + engine::Vector2(5, 0));
  EXPECT_EQ(events.log, std::vector<std::string>{"click"}) << "too short to slide";

  s->set_isEnabled(false);
  EXPECT_TRUE(s->mask->activeSelf());
}

TEST_F(ItemListTest, AnItemThatDoesNotSayWhatItIsFailsLoudly) {
  // Overrides neither setData nor mType, so both base versions throw.
  struct Bare : ItemListItemBase<Bare, int> {};
  auto* b = Child("bare")->AddComponent<Bare>();
  try {
    b->setData(1);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "you must override this method");
  }
  EXPECT_THROW(b->mType(), std::logic_error);
}

}  // namespace
