/*
 * Drives a scroll view with simulated touches, wheel turns and direct calls, then compares the
 * transform's y with the clip offset or the expected end position. The content is 1000 units high
 * in a window of 300, so y runs from 0 at the top to 700 at the last row, and many expected values
 * rest on that. Settle steps the player until neither momentum nor a spring is left. The last two
 * tests cover the spring maths and SpringPosition without using the list.
 */
#include "uikit/ui_scroll_view.h"

#include "engine/box_collider.h"
#include "uikit/spring_position.h"
#include "uikit/ui_grid.h"
#include "uikit/ui_math.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

// A vertical list of ten 200 x 100 rows in a 200 x 300 window: the content
// spans y = 150 .. -850 in the window's space.
class UIScrollViewTest : public UIScene {
 protected:
  UIScrollViewTest() {
    engine::GameObject* go = engine::GameObject::Create("Scroll", root->transform());
    view = go->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    clip = view->panel();
    clip->set_depth(1);
    clip->set_clipping(UIPanel::Clipping::SoftClip);
    clip->set_baseClipRegion({0, 0, 200, 300});
    // Any softness would shrink the window and lengthen the travel beyond 700.
    clip->set_clipSoftness({0, 0});
    grid = engine::GameObject::Create("Grid", go->transform())->AddComponent<UIGrid>();
    // Puts the first row's centre at 100, so its top edge meets the window's at 150.
    grid->transform()->set_localPosition({0, 100, 0});
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->cellHeight = 100;
    for (int i = 0; i < 10; ++i) {
      engine::GameObject* row = engine::GameObject::Create("row" + std::to_string(i), grid->transform());
      row->AddComponent<UITexture>()->SetDimensions(200, 100);
      row->AddComponent<engine::BoxCollider>()->size = {200, 100, 0};
      row->AddComponent<UIDragScrollView>();
    }
    grid->Reposition();
  }
  float Y() const { return view->transform()->localPosition().y; }
  int Settle() {
    return player.RunUntil([&] {
      auto* sp = view->GetComponent<SpringPanel>();
      // Comparing with exactly zero works because LateUpdate clears the last remainder of
      // momentum.
      return view->currentMomentum().magnitude() == 0 && !(sp && sp->enabled());
    }, 1 / 30.0f, 600);
  }

  UIScrollView* view = nullptr;
  UIPanel* clip = nullptr;
  UIGrid* grid = nullptr;
};

TEST_F(UIScrollViewTest, BoundsCoverTheContentInTheWindowsSpace) {
  Bounds b = view->bounds();
  EXPECT_NEAR(b.max().y, 150, 1e-3);
  EXPECT_NEAR(b.min().y, -850, 1e-3);
  EXPECT_TRUE(view->shouldMoveVertically());
  // The rows are exactly as wide as the window, which does not count as larger.
  EXPECT_FALSE(view->shouldMoveHorizontally());
}

TEST_F(UIScrollViewTest, DragMovesTheContentAndKeepsTheWindow) {
  player.StepFrame(1 / 30.0f);
  UITestDriver::DragAt(Screen(0, 0), {0, 200}, 4);
  EXPECT_NEAR(Y(), 200, 1e-3);
  EXPECT_NEAR(clip->clipOffset().y, -200, 1e-3);
  // The window stays on screen: its centre in the root's space is unchanged.
  Vector3 centre = view->transform()->localPosition() + Vector3(0, clip->finalClipRegion().y, 0);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  EXPECT_NEAR(view->dragAmount().y, 200.0f / 700, 1e-4);
  // Momentum carries it on after the release, never past the end.
  Settle();
  // The resting place depends on the momentum gathered, so only its limits are checked.
  EXPECT_GT(Y(), 200);
  EXPECT_LE(Y(), 700 + 1e-3);
}

