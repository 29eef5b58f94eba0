/*
 * Starts tweens on scene objects, steps the player in frames of 0.1 s, and checks frame counts,
 * sampled values and finish callbacks. The frame a tween starts in already counts, so a run of 1 s
 * ends in frame 10. UITweener::Begin resets style, curve, event receiver and callWhenFinished, so
 * a test that needs its own sets them after Begin and before the first frame. It leaves onFinished
 * alone, and a second Begin on the same object reuses a tween of group 0, so callbacks carry over
 * to the next run.
 */
#include "uikit/ui_tweener.h"

#include <string>
#include <vector>

#include "uikit/tweens.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

class UITweenerTest : public UIScene {
 protected:
  // The time scale is global and a case may leave it at 0; without this reset a later test on game
  // time would stand still.
  ~UITweenerTest() override { engine::Time::setTimeScale(1); }
  // Frames of 0.1 s until `done`, or -1.
  int FramesUntil(const std::function<bool()>& done, int max = 100) { return player.RunUntil(done, 0.1f, max); }
};

// One clock setting and the number of 0.1 s frames a 1 s tween needs under it.
struct ClockCase {
  const char* name;
  float timeScale;
  bool ignoreTimeScale;
  int framesToFinish;  // -1: never within the test
};

class TweenClock : public UITweenerTest, public ::testing::WithParamInterface<ClockCase> {};

// Begin has already enabled the tween, but no frame has run yet, so the clock chosen here holds
// for the whole run.
TEST_P(TweenClock, FinishesAfterItsDurationOnItsClock) {
  const ClockCase& c = GetParam();
  engine::GameObject* go = Child("Toast");
  engine::Time::setTimeScale(c.timeScale);
  TweenPosition* tp = TweenPosition::Begin(go, 1.0f, {0, 100, 0});
  tp->ignoreTimeScale = c.ignoreTimeScale;
  int finished = 0;
  EventDelegate::Add(tp->onFinished, [&] { ++finished; });
  // The limit of 30 leaves room for the slowest finishing case (20 frames) and ends the paused one
  // with -1.
  int frames = FramesUntil([&] { return finished > 0; }, 30);
  EXPECT_EQ(frames, c.framesToFinish);
  if (c.framesToFinish > 0) {
    // Exact comparison works because a Once tween samples its end value in its last frame, not a
    // factor near 1.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 100, 0));
    EXPECT_FALSE(tp->enabled());
    EXPECT_FLOAT_EQ(tp->tweenFactor(), 1);
  } else {
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
  }
}

