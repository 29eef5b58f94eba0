/*
 * Calls OnPress and OnDrag directly, without touch input, and steps frames by hand so that the
 * speed has known time differences. The fixture's handlers write clicks and slides into one list
 * of strings, prefixed with the object they were called for, which lets a test compare the whole
 * outcome of a gesture, including that nothing was reported. Drag callbacks are only counted.
 */
#include "widgets/controls/ui_gesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/time.h"
#include "uikit/uikit_test_support.h"
#include "widgets/kit/ui_fitting_test_support.h"

namespace {

using Dir = UIGesture::Directions;

// Has to be on the gesture's own object, since the message is sent there, and needs the
// registration to be found by name. It counts only hover ends.
class HoverCounter : public engine::Behaviour {
 public:
  HoverCounter() { RegisterMethod<HoverCounter, bool>("OnHover", &HoverCounter::OnHover); }
  void OnHover(bool over) {
    if (!over) ++outs;
  }
  int outs = 0;
};

class GestureTest : public uikit::UIScene {
 protected:
  GestureTest() {
    go = Child("card");
    g = UIGesture::Get(go);
    g->onClick = [this](engine::GameObject* who, bool isClick) { events.push_back(Name(who) + (isClick ? " click" : " press")); };
    g->onSlide = [this](engine::GameObject* who, Dir d, engine::Vector2 s) {
      events.push_back(Name(who) + " slide " + std::to_string(static_cast<int>(d)));
      slideSpeed = s;
    };
    g->onDrag = [this](engine::GameObject*, engine::Vector2) { ++drags; };
    // The gesture takes a stored time of 0 as not set and would skip the first speed sample.
    player.StepFrame(1.0f);  // game time away from zero
  }
  static std::string Name(engine::GameObject* o) { return o ? o->name() : "none"; }
  // Press, then each delta one frame of `dt` apart, then release after `rest` seconds.
  void Gesture(const std::vector<engine::Vector2>& deltas, float dt = 0.1f, float rest = 0) {
    g->OnPress(true);
    for (engine::Vector2 d : deltas) {
      // Time has to pass before each drag event, because a delta in the same frame as the press or
      // the last event adds no speed.
      player.StepFrame(dt);
      g->OnDrag(d);
    }
    // Adding 0.5 rounds to the nearest frame count, so 0.15 / 0.05 gives 3 even if the division
    // lands just below it.
    if (rest > 0) player.RunFrames(static_cast<int>(rest / 0.05f + 0.5f), 0.05f);
    g->OnPress(false);
  }
  engine::GameObject* go = nullptr;
  UIGesture* g = nullptr;
  std::vector<std::string> events;
  engine::Vector2 slideSpeed;
  int drags = 0;
};

TEST_F(GestureTest, GetGivesTheObjectACollider) { EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr); }

// The limit is inclusive: no events with maxMoves 0 and three with maxMoves 3 are both clicks. In
// the last gesture the fourth event ends the hover. Its directions alternate, so none is confirmed
// and the release reports a press although a slide handler is set.
TEST_F(GestureTest, FewDragEventsStillMakeAClick) {
  Gesture({});
  EXPECT_EQ(events, std::vector<std::string>{"card click"});
  events.clear();
  auto* hover = go->AddComponent<HoverCounter>();
  g->maxMoves = 3;
  Gesture({{1, 0}, {0, 1}, {1, 1}});
  EXPECT_EQ(events, std::vector<std::string>{"card click"});
  EXPECT_EQ(hover->outs, 0);
  events.clear();
  Gesture({{1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 0}});
  EXPECT_EQ(hover->outs, 1) << "once, at the first event beyond a click";
  EXPECT_EQ(events, std::vector<std::string>{"card press"}) << "no confirmed direction: a press that moved";
}

// No frames pass, as direction and distance do not depend on time. The pairs share a direction,
// not a delta: slopes 0.2 and -0.25 are both Right. The final distance is the plain sum of all six
// deltas, turns included.
TEST_F(GestureTest, TwoEventsInOneDirectionConfirmIt) {
  g->OnPress(true);
  g->OnDrag({10, 2});
  EXPECT_EQ(g->direction(), Dir::Unsure);
  g->OnDrag({12, -3});
  EXPECT_EQ(g->direction(), Dir::Right);
  g->OnDrag({0, 15});
  EXPECT_EQ(g->direction(), Dir::Unsure);
  g->OnDrag({0, 3});
  EXPECT_EQ(g->direction(), Dir::Up);
  g->OnDrag({-5, -5});
  EXPECT_EQ(g->direction(), Dir::Unsure) << "a slope of 1 counts as vertical: Down";
  g->OnDrag({-1, -4});
  EXPECT_EQ(g->direction(), Dir::Down);
  EXPECT_EQ(g->distance(), engine::Vector2(16, 8));
}

