/*
 * Checks the easing functions and the run logic of TweenerBase. The easing tests call the
 * functions directly and compare them with stored values, exact ends and piece bounds. The run
 * tests share a fixture with a player and one object: a test starts a RecordingTween, advances
 * frames by chosen time steps, then compares the eased values the tween received with an expected
 * list. Begin resets the loop style and the direction, so tests set these after it and before the
 * first frame.
 */
#include "tween/tweener/tweener_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/player.h"
#include "engine/time.h"

namespace {

// One easing with its expected results at five evenly spaced inputs; the name only labels
// failures.
struct EaseRow {
  const char* name;
  TweenerBase::Ease ease;
  float at[5];  // 0, 0.25, 0.5, 0.75, 1
};

// Rows go through getEase, so the order of its table is tested along with the formulas. For
// example, QuadIn at 0.25 is 0.25 * 0.25 = 0.0625 and QuadOut is 0.25 * 1.75 = 0.4375. QuintInOut
// and ExpoInOut share the same five values, because both of their In forms give 1/32 at 0.5.
TEST(TweenerEaseTest, GoldenValues) {
  const EaseRow rows[] = {
      {"Linear", TweenerBase::Ease::Linear, {0, 0.25, 0.5, 0.75, 1}},
      {"QuadIn", TweenerBase::Ease::QuadIn, {0, 0.0625, 0.25, 0.5625, 1}},
      {"QuadOut", TweenerBase::Ease::QuadOut, {0, 0.4375, 0.75, 0.9375, 1}},
      {"QuadInOut", TweenerBase::Ease::QuadInOut, {0, 0.125, 0.5, 0.875, 1}},
      {"QuadOutIn", TweenerBase::Ease::QuadOutIn, {0, 0.375, 0.5, 0.625, 1}},
      {"CubicIn", TweenerBase::Ease::CubicIn, {0, 0.015625, 0.125, 0.421875, 1}},
      {"CubicOut", TweenerBase::Ease::CubicOut, {0, 0.578125, 0.875, 0.984375, 1}},
      {"CubicInOut", TweenerBase::Ease::CubicInOut, {0, 0.0625, 0.5, 0.9375, 1}},
      {"CubicOutIn", TweenerBase::Ease::CubicOutIn, {0, 0.4375, 0.5, 0.5625, 1}},
      {"QuartIn", TweenerBase::Ease::QuartIn, {0, 0.00390625, 0.0625, 0.31640625, 1}},
      {"QuartOut", TweenerBase::Ease::QuartOut, {0, 0.68359375, 0.9375, 0.99609375, 1}},
      {"QuartInOut", TweenerBase::Ease::QuartInOut, {0, 0.03125, 0.5, 0.96875, 1}},
      {"QuartOutIn", TweenerBase::Ease::QuartOutIn, {0, 0.46875, 0.5, 0.53125, 1}},
      {"QuintIn", TweenerBase::Ease::QuintIn, {0, 0.0009765625, 0.03125, 0.237304688, 1}},
      {"QuintOut", TweenerBase::Ease::QuintOut, {0, 0.762695312, 0.96875, 0.999023438, 1}},
      {"QuintInOut", TweenerBase::Ease::QuintInOut, {0, 0.015625, 0.5, 0.984375, 1}},
      {"QuintOutIn", TweenerBase::Ease::QuintOutIn, {0, 0.484375, 0.5, 0.515625, 1}},
      {"ExpoIn", TweenerBase::Ease::ExpoIn, {0, 0.00552427173, 0.03125, 0.176776695, 1}},
      {"ExpoOut", TweenerBase::Ease::ExpoOut, {0, 0.823223305, 0.96875, 0.994475728, 1}},
      {"ExpoInOut", TweenerBase::Ease::ExpoInOut, {0, 0.015625, 0.5, 0.984375, 1}},
      {"ExpoOutIn", TweenerBase::Ease::ExpoOutIn, {0, 0.484375, 0.5, 0.515625, 1}},
      {"CircIn", TweenerBase::Ease::CircIn, {0, 0.0317541634, 0.133974596, 0.338562172, 1}},
      {"CircOut", TweenerBase::Ease::CircOut, {0, 0.661437828, 0.866025404, 0.968245837, 1}},
      {"CircInOut", TweenerBase::Ease::CircInOut, {0, 0.0669872981, 0.5, 0.933012702, 1}},
      {"CircOutIn", TweenerBase::Ease::CircOutIn, {0, 0.433012702, 0.5, 0.566987298, 1}},
      {"SineIn", TweenerBase::Ease::SineIn, {0, 0.0761204697, 0.292893227, 0.617316584, 1.00000002}},
      {"SineOut", TweenerBase::Ease::SineOut, {0, 0.382683438, 0.707106789, 0.923879539, 1}},
      {"SineInOut", TweenerBase::Ease::SineInOut, {0, 0.146446614, 0.500000012, 0.853553403, 1}},
      {"SineOutIn", TweenerBase::Ease::SineOutIn, {0, 0.353553395, 0.5, 0.646446614, 1.00000001}},
      {"ElasticIn", TweenerBase::Ease::ElasticIn, {0, -0.00552427173, -0.0156249952, 0.088388363, 1}},
      {"ElasticOut", TweenerBase::Ease::ElasticOut, {0, 0.911611644, 1.015625, 1.00552427, 1}},
      {"ElasticInOut", TweenerBase::Ease::ElasticInOut, {0, -0.00781249759, 0.5, 1.0078125, 1}},
      {"ElasticOutIn", TweenerBase::Ease::ElasticOutIn, {0, 0.507812498, 0.5, 0.492187502, 1}},
      {"BounceIn", TweenerBase::Ease::BounceIn, {3.12499844e-08, 0.0273436656, 0.23437499, 0.52734375, 1}},
      {"BounceOut", TweenerBase::Ease::BounceOut, {0, 0.47265625, 0.76562501, 0.972656334, 0.999999969}},
      {"BounceInOut", TweenerBase::Ease::BounceInOut, {1.56249922e-08, 0.117187495, 0.5, 0.882812505, 0.999999984}},
      {"BounceOutIn", TweenerBase::Ease::BounceOutIn, {0, 0.382812505, 0.499999984, 0.617187495, 1}},
      {"BackIn", TweenerBase::Ease::BackIn, {-0, -0.0641365625, -0.0876975, 0.182590312, 1}},
      {"BackOut", TweenerBase::Ease::BackOut, {2.22044605e-16, 0.817409688, 1.0876975, 1.06413656, 1}},
      {"BackInOut", TweenerBase::Ease::BackInOut, {-0, -0.04384875, 0.5, 1.04384875, 1}},
      {"BackOutIn", TweenerBase::Ease::BackOutIn, {1.11022302e-16, 0.54384875, 0.5, 0.45615125, 1}},
  };
  // Quarters are exact in binary, so the inputs add no rounding error of their own.
  const float ts[] = {0, 0.25f, 0.5f, 0.75f, 1};
  // One linear row plus ten families of four: 1 + 10 * 4 = 41. A new easing needs a row here and a
  // new count.
  ASSERT_EQ(std::size(rows), 41u);
  for (const EaseRow& r : rows) {
    TweenerBase::EaseDelegate f = TweenerBase::getEase(r.ease);
    // The tolerance covers float rounding, such as the BounceIn row that starts at about 3e-8
    // instead of 0.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(f(ts[i]), r.at[i], 2e-6) << r.name << " at " << ts[i];
  }
}

// The raw power formulas miss an end by up to about 2^-10, so these easings return 0 and 1
// explicitly. The comparison is exact to keep those early returns in place.
TEST(TweenerEaseTest, ExactEndsOfExpoAndElastic) {
  using E = TweenerBase::Ease;
  for (E e : {E::ExpoIn, E::ExpoOut, E::ExpoInOut, E::ExpoOutIn, E::ElasticIn, E::ElasticOut, E::ElasticInOut,
              E::ElasticOutIn}) {
    auto f = TweenerBase::getEase(e);
    EXPECT_EQ(f(0), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(f(1), 1.0f) << static_cast<int>(e);
  }
  // The input 0.5 belongs to the first half, so the result is In(1) / 2 or Out(1) / 2. That is
  // exactly 0.5 only because the end value is exactly 1.
  for (E e : {E::ExpoInOut, E::ExpoOutIn, E::ElasticInOut, E::ElasticOutIn})
    EXPECT_EQ(TweenerBase::getEase(e)(0.5f), 0.5f) << static_cast<int>(e);
}

// The literals are neighbouring floats around the piece bounds, so a change from a strict to an
// inclusive comparison moves a row to another formula. Expected values repeat the formula in float
// arithmetic, which leaves only a few units in the last place to differ.
TEST(TweenerEaseTest, BounceBoundsTakeTheNextPiece) {
  struct Row {
    float t;
    float expected;
  } rows[] = {
      // At a bound the next piece applies: k (t - offset)^2 + base.
      {0.36363637f, 7.5625f * (0.36363637f - 0.54545456f) * (0.36363637f - 0.54545456f) + 0.75f},
      {0.72727275f, 7.5625f * (0.72727275f - 0.8181819f) * (0.72727275f - 0.8181819f) + 0.9375f},
      {0.90909094f, 7.5625f * (0.90909094f - 0.9545455f) * (0.90909094f - 0.9545455f) + 0.984375f},
      // Just below a bound the earlier piece does.
      {0.36363634f, 7.5625f * 0.36363634f * 0.36363634f},
      {0.7272727f, 7.5625f * (0.7272727f - 0.54545456f) * (0.7272727f - 0.54545456f) + 0.75f},
  };
  for (const Row& r : rows) EXPECT_FLOAT_EQ(TweenerBase::easeOutBounce(r.t), r.expected) << r.t;
}

// The table has indexes 0 to 40, so 41 is the first code past it and -1 the first before it.
// BackOut shows that codes near the upper end still reach their own function.
TEST(TweenerEaseTest, CodesOutsideTheTableAreLinear) {
  EXPECT_EQ(TweenerBase::getEase(static_cast<TweenerBase::Ease>(41)), &TweenerBase::easeLinear);
  EXPECT_EQ(TweenerBase::getEase(static_cast<TweenerBase::Ease>(-1)), &TweenerBase::easeLinear);
  EXPECT_EQ(TweenerBase::getEase(TweenerBase::Ease::BackOut), &TweenerBase::easeOutBack);
}

// Records every value the tween applies.
class RecordingTween final : public TweenerBase {
 public:
  // Eased values in call order; a frame that applies nothing leaves no entry, which lets tests
  // tell "applied 0" from "not applied".
  std::vector<float> applied;
  void onProgress(float p) override { applied.push_back(p); }
};

class TweenerBaseTest : public ::testing::Test {
 protected:
  // Declared before go, so the player already exists when the object is created.
  engine::Player player;
  engine::GameObject* go = engine::GameObject::Create("tweened");

  // The loop style is set after Begin because Begin puts it back to Once.
  RecordingTween* Start(float duration, TweenerBase::LoopStyle loop = TweenerBase::LoopStyle::Once) {
    auto* t = TweenerBase::Begin<RecordingTween>(go, duration);
    t->loop = loop;
    return t;
  }
};

// The size check stops this helper before the loop can index past the end of want. It returns from
// the helper only, so the calling test goes on.
void ExpectValues(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "value " << i;
}

// The waits add up to 0.2, 0.4 and 0.6, and the third passes 0.5. That frame then counts in full:
// the value is 0.2, not the 0.1 left over after the delay.
TEST_F(TweenerBaseTest, DelayEndsInTheFrameThatPassesIt) {
  auto* t = Start(1);
  t->delay = 0.5f;
  player.StepFrame(0.2f);
  EXPECT_TRUE(t->applied.empty());
  EXPECT_EQ(t->progress(), 0.0f);
  player.StepFrame(0.2f);
  EXPECT_TRUE(t->applied.empty());
  player.StepFrame(0.2f);
  ExpectValues(t->applied, {0.2f});
}

// Two frames of 0.25 complete the 0.5 run; the third shows that an ended tween applies nothing
// more and does not call back again.
TEST_F(TweenerBaseTest, OnceRunEndsWithCallbacksInOrder) {
  auto* t = Start(0.5f);
  std::vector<std::string> calls;
  t->onFinish().push_back([&](TweenerBase* tw) {
    EXPECT_EQ(tw, t);
    calls.push_back("a");
  });
  t->onFinish().push_back([&](TweenerBase*) { calls.push_back("b"); });
  player.RunFrames(3, 0.25f);
  ExpectValues(t->applied, {0.5f, 1});
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(t->isFinished);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(t->progress(), 1.0f);
  EXPECT_EQ(go->GetComponent<RecordingTween>(), t);  // stays on the object
}

// The frame after the end gives 0.5 and not 0, so wrapping round costs no frame and the start
// value is skipped. Looping runs do not reach the finish callbacks.
TEST_F(TweenerBaseTest, LoopRestartsWithoutApplyingTheStart) {
  auto* t = Start(0.5f, TweenerBase::LoopStyle::Loop);
  int called = 0;
  t->onFinish().push_back([&](TweenerBase*) { ++called; });
  player.RunFrames(4, 0.25f);
  ExpectValues(t->applied, {0.5f, 1, 0.5f, 1});
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(t->enabled());
}

// With QuadIn the linear positions 0.5, 1, 0.5, 0, 0.5, 1 become 0.25, 1, 0.25, 0, 0.25, 1. The
// easing is applied to the position on the way back too, rather than to the time elapsed since the
// turn.
TEST_F(TweenerBaseTest, PingPongTurnsAtBothEnds) {
  auto* t = Start(0.5f, TweenerBase::LoopStyle::PingPong);
  t->set_ease(TweenerBase::Ease::QuadIn);
  player.RunFrames(6, 0.25f);
  ExpectValues(t->applied, {0.25f, 1, 0.25f, 0, 0.25f, 1});
  EXPECT_FALSE(t->isFinished);
}

// A zero duration set by Begin alone just switches the tween off at the next frame, with no value,
// no callback and isFinished left false. Applying the end at once is up to the code that starts
// the tween.
TEST_F(TweenerBaseTest, ZeroDurationThroughUpdateAppliesNothing) {
  auto* t = Start(0);
  int called = 0;
  t->onFinish().push_back([&](TweenerBase*) { ++called; });
  player.StepFrame(0.1f);
  EXPECT_TRUE(t->applied.empty());
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(t->enabled());
  EXPECT_FALSE(t->isFinished);
}

// The callback begins a new run on the same component while the old run is still ending. Ending
// must not switch the tween off after the callbacks, or the 0.4 run would stop before its first
// frame.
TEST_F(TweenerBaseTest, CallbackThatRestartsTheTweenIsNotUndone) {
  auto* t = Start(0.2f);
  int called = 0;
  t->onFinish().push_back([&](TweenerBase*) {
    ++called;
    if (called == 1) TweenerBase::Begin<RecordingTween>(go, 0.4f);
  });
  player.StepFrame(0.2f);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(t->enabled());
  EXPECT_EQ(t->duration, 0.4f);
  // The new run gives 0.2 / 0.4 = 0.5 and then 1. Its end calls the same callback again, since
  // Begin keeps the list; the count check there prevents another restart.
  player.RunFrames(2, 0.2f);
  EXPECT_EQ(called, 2);
  ExpectValues(t->applied, {1, 0.5f, 1});
}

// Finish jumps from 0.25 straight to 1 and calls back within the call itself, without waiting for
// a frame.
TEST_F(TweenerBaseTest, FinishMidRunAppliesTheEndAndCallsBack) {
  auto* t = Start(1);
  int called = 0;
  t->onFinish().push_back([&](TweenerBase*) { ++called; });
  player.StepFrame(0.25f);
  t->Finish();
  ExpectValues(t->applied, {0.25f, 1});
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(t->enabled());
}

// Finish also clears what is left of the delay, so a later run does not inherit the wait.
TEST_F(TweenerBaseTest, FinishDuringTheDelayEndsToo) {
  auto* t = Start(1);
  t->delay = 3;
  int called = 0;
  t->onFinish().push_back([&](TweenerBase*) { ++called; });
  player.StepFrame(0.25f);
  t->Finish();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(t->delay, 0.0f);
}

// A backward run starts from 1, so a quarter of its time gives 0.75. Finish then applies 0, the
// end that lies in the direction of travel.
TEST_F(TweenerBaseTest, FinishOnABackwardRunEndsAtItsStart) {
  auto* t = Start(1);
  t->mForward = false;
  int called = 0;
  t->onFinish().push_back([&](TweenerBase*) { ++called; });
  player.StepFrame(0.25f);
  t->Finish();
  ExpectValues(t->applied, {0.75f, 0});
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(t->enabled());
}

// The values so far are 0.5, 1 and 0.5 again, so Begin meets a tween on its way back. It resets
// direction, loop style and progress but keeps the easing and the callbacks.
TEST_F(TweenerBaseTest, BeginRestartsForwardAndKeepsTheRest) {
  auto* t = Start(0.5f, TweenerBase::LoopStyle::PingPong);
  t->set_ease(TweenerBase::Ease::QuadOut);
  t->onFinish().push_back([](TweenerBase*) {});
  player.RunFrames(3, 0.25f);  // now running backward
  ASSERT_FALSE(t->mForward);
  auto* again = TweenerBase::Begin<RecordingTween>(go, 2);
  EXPECT_EQ(again, t);
  EXPECT_TRUE(t->mForward);
  EXPECT_EQ(t->loop, TweenerBase::LoopStyle::Once);
  EXPECT_EQ(t->ease(), TweenerBase::Ease::QuadOut);
  EXPECT_EQ(t->onFinish().size(), 1u);
  EXPECT_FALSE(t->mStarted);
  t->applied.clear();
  // The new duration counts from zero: 0.5 / 2 = 0.25, eased to 0.25 * 1.75 = 0.4375.
  player.StepFrame(0.5f);
  ExpectValues(t->applied, {TweenerBase::easeOutQuad(0.25f)});
}

// BeginInstance gives each call its own component, where Begin would have returned the running
// one.
TEST_F(TweenerBaseTest, InstancesGoAfterTheirRun) {
  auto* a = TweenerBase::BeginInstance<RecordingTween>(go, 0.2f);
  auto* b = TweenerBase::BeginInstance<RecordingTween>(go, 0.4f);
  EXPECT_NE(a, b);
  // The handles turn false once their component is destroyed, so the test can check this without
  // touching a dead pointer.
  engine::Ref<RecordingTween> ra(a), rb(b);
  int called = 0;
  a->onFinish().push_back([&](TweenerBase* tw) {
    EXPECT_TRUE(tw->isFinished);
    ++called;
  });
  player.StepFrame(0.2f);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  player.StepFrame(0.2f);
  EXPECT_FALSE(rb);
  EXPECT_EQ(go->GetComponent<RecordingTween>(), nullptr);
}

// At half speed a 0.5 frame advances the tween by 0.25. The frame passed while disabled is lost,
// not caught up, so the next value is 0.5.
TEST_F(TweenerBaseTest, RunsOnScaledTimeAndOnlyWhileEnabled) {
  auto* t = Start(1);
  engine::Time::setTimeScale(0.5f);
  player.StepFrame(0.5f);
  ExpectValues(t->applied, {0.25f});
  t->set_enabled(false);
  player.StepFrame(0.5f);
  EXPECT_EQ(t->applied.size(), 1u);
  t->set_enabled(true);
  player.StepFrame(0.5f);
  ExpectValues(t->applied, {0.25f, 0.5f});
  // The scale is set through a static call and not on the fixture's player, so it is put back for
  // the tests that follow.
  engine::Time::setTimeScale(1);
}

TEST_F(TweenerBaseTest, TransIsTheObjectsTransform) {
  auto* t = Start(1);
  EXPECT_EQ(t->trans(), go->transform());
}

}  // namespace