// On game time a frame adds 0.1 s times the scale: at 0.5 that is 0.05 s, so 1 s takes 20 frames,
// and at 0 nothing is ever added. The case names end up in the test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TweenClock,
                         ::testing::Values(ClockCase{"real_time_at_scale_1", 1, true, 10},
                                           ClockCase{"real_time_while_paused", 0, true, 10},
                                           ClockCase{"game_time_at_scale_1", 1, false, 10},
                                           ClockCase{"game_time_while_paused", 0, false, -1},
                                           ClockCase{"game_time_at_half_speed", 0.5f, false, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITweenerTest, DelayPostponesTheStart) {
  engine::GameObject* go = Child("Box");
  TweenScale* ts = TweenScale::Begin(go, 0.5f, {2, 2, 2});
  ts->delay = 0.3f;
  int finished = 0;
  EventDelegate::Add(ts->onFinished, [&] { ++finished; });
  // 0.3 s of delay and 0.5 s of duration make 0.8 s, or 8 frames.
  EXPECT_EQ(FramesUntil([&] { return finished > 0; }), 8);
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
}

// Two full runs of one tween: the callback added with true is dropped after the first finish, the
// other runs both times, which gives three calls.
TEST_F(UITweenerTest, CurrentIsTheFinishingTweenAndOneShotsRunOnce) {
  engine::GameObject* go = Child("Box");
  auto* w = go->AddComponent<UITexture>();
  TweenAlpha* ta = TweenAlpha::Begin(go, 0.2f, 0);
  std::vector<std::string> calls;
  EventDelegate::Add(ta->onFinished, [&] { calls.push_back(UITweener::current == ta ? "once:current" : "once"); }, true);
  EventDelegate::Add(ta->onFinished, [&] { calls.push_back("always"); });
  FramesUntil([&] { return !ta->enabled(); });
  EXPECT_FLOAT_EQ(w->alpha(), 0);
  EXPECT_EQ(UITweener::current, nullptr);
  // The finished tween is off and stands at its end; the reset samples the start value (alpha 1)
  // at once, before any frame runs.
  ta->ResetToBeginning();
  EXPECT_FLOAT_EQ(w->alpha(), 1);
  ta->PlayForward();
  FramesUntil([&] { return !ta->enabled(); });
  EXPECT_EQ(calls, (std::vector<std::string>{"once:current", "always", "always"}));
}

// A callback may add to the list that is being run. The addition must neither run in the same
// finish nor be lost when the one-shot that added it is removed.
TEST_F(UITweenerTest, CallbackAddedWhileFinishingWaitsForTheNextFinish) {
  engine::GameObject* go = Child("Box");
  TweenPosition* tp = TweenPosition::Begin(go, 0.1f, {10, 0, 0});
  int later = 0;
  EventDelegate::Add(tp->onFinished, [&] {
    EventDelegate::Add(UITweener::current->onFinished, [&] { ++later; }, true);
  }, true);
  FramesUntil([&] { return !tp->enabled(); });
  EXPECT_EQ(later, 0);
  // The outer one-shot is gone; the one left is the callback it added.
  EXPECT_EQ(tp->onFinished.size(), 1u);
  // Reuses the tween with its list intact, so this second finish runs the waiting callback.
  TweenPosition::Begin(go, 0.1f, {20, 0, 0});
  FramesUntil([&] { return !tp->enabled(); });
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(tp->onFinished.empty());
}

TEST_F(UITweenerTest, ZeroDurationAppliesAtOnceWithoutCallbacks) {
  engine::GameObject* go = Child("Box");
  TweenPosition* first = TweenPosition::Begin(go, 1, {5, 5, 0});
  int finished = 0;
  EventDelegate::Add(first->onFinished, [&] { ++finished; });
  // The callback from the first Begin is still in the list here; the count stays 0 because an
  // instant finish skips callbacks, and the disabled tween gets no later update to run them in.
  TweenPosition* again = TweenPosition::Begin(go, 0, {50, 0, 0});
  EXPECT_EQ(again, first);  // the same tween, reused
  EXPECT_EQ(go->transform()->localPosition(), Vector3(50, 0, 0));
  EXPECT_FALSE(again->enabled());
  player.RunFrames(5, 0.1f);
  EXPECT_EQ(finished, 0);
}

TEST_F(UITweenerTest, PlayReverseRunsBackToTheStart) {
  engine::GameObject* go = Child("Box");
  TweenPosition* tp = TweenPosition::Begin(go, 0.5f, {100, 0, 0});
  FramesUntil([&] { return !tp->enabled(); });
  // Play steps at once by the frame it is called in, then once per frame.
  tp->PlayReverse();
  // One frame is 0.1 / 0.5 = 0.2 of the way, so the factor drops from 1 to 0.8 inside the call and
  // four more frames bring it to 0.
  EXPECT_NEAR(tp->tweenFactor(), 0.8f, 1e-4);
  int frames = FramesUntil([&] { return !tp->enabled(); });
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(tp->tweenFactor(), 0);
}

TEST_F(UITweenerTest, PingPongTurnsAtTheEnds) {
  engine::GameObject* go = Child("Box");
  TweenPosition* tp = TweenPosition::Begin(go, 1, {100, 0, 0});
  tp->style = UITweener::Style::PingPong;
  player.RunFrames(15, 0.1f);  // up in 10, then half way back
  EXPECT_NEAR(go->transform()->localPosition().x, 50, 1e-3);
  EXPECT_TRUE(tp->enabled());
  EXPECT_EQ(tp->direction(), UITweener::Direction::Reverse);
}

TEST_F(UITweenerTest, LoopWrapsTheFactor) {
  engine::GameObject* go = Child("Box");
  TweenPosition* tp = TweenPosition::Begin(go, 1, {100, 0, 0});
  tp->style = UITweener::Style::Loop;
  player.RunFrames(13, 0.1f);
  // 13 frames count 1.3 durations; the wrap keeps the 0.3 instead of restarting from 0.
  EXPECT_NEAR(tp->tweenFactor(), 0.3f, 1e-4);
}

struct MethodCase {
  UITweener::Method method;
  float at;
  float expected;
};

// Calls Sample directly, with no frames run, so only the shaping is tested. The tween goes from x
// = 0 to 100, so x reads as the shaped factor in percent: at 0.5, EaseIn gives about 29.3 and
// EaseOut about 70.7.
TEST_F(UITweenerTest, MethodsShapeTheFactor) {
  engine::GameObject* go = Child("Box");
  TweenPosition* tp = TweenPosition::Begin(go, 1, {100, 0, 0});
  for (const MethodCase& c : {MethodCase{UITweener::Method::Linear, 0.25f, 25},
                              MethodCase{UITweener::Method::EaseIn, 0.5f, 100 * (1 - std::sin(0.25f * engine::Mathf::PI))},
                              MethodCase{UITweener::Method::EaseOut, 0.5f, 100 * std::sin(0.25f * engine::Mathf::PI)},
                              MethodCase{UITweener::Method::EaseInOut, 0.5f, 50},
                              MethodCase{UITweener::Method::BounceOut, 1.0f, 100}}) {
    tp->method = c.method;
    tp->Sample(c.at, false);
    EXPECT_NEAR(go->transform()->localPosition().x, c.expected, 1e-3) << static_cast<int>(c.method);
  }
  // A curve reshapes what the method gave.
  tp->method = UITweener::Method::Linear;
  // Both keys are 0 with flat tangents, so the curve turns the linear 0.5 into 0.
  tp->animationCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 0, 0, 0)});
  tp->Sample(0.5f, false);
  EXPECT_NEAR(go->transform()->localPosition().x, 0, 1e-4);
}

