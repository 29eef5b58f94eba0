/*
 * Checks two separate things: the easing equations with their sampled curves, and the movie that
 * fires timed steps. The easing tests call the equations as f(time, start, change, duration) and
 * compare them with fixed numbers or with TweenerBase's unit equations. The movie tests add steps
 * to a movie, call Init, then advance a player frame by frame and look at the targets, the
 * recorded sounds and the counter of fired steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/debug.h"
#include "engine/player.h"
#include "tween/tweener/animation_curve_manager.h"
#include "tween/tweener/audio_player.h"
#include "tween/tweener/mutual_movie.h"
#include "tween/tweener/tweener_base.h"

namespace {

using M = AnimationCurveManager::Method;

class AnimationCurveManagerTest : public ::testing::Test {
 protected:
  // Drops the shared manager after each test, so no test sees curves another one built; `manager`
  // is therefore good for one test only.
  ~AnimationCurveManagerTest() override { AnimationCurveManager::clearInstance(); }
  AnimationCurveManager& manager = AnimationCurveManager::Instance();
};

TEST_F(AnimationCurveManagerTest, CurvesAreSharedAndSampled) {
  const engine::AnimationCurve& a = manager.GetAnimationCurve(M::QuadEaseOut);
  const engine::AnimationCurve& b = manager.GetAnimationCurve(M::QuadEaseOut);
  EXPECT_EQ(&a, &b);
  // 31 keys make 30 equal intervals with a key at both ends; key 15 sits at t = 0.5, where the
  // expected value is 1 - 0.25 = 0.75.
  ASSERT_EQ(a.length(), 31);
  for (int i = 0; i <= 30; ++i) {
    float t = i / 30.0f;
    EXPECT_FLOAT_EQ(a[i].time, t);
    EXPECT_NEAR(a[i].value, 1 - (1 - t) * (1 - t), 1e-6) << i;
  }
  // Between keys the curve stays close to the equation.
  EXPECT_NEAR(a.Evaluate(0.51f), 1 - 0.49f * 0.49f, 1e-3);
}

TEST_F(AnimationCurveManagerTest, ElasticInStartsBelowZero) {
  const engine::AnimationCurve& c = manager.GetAnimationCurve(M::ElasticEaseIn);
  EXPECT_NEAR(c[0].value, -0.000488, 1e-6);
  // The last key is compared exactly, while the first is allowed a small error because it is a
  // rounded decimal.
  EXPECT_EQ(c[30].value, 1.0f);
}

TEST_F(AnimationCurveManagerTest, UnknownCodesAreLinear) {
  // 41 is one past the highest code that EveryCodeRunsFromStartToEnd tries, and -3 below lies
  // under the lowest.
  const engine::AnimationCurve& c = manager.GetAnimationCurve(static_cast<M>(41));
  for (int i = 0; i <= 30; ++i) EXPECT_NEAR(c[i].value, i / 30.0f, 1e-6);
  EXPECT_EQ(AnimationCurveManager::GetEaseProgress(static_cast<M>(-3)), &AnimationCurveManager::Linear);
}

TEST_F(AnimationCurveManagerTest, MidpointBelongsToTheSecondHalf) {
  // Half of the change 4 added to the start 2 gives 4.
  EXPECT_FLOAT_EQ(AnimationCurveManager::QuadEaseInOut(0.5f, 2, 4, 1), 4);
  // A quarter of the way in, the first half of the curve gives 2 * 0.25 * 0.25 = 0.125.
  EXPECT_FLOAT_EQ(AnimationCurveManager::QuadEaseInOut(0.25f, 0, 1, 1), 0.125f);
  EXPECT_FLOAT_EQ(AnimationCurveManager::BounceEaseIn(1, 0, 1, 1), 1);
}

TEST_F(AnimationCurveManagerTest, InAndOutScaleTheTweenersUnitEquations) {
  using Unit = float (*)(float);
  // One equation of each class that should agree; `name` serves only the failure message.
  struct Row {
    const char* name;
    M method;
    Unit unit;
  } rows[] = {
      {"QuadEaseOut", M::QuadEaseOut, &TweenerBase::easeOutQuad},
      {"QuadEaseIn", M::QuadEaseIn, &TweenerBase::easeInQuad},
      {"ExpoEaseOut", M::ExpoEaseOut, &TweenerBase::easeOutExpo},
      {"ExpoEaseIn", M::ExpoEaseIn, &TweenerBase::easeInExpo},
      {"CubicEaseOut", M::CubicEaseOut, &TweenerBase::easeOutCubic},
      {"QuartEaseIn", M::QuartEaseIn, &TweenerBase::easeInQuart},
      {"QuintEaseOut", M::QuintEaseOut, &TweenerBase::easeOutQuint},
      {"CircEaseIn", M::CircEaseIn, &TweenerBase::easeInCirc},
      {"SineEaseOut", M::SineEaseOut, &TweenerBase::easeOutSine},
      {"SineEaseIn", M::SineEaseIn, &TweenerBase::easeInSine},
      {"BounceEaseOut", M::BounceEaseOut, &TweenerBase::easeOutBounce},
      {"BounceEaseIn", M::BounceEaseIn, &TweenerBase::easeInBounce},
      {"BackEaseOut", M::BackEaseOut, &TweenerBase::easeOutBack},
      {"BackEaseIn", M::BackEaseIn, &TweenerBase::easeInBack},
  };
  // From 3 down by 2 over 4 seconds.
  const float b = 3, c = -2, d = 4;
  for (const Row& r : rows) {
    // Time runs 0..d here but 0..1 in the unit equation, hence u * d. With u = 0.5 the time is 2,
    // and a unit value of 0.25 would have to come out as 3 - 2 * 0.25 = 2.5. The negative change
    // also covers curves that run downwards.
    auto f = AnimationCurveManager::GetEaseProgress(r.method);
    for (float u : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.9f, 1.0f})
      EXPECT_NEAR(f(u * d, b, c, d), b + c * r.unit(u), 1e-6) << r.name << " at " << u;
  }
}

TEST_F(AnimationCurveManagerTest, BounceTakesTheNextPieceAtEachBound) {
  // The bounds are n / 2.75 in single precision; at a bound the next piece applies.
  struct Row {
    float t;
    float expected;
  } rows[] = {
      {1 / 2.75f, 7.5625f * (1 / 2.75f - 1.5f / 2.75f) * (1 / 2.75f - 1.5f / 2.75f) + 0.75f},
      {2 / 2.75f, 7.5625f * (2 / 2.75f - 2.25f / 2.75f) * (2 / 2.75f - 2.25f / 2.75f) + 0.9375f},
      {2.5f / 2.75f, 7.5625f * (2.5f / 2.75f - 2.625f / 2.75f) * (2.5f / 2.75f - 2.625f / 2.75f) + 0.984375f},
  };
  // Pins the single-precision quotients to these decimals, since the exact comparisons below
  // depend on the last bit.
  EXPECT_EQ(2.25f / 2.75f, 0.8181818f);
  EXPECT_EQ(2.625f / 2.75f, 0.95454544f);
  // Neighbouring pieces meet near 1 at each bound: for the first row, 7.5625 * (0.5 / 2.75)^2 +
  // 0.75 = 0.25 + 0.75. A tolerance could not tell the pieces apart, so the match must be exact.
  for (const Row& r : rows) EXPECT_EQ(AnimationCurveManager::BounceEaseOut(r.t, 0, 1, 1), r.expected) << r.t;
}

struct EndRow {
  M method;
  float at0;
  float at1;
};

TEST_F(AnimationCurveManagerTest, EveryCodeRunsFromStartToEnd) {
  for (int code = 0; code <= 40; ++code) {
    auto f = AnimationCurveManager::GetEaseProgress(static_cast<M>(code));
    // Start 3, change 2, duration 2: the curve has to run from 3 at time 0 to 5 at time 2.
    float start = f(0, 3, 2, 2);
    float end = f(2, 3, 2, 2);
    // Elastic In has no exact start; the others start at b.
    float tolerance = code == 30 || code == 31 || code == 32 ? 2e-3f : 1e-5f;
    // A change of 2 doubles the -0.000488 seen at the start of ElasticEaseIn to about -0.001,
    // which fits within 0.002 but not within 0.00001.
    EXPECT_NEAR(start, 3, tolerance) << code;
    EXPECT_NEAR(end, 5, 1e-5) << code;
  }
}

// Stands in for the real player and keeps the sound names in the order they were asked for.
class RecordingAudio : public IAudioPlayer {
 public:
  std::vector<std::string> played;
  void PlayOneShortSound(const std::string& name) override { played.push_back(name); }
};

class MutualMovieTest : public ::testing::Test {
 protected:
  // Members are built in the order declared, so the player exists before the movie's object is
  // created.
  engine::Player player;
  RecordingAudio audio;
  engine::GameObject* scene = engine::GameObject::Create("movie");
  MutualMovie* movie = scene->AddComponent<MutualMovie>();

  MutualMovieTest() { IAudioPlayer::SetInstance(&audio); }
  // The registered pointer refers to a member of this fixture, so it has to be taken back before
  // that member goes.
  ~MutualMovieTest() override { IAudioPlayer::SetInstance(nullptr); }

  // The returned reference points into the movie's vector, and adding another step may move the
  // elements. Finish with one step before adding the next.
  ProcessInfo& Step(ProcessType type, float delay, engine::GameObject* target = nullptr) {
    ProcessInfo p;
    p._type = type;
    p._delay = delay;
    p._objTarget = target;
    movie->_animations.push_back(p);
    return movie->_animations.back();
  }
};

TEST_F(MutualMovieTest, StepsFireInTheFirstUpdateAtOrAfterTheirTime) {
  auto* late = engine::GameObject::Create("late");
  auto* early = engine::GameObject::Create("early");
  Step(ProcessType::EActivePlay, 0.5f, late);
  Step(ProcessType::EActivePlay, 0.2f, early);
  movie->Init();
  EXPECT_FALSE(late->activeSelf());
  EXPECT_FALSE(early->activeSelf());
  // Update compares the time before adding the frame's length, so this frame checks at 0 and fires
  // nothing. The second checks at 0.3 and fires the 0.2 step, the third at 0.6 and fires the 0.5
  // step.
  player.StepFrame(0.3f);
  EXPECT_EQ(movie->_playAnimNum, 0);
  player.StepFrame(0.3f);
  EXPECT_TRUE(early->activeSelf());
  EXPECT_FALSE(late->activeSelf());
  player.StepFrame(0.3f);
  EXPECT_TRUE(late->activeSelf());
  EXPECT_EQ(movie->_playAnimNum, 2);
}

TEST_F(MutualMovieTest, PlayRestartsFromTimeZero) {
  auto* target = engine::GameObject::Create("shown");
  Step(ProcessType::EActivePlay, 0.2f, target);
  movie->Init();
  player.RunFrames(2, 0.3f);
  EXPECT_TRUE(target->activeSelf());
  movie->Play();
  // A second restart in a row must leave the same state as the first.
  movie->Play();
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(movie->_passTime, 0.0f);
  // The first frame after a restart checks at time 0 again, so the 0.2 step waits for the second
  // one.
  player.StepFrame(0.3f);
  EXPECT_FALSE(target->activeSelf());
  player.StepFrame(0.3f);
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(MutualMovieTest, SoundsAndAnimations) {
  auto* actor = engine::GameObject::Create("actor");
  auto* hidden = engine::GameObject::Create("hidden");
  auto* clip = engine::AnimationClip::Create("wave", 1.0f);
  ProcessInfo& anim = Step(ProcessType::EAnimation, 0, actor);
  anim._animClip = clip;
  Step(ProcessType::ESound, 0)._strParam = "audio/sound/dj_anniu";
  Step(ProcessType::ESound, 0);  // no path: fires, plays nothing
  Step(ProcessType::EActiveStop, 0, hidden);
  Step(ProcessType::EShowUI, 0);
  int loaded = 0;
  movie->_OnLoadFun = [&loaded](engine::GameObject*) { ++loaded; };
  movie->Init();
  // The load callback runs once for each step, including the three without a target.
  EXPECT_EQ(loaded, 5);
  auto* animation = actor->GetComponent<engine::Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_NE(animation->GetClip("wave"), nullptr);
  engine::LogCapture log;
  player.StepFrame(0.1f);
  // All five steps are due at 0 and fire in one frame; the count includes the ones that have no
  // effect of their own.
  EXPECT_EQ(movie->_playAnimNum, 5);
  EXPECT_TRUE(animation->IsPlaying("wave"));
  EXPECT_EQ(audio.played, (std::vector<std::string>{"audio/sound/dj_anniu"}));
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(log.Contains("OnPlay EShowUI"));
  IAudioPlayer::SetInstance(nullptr);
  movie->Play();
  player.StepFrame(0.1f);  // no audio manager yet: the step still fires
  EXPECT_EQ(movie->_playAnimNum, 5);
}

TEST_F(MutualMovieTest, BrokenStepsAreReportedAndSkipped) {
  engine::LogCapture log;
  Step(ProcessType::EAnimation, 0);
  Step(ProcessType::EActivePlay, 0);
  Step(ProcessType::EAnimation, 0, engine::GameObject::Create("no clip"));
  movie->Init();
  // One error each for an animation without a target, a show step without a target and an
  // animation without a clip.
  EXPECT_EQ(log.Count(engine::LogType::Error), 3);
  player.StepFrame(0.1f);
  // Broken steps still count as fired, so they are not tried again every frame.
  EXPECT_EQ(movie->_playAnimNum, 3);
}

}  // namespace
