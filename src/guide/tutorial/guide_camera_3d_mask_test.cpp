/*
 * Taps design points through a camera and checks by raycast which ones the mask's boxes catch,
 * then how the mask's scale and margin follow the screen shape. The resolution is global state, so
 * the fixture sets it before each test and resets it afterwards.
 */
#include "guide/tutorial/guide_camera_3d_mask.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/player.h"
#include "engine/screen.h"
#include "engine/test_support.h"

namespace {

class CameraMaskTest : public ::testing::Test {
 protected:
  // At 640 x 960 one pixel is one design unit, so Blocked can pass design points straight on as
  // screen points.
  CameraMaskTest() { engine::Screen::SetResolution(640, 960); }
  ~CameraMaskTest() override { engine::Screen::Reset(); }
  // Whether a tap at a design point hits a blocker.
  bool Blocked(float x, float y) {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3{x, y, 0}), hit, 100.0f);
  }

  // Members are built in this order, so the player exists before the camera object is created and
  // outlives the fixture's use of it.
  engine::Player player;
  engine::Camera* camera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
};

TEST_F(CameraMaskTest, TapsPassOnlyInsideTheRectangle) {
  GuideCamera3DMask* mask = GuideCamera3DMask::GetCamera3DMask(camera);
  ASSERT_TRUE(mask);
  EXPECT_EQ(GuideCamera3DMask::GetCamera3DMask(camera), mask);
  mask->clear();  // nothing placed yet: nothing happens
  EXPECT_FALSE(Blocked(100, 100));

  // The opening runs from 150 to 250 across and from 240 to 360 upwards, so (160, 250) passes and
  // (200, 200) is blocked.
  mask->setRect(0, engine::Vector2{200, 300}, engine::Vector2{100, 120});
  struct Row {
    float x, y;
    bool blocked;
  } rows[] = {{200, 300, false}, {160, 250, false}, {240, 350, false}, {100, 300, true}, {300, 300, true},
              {200, 200, true},  {200, 400, true},  {20, 20, true},    {620, 940, true}, {600, 100, true}};
  for (const Row& r : rows) EXPECT_EQ(Blocked(r.x, r.y), r.blocked) << r.x << "," << r.y;

  mask->clear();
  EXPECT_FALSE(Blocked(20, 20));
}

TEST_F(CameraMaskTest, AZeroRectangleAtTheCentreBlocksEverything) {
  GuideCamera3DMask* mask = GuideCamera3DMask::GetCamera3DMask(camera);
  ASSERT_TRUE(mask);
  // With no size all four edges fall on the centre, and each box becomes one quarter of the
  // screen.
  mask->setRect(0, engine::Vector2{320, 480}, engine::Vector2{0, 0});
  for (auto p : {engine::Vector2{10, 10}, engine::Vector2{330, 490}, engine::Vector2{310, 470}, engine::Vector2{630, 950},
                 engine::Vector2{319, 700}})
    EXPECT_TRUE(Blocked(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(CameraMaskTest, ScaleFollowsTheScreenShape) {
  GuideCamera3DMask* mask = GuideCamera3DMask::GetCamera3DMask(camera);
  ASSERT_TRUE(mask);
  mask->setRect(0, engine::Vector2{320, 480}, engine::Vector2{640, 960});
  const float exact = mask->scale();
  EXPECT_FLOAT_EQ(mask->margin(), 0);
  // A narrower screen: the design width fills it and the extra height is the margin.
  engine::Screen::SetResolution(640, 1136);
  // A mask measures the screen when it is first set up, so the new resolution needs a fresh camera
  // and mask.
  auto* other = engine::GameObject::Create("Tall")->AddComponent<engine::Camera>();
  GuideCamera3DMask* tall = GuideCamera3DMask::GetCamera3DMask(other);
  ASSERT_TRUE(tall);
  tall->setRect(0, engine::Vector2{320, 480}, engine::Vector2{0, 0});
  // The visible height now spans 1136 units instead of 960, and the margin is 1136 - 960 = 176.
  EXPECT_NEAR(tall->scale(), exact * 960 / 1136, 1e-6);
  EXPECT_NEAR(tall->margin(), 176, 1e-3);
}

TEST_F(CameraMaskTest, ANullCameraIsRefused) {
  engine::LogCapture log;
  EXPECT_FALSE(GuideCamera3DMask::GetCamera3DMask(nullptr));
}

}  // namespace