TEST_F(GestureTest, SlideSpeedIsASmoothedAverage) {
  struct Row {
    const char* name;
    float minSpeed;
    float rest;
    std::vector<std::string> want;
  };
  // Both limits lie 0.1 from the expected speed of 84, one on each side. In the last row three
  // frames of rest take the timer past 0.1, which zeroes the speed, so even a limit of 1 is
  // missed. The 8 is the value of Right.
  const std::vector<Row> rows = {
      {"fast enough", 83.9f, 0, {"card slide 8"}},
      {"just too slow", 84.1f, 0, {}},
      {"rested before release", 1, 0.15f, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    g->slideMinSpeed = row.minSpeed;
    Gesture({{10, 0}, {10, 0}}, 0.1f, row.rest);
    EXPECT_EQ(events, row.want);
  }
  // Still uses the limit of 1 from the last row, so the slide is reported. Each press clears the
  // speed, so earlier rows do not add to it.
  Gesture({{10, 0}, {10, 0}});
  EXPECT_NEAR(slideSpeed.x, 84, 1e-3) << "60, then 60 x 0.4 + 10 x 0.6 / 0.1";
}

TEST_F(GestureTest, KeepStillSwallowsTheFirstEvents) {
  g->keepStillWhenChecking = true;
  g->maxMoves = 2;
  g->OnPress(true);
  g->OnDrag({5, 0});
  g->OnDrag({5, 0});
  EXPECT_EQ(g->distance(), engine::Vector2(0, 0));
  EXPECT_EQ(drags, 0);
  // The third event passes the limit of 2. The distance then includes the two held back, 3 x 5 =
  // 15, but they are not replayed to onDrag, which runs once.
  g->OnDrag({5, 0});
  EXPECT_EQ(g->distance(), engine::Vector2(15, 0));
  EXPECT_EQ(drags, 1);
}

// The factor is 960 / 480 = 2, so (3, 4) becomes (6, 8). The fitting must exist before the press,
// because that is when the gesture looks it up.
TEST_F(GestureTest, PixelsAreScaledToDesignUnits) {
  auto* fit = root->AddComponent<widgettest::FakeFitting>();
  engine::Screen::SetResolution(320, 480);
  fit->fixedHeight = 960;
  g->OnPress(true);
  g->OnDrag({3, 4});
  EXPECT_EQ(g->distance(), engine::Vector2(6, 8));
  EXPECT_GE(fit->refreshes, 1);
}

TEST_F(GestureTest, ChildrenReportToTheRootButKeepTheirClick) {
  auto* child = Child("icon", go);
  // Needed before GetWithChildren, which gives gestures only to children that have a collider.
  child->AddComponent<engine::BoxCollider>();
  std::vector<std::string> presses;
  g->onPress = [&](engine::GameObject* who, bool p) { presses.push_back(Name(who) + (p ? " down" : " up")); };
  UIGesture::GetWithChildren(go);
  UIGesture* cg = child->GetComponent<UIGesture>();
  ASSERT_NE(cg, nullptr);
  EXPECT_EQ(cg->mParent.get(), g);
  cg->OnPress(true);
  cg->OnPress(false);
  EXPECT_EQ(presses, (std::vector<std::string>{"icon down", "icon up"}));
  EXPECT_TRUE(events.empty()) << "the root's click is never called for a child";
  cg->OnPress(true);
  player.StepFrame(0.1f);
  cg->OnDrag({0, 10});
  player.StepFrame(0.1f);
  cg->OnDrag({0, 10});
  cg->OnPress(false);
  EXPECT_EQ(drags, 2);
  // The child has no handlers of its own; the slide goes through its parent, yet carries the child
  // as the object. Two events 0.1 apart give a speed of 84, above the default limit of 10, and 1
  // is the value of Up.
  EXPECT_EQ(events, std::vector<std::string>{"icon slide 1"});
}

}  // namespace
