/*
 * Steps an engine player by hand and watches where the tween puts its object, so the checks depend
 * on simulated seconds alone. One test follows a flight to its destruction, the other restarts a
 * flight on the same object.
 */
#include "battle_view/tween_bezier_effect.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/player.h"

namespace {

using engine::Vector3;

class BezierEffect : public ::testing::Test {
 protected:
  engine::Player player;
  // Time goes in whole frames of 0.1 s, rounded to the nearest: 0.5 s is 5 frames.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) player.StepFrame(0.1f);
  }
};

TEST_F(BezierEffect, FliesFromStartToEndAndGoes) {
  engine::GameObject* go = engine::GameObject::Create("fly");
  engine::Ref<engine::GameObject> ref(go);
  TweenBezierEffect* t = TweenBezierEffect::Begin(go, 1.0f, Vector3(100, 0, 0), Vector3(0, 100, 0));
  ASSERT_NE(t, nullptr);
  int finished = 0;
  uikit::EventDelegate::Add(t->onFinished, [&finished] { ++finished; });
  player.StepFrame(0.0f);
  Run(0.5f);
  ASSERT_TRUE(ref);
  Vector3 mid = go->transform()->localPosition();
  // Half way in time, between the two ends.
  EXPECT_GT(mid.x, 0.0f);
  EXPECT_LT(mid.x, 100.0f);
  EXPECT_GT(mid.y, 0.0f);
  EXPECT_LT(mid.y, 100.0f);
  // 0.5 + 0.7 = 1.2 s, past the 1 s flight.
  Run(0.7f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(finished, 1);
}

TEST_F(BezierEffect, ASecondBeginFliesTheNewPath) {
  engine::GameObject* go = engine::GameObject::Create("fly");
  TweenBezierEffect* t = TweenBezierEffect::Begin(go, 10.0f, Vector3(0, 0, 0), Vector3(100, 0, 0));
  ASSERT_NE(t, nullptr);
  t->set_CurvePos1(Vector3(30, 0, 0));
  t->set_CurvePos2(Vector3(60, 0, 0));
  Run(1.0f);
  // This overload takes over the 10 s of the tween already there.
  t = TweenBezierEffect::Begin(go, Vector3(0, 500, 0), Vector3(0, 600, 0));
  ASSERT_NE(t, nullptr);
  player.StepFrame(0.0f);
  Run(0.1f);
  // The old path keeps y at 0; the new one starts at 500.
  EXPECT_GT(go->transform()->localPosition().y, 100.0f);  // on the new path, not the old one along x
}

}  // namespace
