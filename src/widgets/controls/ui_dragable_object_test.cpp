/*
 * Simulates touches frame by frame on a drag component and checks where its target ends up.
 * Presses land on the touch area, but the object that moves is the content set as its target, so
 * positions are read from the content and momentum from the component. The tests that drag step
 * one frame before their first press. Results that must hold during a drag are read before the
 * release, because letting go starts the coasting or the spring.
 */
#include "widgets/controls/ui_dragable_object.h"

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "uikit/spring_position.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_widget.h"
#include "uikit/uikit_test_support.h"

namespace {

using uikit::UITestDriver;

// A 300 x 300 clipped view; the content is a widget under the panel, dragged
// through a full-view touch area in front of it.
class DragableTest : public uikit::UIScene {
 protected:
  // Zero softness leaves the full clip area, -150 to 150 on both axes. The content is narrower
  // than the view but twice as high, so it covers the view vertically while its y stays between
  // -150 and 150, and tests reach an edge by going past either value.
  DragableTest() {
    panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
    panel->set_baseClipRegion({0, 0, 300, 300});
    panel->set_clipSoftness({0, 0});
    content = Child("content");
    widget = content->AddComponent<uikit::UIWidget>();
    widget->SetDimensions(200, 600);
    auto* area = Child("area");
    area->AddComponent<engine::BoxCollider>()->size = {300, 300, 0};
    drag = area->AddComponent<UIDragableObject>();
    drag->target = content->transform();
    drag->restrictWithinPanel = true;
  }
  engine::Vector3 pos() const { return content->transform()->localPosition(); }
  // Press at the centre, pass the drag threshold, then move by `d` in `steps` frames.
  void DragBy(engine::Vector2 d, int steps = 4, bool release = true) {
    engine::Vector2 p = Screen(0, 0);
    UITestDriver::PressAt(p);
    p = p + engine::Vector2(0, 41);  // the first drag event carries no movement
    UITestDriver::MoveTo(p);
    // Each target is a point on the line from `p`, not a step added to the last one, so the total
    // is exactly `d`: -60 in 4 steps visits -15, -30, -45 and -60. The frame after each move lets
    // the component update between events.
    for (int i = 1; i <= steps; ++i) {
      UITestDriver::MoveTo(p + d * (static_cast<float>(i) / static_cast<float>(steps)));
      player.StepFrame(1 / 30.0f);
    }
    if (release) UITestDriver::Release();
  }
  engine::GameObject* content = nullptr;
  uikit::UIWidget* widget = nullptr;
  UIDragableObject* drag = nullptr;
};

TEST_F(DragableTest, FirstDragEventNeverMovesAndPositionsStayWhole) {
  player.StepFrame(0.1f);
  UITestDriver::PressAt(Screen(0, 0));
  UITestDriver::MoveTo(Screen(0, 45));
  EXPECT_EQ(pos(), engine::Vector3(0, 0, 0)) << "the first drag event only takes the start point";
  // Measured from the start point taken at y 45, this is 17.6 up and 0.4 sideways, and the
  // sideways part rounds to 0.
  UITestDriver::MoveTo(Screen(0.4f, 62.6f));
  EXPECT_FLOAT_EQ(pos().y, 18) << "17.6 rounds to a whole unit";
  EXPECT_FLOAT_EQ(pos().x, 0);
}

// At x 400 the content spans 300 to 500, wholly outside a view that ends at 150. A correction on x
// would pull it back, so an unchanged 400 after the drag and 30 frames shows that a zero drag
// factor blocks both movement and correction.
TEST_F(DragableTest, LockedAxisIgnoresSidewaysMovementAndRestriction) {
  drag->set_dragMovement({0, 1, 0});
  drag->dragEffect = UIDragableObject::DragEffect::Momentum;
  drag->constrainSide = UIDragableObject::ConstrainSide::None;
  content->transform()->set_localPosition({400, 150, 0});  // beside the view, top edge at the view's top
  player.StepFrame(0.1f);
  DragBy({80, 0});
  player.RunFrames(30, 1 / 30.0f);
  EXPECT_FLOAT_EQ(pos().x, 400) << "no sideways drag and no sideways correction";
}

// At y -150 the content's top is at -150 + 300 = 150, the view's top, so any further downward drag
// opens a gap. The same drag is made with both effects from that position.
TEST_F(DragableTest, MomentumStopsAtTheEdgeWhileSpringPullsBackAfterRelease) {
  drag->constrainSide = UIDragableObject::ConstrainSide::None;
  content->transform()->set_localPosition({0, -150, 0});  // top edge at the view's top
  player.StepFrame(0.1f);

  drag->dragEffect = UIDragableObject::DragEffect::Momentum;
  DragBy({0, -60}, 4, false);
  EXPECT_FLOAT_EQ(pos().y, -150) << "held at the edge on every drag event";
  UITestDriver::Release();

  drag->dragEffect = UIDragableObject::DragEffect::MomentumAndSpring;
  DragBy({0, -60}, 4, false);
  // The whole drag would end at -210, so this bound asks for more than 40 of the 60 units to show
  // while the finger is still down.
  EXPECT_LT(pos().y, -190) << "pulled beyond the edge";
  UITestDriver::Release();
  // The spring sits on the target, not on the touch area, and appears with the release. The assert
  // stops the test before the pointer is used.
  auto* spring = content->GetComponent<uikit::SpringPosition>();
  ASSERT_NE(spring, nullptr);
  EXPECT_FLOAT_EQ(spring->strength, 13);
  EXPECT_TRUE(spring->ignoreTimeScale);
  player.RunFrames(90, 1 / 30.0f);
  EXPECT_NEAR(pos().y, -150, 0.01f);
}

// Content 100 high cannot fill the 300 high view, so there is no edge to hold it to and the first
// press's position serves instead, snapped from 40.4 to 40. The second drag goes the other way to
// show that a later press does not replace the stored position.
TEST_F(DragableTest, ShortContentSpringsBackToItsFirstPressPosition) {
  widget->SetDimensions(200, 100);
  content->transform()->set_localPosition({0, 40.4f, 0});
  player.StepFrame(0.1f);
  DragBy({0, -70});
  EXPECT_TRUE(drag->targetPosInited());
  EXPECT_EQ(drag->initialTargetPos(), engine::Vector3(0, 40, 0));
  player.RunFrames(90, 1 / 30.0f);
  EXPECT_NEAR(pos().y, 40, 0.01f);
  DragBy({0, 90});
  player.RunFrames(90, 1 / 30.0f);
  EXPECT_NEAR(pos().y, 40, 0.01f) << "the first press's position, whatever came after";
}

TEST_F(DragableTest, WheelScrollFeedsTheMomentum) {
  drag->scrollMomentum = {0, 100, 0};
  // With restriction on, the clip area could push back and hide the effect of the wheel.
  drag->restrictWithinPanel = false;
  player.StepFrame(0.1f);
  drag->OnScroll(1);
  player.StepFrame(1 / 30.0f);
  EXPECT_GT(pos().y, 0) << "a pending scroll of (0, -5, 0) taken from the momentum pushes the content up";
  float first = pos().y;
  player.RunFrames(30, 1 / 30.0f);
  EXPECT_GT(pos().y, first);
}

TEST_F(DragableTest, OlderWheelFactorIsConvertedAtEnable) {
  // The conversion runs on enabling, so the component has to be off while the old factor is set. A
  // factor of 2 on axes (0, 1, 0) gives (0, 2, 0), and the factor is then cleared.
  drag->set_enabled(false);
  drag->scrollWheelFactor = 2;
  drag->set_dragMovement({0, 1, 0});
  drag->set_enabled(true);
  EXPECT_EQ(drag->scrollMomentum, engine::Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(drag->scrollWheelFactor, 0);
}

// The new target hangs from the root, beside the panel rather than under it. The fixture turned
// restriction on, so finding it off shows that the component cleared it.
TEST_F(DragableTest, WithoutAPanelTheTargetMovesFreely) {
  auto* free = engine::GameObject::Create("free", root->transform());
  free->AddComponent<uikit::UIWidget>();
  drag->target = free->transform();
  player.StepFrame(0.1f);
  DragBy({0, -300});
  player.RunFrames(60, 1 / 30.0f);
  EXPECT_FALSE(drag->restrictWithinPanel) << "no panel above the target: restriction off";
  EXPECT_LT(free->transform()->localPosition().y, -250);
}

TEST_F(DragableTest, CancelMovementStopsCoasting) {
  drag->restrictWithinPanel = false;
  player.StepFrame(0.1f);
  DragBy({0, 120}, 2);
  // Proves there was momentum to cancel; otherwise the unchanged position below would mean
  // nothing.
  EXPECT_GT(drag->momentum().magnitude(), 0);
  drag->CancelMovement();
  float y = pos().y;
  player.RunFrames(10, 1 / 30.0f);
  EXPECT_FLOAT_EQ(pos().y, y);
}

}  // namespace