// Begin looks a tween up by its type, so these four run side by side on one object. They end in
// frame 2; the third is spare.
TEST_F(UITweenerTest, WidthHeightColourAndRotation) {
  engine::GameObject* go = Child("Box");
  auto* w = go->AddComponent<UITexture>();
  TweenWidth::Begin(w, 0.2f, 300);
  TweenHeight::Begin(w, 0.2f, 40);
  TweenColor::Begin(go, 0.2f, Color::red());
  TweenRotation::Begin(go, 0.2f, engine::Quaternion::Euler(0, 0, 90));
  player.RunFrames(3, 0.1f);
  EXPECT_EQ(w->width(), 300);
  EXPECT_EQ(w->height(), 40);
  EXPECT_EQ(w->color(), Color::red());
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-3);
}

TEST_F(UITweenerTest, TweenAlphaDrivesAPanel) {
  TweenAlpha* ta = TweenAlpha::Begin(panelObject, 0.3f, 0.2f);
  player.RunFrames(4, 0.1f);
  EXPECT_FLOAT_EQ(panel->alpha(), 0.2f);
  EXPECT_FALSE(ta->enabled());
}

// The receiver is found by the registered method name, not through onFinished, and gets the
// finishing tween as its argument.
TEST_F(UITweenerTest, FinishNamesTheReceiverMethod) {
  struct Receiver : engine::Behaviour {
    Receiver() { RegisterMethod("OnTweenDone", &Receiver::Done); }
    void Done(UITweener* t) { got = t; }
    UITweener* got = nullptr;
  };
  engine::GameObject* go = Child("Box");
  auto* r = go->AddComponent<Receiver>();
  TweenScale* ts = TweenScale::Begin(go, 0.1f, {3, 3, 3});
  ts->eventReceiver = go;
  ts->callWhenFinished = "OnTweenDone";
  player.RunFrames(2, 0.1f);
  EXPECT_EQ(r->got, ts);
}

}  // namespace
}  // namespace uikit
