/*
 * Checks the concrete tweens by what they do to a real object: its transform, its widget, its
 * panel or just its callbacks. Most tests call a static starter such as To, By or From, step the
 * player and compare the object with hand-sized numbers under the linear easing. The delay tests
 * follow a component through its cycle: running, ended and idle, then taken again or destroyed.
 * The Bezier tests check the curve alone before a tween moves along it.
 */
#include <gtest/gtest.h>

#include "tween/test_support.h"

#include <vector>

#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/time.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "tween/tweener/tweener_widget.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

namespace {

using engine::Vector3;
using engine::Vector4;

using tween_test::ExpectVec;

// Members are initialised in this order: the player first, then the object, then the transform
// taken from it.
class TweenerKindsTest : public ::testing::Test {
 protected:
  engine::Player player;
  engine::GameObject* go = engine::GameObject::Create("moved");
  engine::Transform* tr = go->transform();
};

// To reads the start from the transform when it is called, so halfway between (1, 1, 1) and (3, 5,
// 1) is (2, 3, 1).
TEST_F(TweenerKindsTest, PositionToRunsFromTheCurrentPosition) {
  tr->set_localPosition({1, 1, 1});
  auto* t = TweenerPosition::To(go, 1, {3, 5, 1});
  ExpectVec(t->from, {1, 1, 1});
  player.StepFrame(0.5f);
  ExpectVec(tr->localPosition(), {2, 3, 1});
  player.StepFrame(0.5f);
  ExpectVec(tr->localPosition(), {3, 5, 1});
  EXPECT_TRUE(t->isFinished);
}

// The value is in place before To returns, so there is no run left to finish. A callback added
// afterwards is not called, and code that relies on one must handle zero durations itself.
TEST_F(TweenerKindsTest, ZeroDurationAppliesAtOnceAndNeverCallsBack) {
  auto* t = TweenerPosition::To(go, 0, {4, 0, 0});
  ExpectVec(tr->localPosition(), {4, 0, 0});
  EXPECT_FALSE(t->enabled());
  int called = 0;
  t->onFinish().push_back([&](TweenerBase*) { ++called; });
  player.RunFrames(3, 0.1f);
  EXPECT_EQ(called, 0);
  ExpectVec(tr->localPosition(), {4, 0, 0});
}

// By adds to the current position, (1, 0, 0) + (2, 3, 0). From takes the current position as its
// target and starts at the given one, so a quarter of the way is 0.75 on both axes.
TEST_F(TweenerKindsTest, PositionByAndFrom) {
  tr->set_localPosition({1, 0, 0});
  TweenerPosition::By(go, 0, {2, 3, 0});
  ExpectVec(tr->localPosition(), {3, 3, 0});
  auto* t = TweenerPosition::From(go, 1, {0, 0, 0});
  ExpectVec(t->to, {3, 3, 0});
  player.StepFrame(0.25f);
  ExpectVec(tr->localPosition(), {0.75f, 0.75f, 0});
}

// By means a factor for the whole scale, 2 * 0.5 = 1, but an offset for a single axis, 1 + 0.5 =
// 1.5. The other axes keep their values.
TEST_F(TweenerKindsTest, ScaleByMultipliesWhileAxisByAdds) {
  tr->set_localScale({2, 4, 6});
  TweenerScale::By(go, 0, {0.5f, 0.5f, 0.5f});
  ExpectVec(tr->localScale(), {1, 2, 3});
  TweenerScaleX::By(go, 0, 0.5f);
  ExpectVec(tr->localScale(), {1.5f, 2, 3});
  TweenerScaleZ::To(go, 0, 9);
  ExpectVec(tr->localScale(), {1.5f, 2, 9});
}

// A second X tween takes over the component of the first, with its target of 20. X and Y are
// different types, so both run and each writes its own axis.
TEST_F(TweenerKindsTest, SameAxisKindReplacesOtherAxesCombine) {
  auto* x1 = TweenerPositionX::To(go, 1, 10);
  auto* x2 = TweenerPositionX::To(go, 1, 20);
  EXPECT_EQ(x1, x2);
  auto* y = TweenerPositionY::To(go, 1, 4);
  EXPECT_NE(static_cast<TweenerBase*>(y), static_cast<TweenerBase*>(x2));
  player.StepFrame(0.5f);
  ExpectVec(tr->localPosition(), {10, 2, 0});
  player.StepFrame(0.5f);
  ExpectVec(tr->localPosition(), {20, 4, 0});
}

// Axis rotations work on the angles kept by the TweenerRotation component, so a running whole
// rotation has to stop or both would write them. Z stays at the 45 degrees reached halfway to 90,
// while Y goes on to 40.
TEST_F(TweenerKindsTest, AxisRotationStopsARunningRotation) {
  auto* whole = TweenerRotation::To(go, 1, {0, 0, 90});
  player.StepFrame(0.5f);
  EXPECT_TRUE(whole->enabled());
  auto* y = TweenerRotationY::To(go, 1, 40);
  EXPECT_FALSE(whole->enabled());
  EXPECT_EQ(y->tr.get(), whole);
  player.StepFrame(0.5f);
  ExpectVec(whole->mRotation, {0, 20, 45});
  player.StepFrame(0.5f);
  ExpectVec(whole->mRotation, {0, 40, 45});
  ExpectVec(tr->localEulerAngles(), {0, 40, 45});
}

// The kept angle is 350 + 360 = 710, which makes a full turn possible; the transform reports the
// same pose as 350.
TEST_F(TweenerKindsTest, RotationAnglesAreNotWrapped) {
  tr->set_localEulerAngles({0, 0, 350});
  auto* t = TweenerRotation::By(go, 1, {0, 0, 360});
  player.StepFrame(1);
  EXPECT_NEAR(t->mRotation.z, 710, 1e-3);
  EXPECT_NEAR(tr->localEulerAngles().z, 350, 1e-2);
  // Later tweens continue from the kept angles, not from the transform.
  tr->set_localEulerAngles({0, 0, 0});
  // Starts from 710 although the transform was just set to 0, and so ends at 720.
  auto* again = TweenerRotation::By(go, 0, {0, 0, 10});
  EXPECT_NEAR(again->mRotation.z, 720, 1e-3);
}

// At 0.49 the width is 100.49 and rounds down; at 0.5 it is 100.5 and rounds up to 101.
TEST_F(TweenerKindsTest, WidthRoundsHalvesAwayFromZero) {
  auto* w = go->AddComponent<uikit::UIWidget>();
  ASSERT_EQ(w->width(), 100);
  auto* t = TweenerWightWidth::To(go, 1, 101);
  ASSERT_NE(t, nullptr);
  player.StepFrame(0.49f);
  EXPECT_EQ(w->width(), 100);
  player.StepFrame(0.01f);
  EXPECT_EQ(w->width(), 101);
  // By accepts negative amounts: 100 - 30 = 70.
  TweenerWightHeight::By(go, 0, -30);
  EXPECT_EQ(w->height(), 70);
}

// Callers must check the result for null. The lookup comes a frame later, so a component that was
// added and then destroyed also counts as gone.
TEST_F(TweenerKindsTest, WidgetKindWithoutAWidgetYieldsNothing) {
  EXPECT_EQ(TweenerWightHeight::To(go, 1, 50), nullptr);
  EXPECT_EQ(TweenerPanelClip::To(go, 1, {0, 0, 10, 10}), nullptr);
  player.StepFrame(0.1f);
  EXPECT_EQ(go->GetComponent<TweenerWightHeight>(), nullptr);
  EXPECT_EQ(go->GetComponent<TweenerPanelClip>(), nullptr);
}

// By adds all four parts, so the target is (10, -10, 200, 100) and the halfway region (5, -5, 150,
// 75).
TEST_F(TweenerKindsTest, PanelClipMovesTheBaseRegion) {
  auto* panel = go->AddComponent<uikit::UIPanel>();
  panel->set_baseClipRegion({0, 0, 100, 50});
  auto* t = TweenerPanelClip::By(go, 1, {10, -10, 100, 50});
  ASSERT_NE(t, nullptr);
  player.StepFrame(0.5f);
  EXPECT_EQ(panel->baseClipRegion(), Vector4(5, -5, 150, 75));
}

TEST_F(TweenerKindsTest, DelayOfNothingLeavesNothing) {
  EXPECT_EQ(TweenerDelay::Delay(go, 0), nullptr);
  EXPECT_EQ(TweenerDelay::Delay(go, -1), nullptr);
  EXPECT_EQ(go->GetComponent<TweenerDelay>(), nullptr);
}

// The longer delay is started first, so the expected order can only come from the times and not
// from the order of creation.
TEST_F(TweenerKindsTest, DelaysRunSideBySide) {
  std::vector<int> order;
  TweenerDelay::Delay(go, 0.4f)->onFinish().push_back([&](TweenerBase*) { order.push_back(2); });
  TweenerDelay::Delay(go, 0.2f)->onFinish().push_back([&](TweenerBase*) { order.push_back(1); });
  EXPECT_EQ(go->GetComponents<TweenerDelay>().size(), 2u);
  player.RunFrames(4, 0.1f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(tween_test::Running(go), 0u);
}

// Only a raw pointer is kept here, which does not stop the component from being used again; an
// engine::Ref would. The test changes the callbacks, delay and easing to show that none of them
// reach the next user.
TEST_F(TweenerKindsTest, AnEndedDelayIsTakenAgainClean) {
  TweenerDelay* first = TweenerDelay::Delay(go, 0.2f);
  ASSERT_NE(first, nullptr);
  int calls = 0;
  first->onFinish().push_back([&calls](TweenerBase*) { ++calls; });
  first->delay = 0.3f;
  first->set_ease(TweenerBase::Ease::QuadIn);
  // Six frames cover the 0.3 wait and the 0.2 run.
  player.RunFrames(6, 0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(first->enabled());
  EXPECT_TRUE(first->mIdle);

  TweenerDelay* again = TweenerDelay::Delay(go, 0.4f);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->enabled());
  EXPECT_FALSE(again->mIdle);
  EXPECT_FALSE(again->isFinished);
  EXPECT_TRUE(again->onFinish().empty());
  EXPECT_EQ(again->delay, 0);
  EXPECT_EQ(again->ease(), TweenerBase::Ease::Linear);
  EXPECT_EQ(again->loop, TweenerBase::LoopStyle::Once);
  EXPECT_FLOAT_EQ(again->duration, 0.4f);
  EXPECT_FLOAT_EQ(again->progress(), 0);
  // While it runs, the next delay gets a component of its own.
  TweenerDelay* beside = TweenerDelay::Delay(go, 0.1f);
  EXPECT_NE(beside, again);
  player.RunFrames(4, 0.1f);
  EXPECT_EQ(calls, 1) << "the old callback is gone";
  EXPECT_EQ(go->GetComponents<TweenerDelay>().size(), 2u);
  EXPECT_EQ(tween_test::Running(go), 0u);
}

// PrepareInstance adds idle components ahead of time, so the first delays need not add any.
TEST_F(TweenerKindsTest, PreparedDelaysServeTheFirstRunsWithoutNewComponents) {
  TweenerBase::PrepareInstance<TweenerDelay>(go);
  TweenerBase::PrepareInstance<TweenerDelay>(go);
  ASSERT_EQ(go->GetComponents<TweenerDelay>().size(), 2u);
  EXPECT_EQ(tween_test::Running(go), 0u);
  player.RunFrames(2, 0.1f);  // idle ones are never advanced or called back
  std::vector<int> order;
  TweenerDelay* a = TweenerDelay::Delay(go, 0.2f);
  TweenerDelay* b = TweenerDelay::Delay(go, 0.1f);
  EXPECT_NE(a, b);
  a->onFinish().push_back([&](TweenerBase*) { order.push_back(2); });
  b->onFinish().push_back([&](TweenerBase*) { order.push_back(1); });
  EXPECT_EQ(go->GetComponents<TweenerDelay>().size(), 2u);
  player.RunFrames(3, 0.1f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // A third at once is a new one.
  for (int i = 0; i < 3; ++i) TweenerDelay::Delay(go, 0.1f);
  EXPECT_EQ(go->GetComponents<TweenerDelay>().size(), 3u);
}

// Reuse is only sound when nobody can mistake the next run for the old one; each part sets up one
// case that rules it out.
TEST_F(TweenerKindsTest, AnEndedDelaySomeoneHoldsOrDestroysIsNotTakenAgain) {
  // A handle kept past the end would see a later run as its own: that delay goes.
  engine::Ref<TweenerBase> held = TweenerDelay::Delay(go, 0.1f);
  player.StepFrame(0.1f);
  EXPECT_FALSE(held);
  // One a callback holds on to goes as well.
  engine::Ref<TweenerBase> kept;
  TweenerDelay::Delay(go, 0.1f)->onFinish().push_back([&kept](TweenerBase* t) { kept = t; });
  player.StepFrame(0.1f);
  EXPECT_FALSE(kept);
  // One a callback destroys is not handed out while it waits for the end of the frame.
  TweenerDelay* destroyed = TweenerDelay::Delay(go, 0.1f);
  TweenerDelay* next = nullptr;
  // The new delay is requested after Destroy, while the old component still exists. Being given
  // that one would lose the new delay at the end of the frame.
  destroyed->onFinish().push_back([&next, this](TweenerBase* t) {
    engine::Object::Destroy(t);
    next = TweenerDelay::Delay(go, 0.1f);
  });
  player.StepFrame(0.1f);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, destroyed);
  player.StepFrame(0.1f);
  // What remains is the last delay, now idle; the held, the kept and the destroyed ones are gone.
  EXPECT_EQ(go->GetComponents<TweenerDelay>().size(), 1u);
}

// The copy is made while both tweens run, and its tweens must refer to the copy's transform and
// widget. Otherwise one object would be driven twice and the other stand still.
TEST_F(TweenerKindsTest, CopiedTweensDriveTheirOwnObjects) {
  auto* w = go->AddComponent<uikit::UIWidget>();
  TweenerPosition::To(go, 1, {10, 0, 0});
  TweenerWightWidth::To(go, 1, 200);
  engine::GameObject* copy = engine::Instantiate(go);
  player.StepFrame(0.5f);
  ExpectVec(copy->transform()->localPosition(), {5, 0, 0});
  ExpectVec(tr->localPosition(), {5, 0, 0});
  EXPECT_EQ(copy->GetComponent<uikit::UIWidget>()->width(), 150);
  EXPECT_EQ(w->width(), 150);
  EXPECT_EQ(copy->GetComponent<TweenerWightWidth>()->widget.get(), copy->GetComponent<uikit::UIWidget>());
}

// With zero handles the inner controls fall on the ends, which reduces the cubic to the end point
// times 3t^2 - 2t^3. The path is straight but the speed is not even: at 0.25 the factor is
// 0.15625.
TEST(BezierTest, StraightBlendWithZeroHandles) {
  Bezier b({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 20, 0});
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    float s = 3 * t * t - 2 * t * t * t;
    ExpectVec(b.getPointAt(t), {10 * s, 20 * s, 0});
  }
}

TEST(BezierTest, HandlesAreRelativeToTheirEnds) {
  Bezier b({0, 0, 0}, {0, 3, 0}, {0, 3, 0}, {4, 0, 0});
  // Controls (0, 3) and (4, 3): the midpoint is (2, 2.25).
  ExpectVec(b.getPointAt(0.5f), {2, 2.25f, 0});
}

// The points are plain fields that can be written at any time; the next getPointAt has to notice
// the change and not use values worked out before it.
TEST(BezierTest, FollowsPointsChangedAfterUse) {
  Bezier b({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2, 0, 0});
  ExpectVec(b.getPointAt(0.5f), {1, 0, 0});
  b.p3 = {2, 8, 0};
  ExpectVec(b.getPointAt(0.5f), {1, 4, 0});
  ExpectVec(b.b3, {2, 8, 0});
  b.p0 = {2, 0, 0};
  ExpectVec(b.getPointAt(0), {2, 0, 0});
}

// The tween has its own copy of the curve, so a change during the run goes through t->bezier and
// not through b.
TEST_F(TweenerKindsTest, BezierMoveFollowsTheCurve) {
  Bezier b({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 0, 0});
  auto* t = TweenerBezier::Move(go, 1, b);
  player.StepFrame(0.5f);
  ExpectVec(tr->localPosition(), {5, 0, 0});
  t->bezier.p3 = {10, 10, 0};
  player.StepFrame(0.5f);
  ExpectVec(tr->localPosition(), {10, 10, 0});
}

}  // namespace