TEST_F(UIScrollViewTest, WheelTurnsOverTheListMoveItByAQuarterWindowInsideItsEnds) {
  struct Row {
    const char* name;
    float delta;
    float y;
  };
  // Each row starts where the one before it ended: 0 + 75, + 150, - 75. The turn of -20 would
  // reach 150 + 1500 = 1650 and is held at 700; the turn of 30 would go far above the top and is
  // held at 0.
  const Row rows[] = {
      {"down a step", -1, 75},   {"down two more", -2, 225}, {"back up", 1, 150},
      {"far down stops at the end", -20, 700}, {"far up stops at the top", 30, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    UITestDriver::ScrollAt(Screen(0, 0), r.delta);
    EXPECT_NEAR(Y(), r.y, 1e-3);
    EXPECT_NEAR(clip->clipOffset().y, -r.y, 1e-3);
  }
  // The window's top edge is at 150. Had this turn counted, y would be 75.
  UITestDriver::ScrollAt(Screen(0, 300), -1);
  EXPECT_NEAR(Y(), 0, 1e-3) << "the pointer is outside the window";
}

TEST_F(UIScrollViewTest, PullingPastTheTopSpringsBack) {
  player.StepFrame(1 / 30.0f);
  UITestDriver::DragAt(Screen(0, 0), {0, -200}, 4);
  // Past the edge the content follows at half speed.
  EXPECT_LT(Y(), 0);
  EXPECT_GT(Y(), -200);
  ASSERT_NE(view->GetComponent<SpringPanel>(), nullptr);
  EXPECT_TRUE(view->GetComponent<SpringPanel>()->enabled());
  // Taking at least one frame shows that the content was sprung back, not clamped.
  EXPECT_GT(Settle(), 0);
  EXPECT_NEAR(Y(), 0, 1e-3);
  EXPECT_NEAR(clip->clipOffset().y, 0, 1e-3);
}

TEST_F(UIScrollViewTest, PullingPastTheBottomSpringsBackToTheLastRow) {
  player.StepFrame(1 / 30.0f);
  // MoveRelative does not restrict, so this leaves the content 200 past its end. The press and
  // release without a drag are enough to trigger the way back.
  view->MoveRelative({0, 900, 0});
  view->Press(true);
  view->Press(false);
  Settle();
  EXPECT_NEAR(Y(), 700, 1e-3);
}

TEST_F(UIScrollViewTest, WithoutSpringTheContentIsClampedAtOnce) {
  view->dragEffect = UIScrollView::DragEffect::None;
  player.StepFrame(1 / 30.0f);
  UITestDriver::DragAt(Screen(0, 0), {0, -200}, 4);
  // Checked without Settle, since Drag itself clamps every step when the effect has no spring.
  EXPECT_NEAR(Y(), 0, 1e-3);
}

TEST_F(UIScrollViewTest, ResetPositionGoesBackToTheTop) {
  view->MoveRelative({0, 350, 0});
  view->ResetPosition();
  EXPECT_NEAR(Y(), 0, 1e-3);
  view->SetDragAmount(0, 1, true);
  EXPECT_NEAR(Y(), 700, 1e-3);
  EXPECT_NEAR(view->dragAmount().y, 1, 1e-4);
}

TEST_F(UIScrollViewTest, ContentThatFitsCannotBeDraggedWhenAsked) {
  // Goes from the last child down, so that removals do not shift the indices still to come. Two
  // rows stay, 200 units in a window of 300.
  for (int i = 9; i >= 2; --i) engine::Object::DestroyImmediate(grid->transform()->GetChild(i)->gameObject());
  view->disableDragIfFits = true;
  player.StepFrame(1 / 30.0f);
  UITestDriver::DragAt(Screen(0, 0), {0, 100}, 4);
  EXPECT_NEAR(Y(), 0, 1e-3);
}

TEST_F(UIScrollViewTest, RowsOutsideTheWindowTakeNoTouches) {
  // Row 3 sits at y = -200 in the window, below its bottom edge at -150.
  EXPECT_EQ(UICamera::Raycast(Screen(0, -200)), nullptr);
  view->MoveRelative({0, 200, 0});
  // Row 4's centre starts at 100 - 400 = -300 and the move of 200 brings it to -100, inside the
  // window.
  EXPECT_EQ(UICamera::Raycast(Screen(0, -100))->name(), "row4");
}

// Two half steps must land where one full step does, or the spring's speed would depend on the
// frame rate.
TEST(SpringMath, SpringLerpApproachesAndIsFrameRateIndependent) {
  float one = UIMath::SpringLerp(0, 100, 10, 0.1f);
  float two = UIMath::SpringLerp(UIMath::SpringLerp(0, 100, 10, 0.05f), 100, 10, 0.05f);
  EXPECT_NEAR(one, two, 1e-3);
  EXPECT_GT(one, 0);
  EXPECT_LT(one, 100);
  Vector3 v(100, 0, 0);
  Vector3 moved = UIMath::SpringDampen(v, 9, 0.1f);
  EXPECT_GT(moved.x, 0);
  // The vector passed in shrinks too: it is the momentum carried to the next frame.
  EXPECT_LT(v.x, 100);
}

TEST_F(UIScrollViewTest, SpringPositionArrivesAndReports) {
  engine::GameObject* go = Child("Mover");
  int done = 0;
  SpringPosition* sp = SpringPosition::Begin(go, {100, 0, 0}, 10);
  EventDelegate::Add(sp->onFinished, [&] { ++done; });
  int frames = player.RunUntil([&] { return done > 0; }, 1 / 30.0f, 600);
  EXPECT_GT(frames, 1);
  // Compared exactly: the spring has to end on its target, not merely near it.
  EXPECT_EQ(go->transform()->localPosition(), Vector3(100, 0, 0));
  EXPECT_FALSE(sp->enabled());
}

}  // namespace
}  // namespace uikit
