/*
 * Checks the drag region's arithmetic: unit conversion, coasting time, clamping and what the
 * callbacks receive. The fixture builds a strip as target and an area that moves it between -100
 * and 100, records the offsets reported and counts the finish calls. Tests call Move or MoveTo
 * directly where the conversion from pixels does not matter. The last test covers DragMessage with
 * a small counting receiver.
 */
#include "widgets/controls/drag_region.h"

#include <gtest/gtest.h>

#include <vector>

#include "uikit/ui_event_listener.h"
#include "uikit/uikit_test_support.h"
#include "widgets/kit/ui_fitting_test_support.h"

namespace {

class DragRegionTest : public uikit::UIScene {
 protected:
  DragRegionTest() {
    fit = root->AddComponent<widgettest::FakeFitting>();
    target = Child("strip");
    // Set before the first frame, because Start stores it as the origin of the movement.
    target->transform()->set_localPosition({40, 25, 0});
    region = Child("area")->AddComponent<DragRegion>();
    region->_dragTarget = target->transform();
    region->_minMoveDis = -100;
    region->_maxMoveDis = 100;
    region->_onDragFunc = [this](engine::GameObject*, float d) { applied.push_back(d); };
    region->_onDragFinishFunc = [this] { ++finishes; };
    player.StepFrame(0.1f);  // Start
  }
  widgettest::FakeFitting* fit = nullptr;
  engine::GameObject* target = nullptr;
  DragRegion* region = nullptr;
  std::vector<float> applied;
  int finishes = 0;
};

TEST_F(DragRegionTest, HorizontalRegionPutsTheTargetOnItsAxis) {
  region->Move(30);
  // 40 + 30 gives x = 70. The y of 25 becomes 0, since a horizontal Move fills in x and z from the
  // stored start but not y.
  EXPECT_EQ(target->transform()->localPosition(), engine::Vector3(70, 0, 0));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_FLOAT_EQ(applied[0], 30);
}

TEST_F(DragRegionTest, PixelsBecomeDesignUnits) {
  engine::Screen::SetResolution(320, 480);
  fit->fixedWidth = 640;
  // There was no press, so the time base is still 0 and about 1.1 s have passed by the drag. 10
  // units in that time are far below 30 per second.
  player.StepFrame(1.0f);  // a slow drag: no coasting
  uikit::UIEventListener::Get(region->gameObject())->onDrag.get()(region->gameObject(), {5, 0});
  EXPECT_FLOAT_EQ(region->moveDistance(), 10);
  EXPECT_FLOAT_EQ(region->accelerationTime(), 0) << "10 units in more than a second";
}

TEST_F(DragRegionTest, AFlickCoastsUntilALimit) {
  region->OnPress(true);
  player.StepFrame(0.1f);
  region->MoveTo(12);
  EXPECT_FLOAT_EQ(region->accelerationTime(), 4) << "120 units per second against 30";
  player.StepFrame(0.1f);
  EXPECT_NEAR(region->moveDistance(), 12 + 24, 1e-4) << "240 units per second";
  // Each frame adds 24: 36, 60, 84, then 108, which is cut to 100. That last step reports 16, and
  // the frames after it do nothing because the coasting time was set to 0.
  player.RunFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(region->moveDistance(), 100);
  EXPECT_FLOAT_EQ(region->accelerationTime(), 0) << "cut short at the limit";
  EXPECT_EQ(finishes, 1);
  EXPECT_NEAR(applied.back(), 100 - 84, 1e-4) << "the clamped offset is reported";
}

TEST_F(DragRegionTest, PressAndDragInOneInstantUseATimeBase) {
  region->OnPress(true);
  region->MoveTo(0.2f);
  EXPECT_FLOAT_EQ(region->accelerationTime(), 0) << "0.2 / 0.01 = 20 is below 30";
  // 0.5 / 0.01 = 50 is above the limit of 30, so this one coasts for 50 / 30 s.
  region->MoveTo(0.5f);
  EXPECT_NEAR(region->accelerationTime(), 50.0f / 30.0f, 1e-5);
}

TEST_F(DragRegionTest, LimitsClampAndAMoveAtTheLimitDoesNothing) {
  region->Move(150);
  EXPECT_FLOAT_EQ(region->moveDistance(), 100);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_FLOAT_EQ(applied[0], 100);
  EXPECT_EQ(finishes, 1);
  region->Move(5);
  EXPECT_EQ(applied.size(), 1u) << "no callback at the limit";
  EXPECT_EQ(finishes, 1);
  // 100 - 250 would be -150; the clamp to -100 leaves -200 as the offset really moved.
  region->Move(-250);
  EXPECT_FLOAT_EQ(region->moveDistance(), -100);
  EXPECT_FLOAT_EQ(applied.back(), -200);
}

TEST_F(DragRegionTest, WidgetCornersSetTheLimits) {
  auto* rect = Child("rect")->AddComponent<uikit::UIWidget>();
  rect->SetDimensions(300, 200);
  auto* vertical = Child("v")->AddComponent<DragRegion>();
  vertical->transform()->set_localPosition({0, 20, 0});
  vertical->_direction = DragRegion::direction::vertical;
  vertical->_WgRect = rect;
  player.StepFrame(0.1f);
  EXPECT_FLOAT_EQ(vertical->MaxMoveDis(), 100 - 20);
  EXPECT_FLOAT_EQ(vertical->MinMoveDis(), 20 - -100);
}

TEST_F(DragRegionTest, DragMessageForwardsWhatItIsToldTo) {
  // Registers its methods under the message names, since SendMessage finds them that way; the
  // counters show what got through.
  struct Receiver : engine::Behaviour {
    Receiver() {
      RegisterMethod<Receiver, bool>("OnPress", &Receiver::Press);
      RegisterMethod<Receiver, engine::Vector2>("OnDrag", &Receiver::Drag);
    }
    void Press(bool) { ++presses; }
    void Drag(engine::Vector2) { ++drags; }
    int presses = 0, drags = 0;
  };
  auto* recv = Child("list")->AddComponent<Receiver>();
  auto* relay = Child("cell")->AddComponent<DragMessage>();
  relay->_messageTarget = recv->gameObject();
  relay->_msgPress = true;
  relay->gameObject()->SendMessage("OnPress", true);
  // Not forwarded: _msgDrag is still false, although the target is set and presses already pass.
  relay->gameObject()->SendMessage("OnDrag", engine::Vector2(3, 4));
  EXPECT_EQ(recv->presses, 1);
  EXPECT_EQ(recv->drags, 0);
  relay->_msgDrag = true;
  relay->gameObject()->SendMessage("OnDrag", engine::Vector2(3, 4));
  EXPECT_EQ(recv->drags, 1);
}

}  // namespace
