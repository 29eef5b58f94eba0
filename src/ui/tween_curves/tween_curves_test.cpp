/*
 * Steps popups through their transitions in tenths of the configured time and compares scale and
 * position with the easing formulas worked out by hand. The same scaling popup runs with and
 * without the providers, to show that the overshoot comes from the installed curve. Button codes
 * are checked directly against the manager's curves, with no popup open.
 */
#include "ui/tween_curves/tween_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/ui_test_support.h"
#include "ui/ui_timing.h"
#include "uikit/tweens.h"
#include "widgets/controls/button_common.h"

namespace {

using uitest::PopupOptions;
using uitest::RegisterPanel;

// The closed form of the back-out ease, kept apart from the manager so that the test does not
// compare its curves with themselves. At t = 0.6, u is -0.4 and the result is 0.16 * 0.621 + 1,
// about 1.099.
float BackOut(float t) {
  const float s = 1.70158f;
  const float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

class TweenCurvesTest : public uitest::UIFramework {
 protected:
  // The providers outlive a test, so they are removed here even when an assertion ended the test
  // early; the test without a provider depends on it.
  ~TweenCurvesTest() override { TweenCurves::Uninstall(); }

  // Opens a scaling popup and records its scale and its tween's factor each frame until the tween ends.
  struct Sample {
    float scale;
    float factor;
  };
  std::vector<Sample> ScaleInRun(float dt) {
    RegisterPanel("panels/Grow", PopupOptions{.enter = eEnterType::ScaleIn});
    pm().ShowPopup("panels/Grow", nullptr);
    engine::GameObject* popup = pm().curPopup();
    auto* tween = popup->GetComponent<uikit::TweenScale>();
    std::vector<Sample> run;
    // The cap of 100 frames ends the run if the tween never finishes.
    for (int i = 0; i < 100 && tween->enabled(); ++i) {
      Frame(dt);
      run.push_back({popup->transform()->localScale().x, tween->tweenFactor()});
    }
    return run;
  }
};

TEST_F(TweenCurvesTest, AScalingPopupOvershootsUnderBackOutAtTheExpectedFrame) {
  TweenCurves::Install();
  const float d = UITiming::Current().enter_scene;
  const float dt = d / 10;  // the tween moves a tenth a frame
  std::vector<Sample> run = ScaleInRun(dt);
  ASSERT_GE(run.size(), 10u);
  // BackOut peaks at t = 0.58 (1.1 of the way): the frame at factor 0.6 is the largest scale.
  auto peak = std::max_element(run.begin(), run.end(), [](const Sample& a, const Sample& b) { return a.scale < b.scale; });
  EXPECT_NEAR(peak->factor, 0.6f, 1e-3);
  // Samples are taken after each frame, so index 0 holds factor 0.1 and index 5 holds 0.6.
  EXPECT_EQ(peak - run.begin(), 5) << "the sixth frame after the popup opened";
  // The popup grows from half size, so the curve covers only the other half: 0.5 + 0.5 * 1.099 is
  // about 1.05, just above the 1.04 asked for below.
  EXPECT_NEAR(peak->scale, 0.5f + 0.5f * BackOut(0.6f), 5e-3);
  EXPECT_GT(peak->scale, 1.04f);
  for (const Sample& s : run)
    EXPECT_NEAR(s.scale, 0.5f + 0.5f * BackOut(s.factor), 5e-3) << "at factor " << s.factor;
  EXPECT_FLOAT_EQ(run.back().scale, 1.0f) << "it settles on its full size";
}

TEST_F(TweenCurvesTest, WithoutTheProviderTheKitsEaseNeverOvershoots) {
  const float dt = UITiming::Current().enter_scene / 10;
  std::vector<Sample> run = ScaleInRun(dt);
  ASSERT_GE(run.size(), 10u);
  // No frame may pass full size or shrink from the one before, which rules out any overshoot.
  for (size_t i = 1; i < run.size(); ++i) {
    EXPECT_LE(run[i].scale, 1.0f + 1e-6f);
    EXPECT_GE(run[i].scale, run[i - 1].scale);
  }
  EXPECT_FLOAT_EQ(run.back().scale, 1.0f);
}

TEST_F(TweenCurvesTest, SlidesAndExitsFollowTheirCurves) {
  TweenCurves::Install();
  const float d = UITiming::Current().enter_scene;
  RegisterPanel("panels/Slide", PopupOptions{.enter = eEnterType::FromTop, .exit = eExitType::ScaleOut});
  pm().ShowPopup("panels/Slide", nullptr);
  engine::GameObject* popup = pm().curPopup();
  auto* move = popup->GetComponent<uikit::TweenPosition>();
  float factor = 0;
  // Stops in mid-slide, where the curve is easy to tell from a straight line. With steps of a
  // tenth the factor ends near 0.5, where cubic-out has covered 0.875 of the way and about 142 of
  // the 1136 units remain.
  while (move->enabled() && factor < 0.45f) {
    Frame(d / 10);
    factor = move->tweenFactor();
  }
  const float cubicOut = 1 - std::pow(1 - factor, 3.0f);
  EXPECT_NEAR(popup->transform()->localPosition().y, 1136 * (1 - cubicOut), 1136 * 5e-3);
  // Twelve more tenths are more than the slide has left, so it has ended before the popup is
  // closed.
  Frames(12, d / 10);
  EXPECT_FLOAT_EQ(popup->transform()->localPosition().y, 0);
  // BackIn first swells a little before shrinking away.
  engine::Ref<engine::GameObject> ref(popup);
  pm().ClosePopup("panels/Slide");
  auto* shrink = popup->GetComponent<uikit::TweenScale>();
  ASSERT_NE(shrink, nullptr);
  float largest = 0;
  // Four tenths stay inside the part where back-in is below zero (about -0.099 at 0.4), which
  // pushes the scale past its starting size of 1.
  for (int i = 0; i < 4; ++i) {
    Frame(UITiming::Current().exit_scene / 10);
    largest = std::max(largest, popup->transform()->localScale().x);
  }
  EXPECT_GT(largest, 1.0f);
  Frames(12, UITiming::Current().exit_scene / 10);
  EXPECT_FALSE(ref) << "destroyed once the tween ends";
}

TEST_F(TweenCurvesTest, ButtonCodesGetTheManagersCurves) {
  TweenCurves::Install();
  struct Row {
    const char* name;
    int code;
    AnimationCurveManager::Method method;
  };
  const Row rows[] = {
      {"back out", static_cast<int>(AnimationCurveManager::Method::BackEaseOut), AnimationCurveManager::Method::BackEaseOut},
      {"quad in", static_cast<int>(AnimationCurveManager::Method::QuadEaseIn), AnimationCurveManager::Method::QuadEaseIn},
      {"zero", 0, AnimationCurveManager::Method::Linear},
      {"out of range", 99, AnimationCurveManager::Method::Linear},
  };
  for (const Row& row : rows) {
    const engine::AnimationCurve& want = AnimationCurveManager::Instance().GetAnimationCurve(row.method);
    engine::AnimationCurve got = ButtonCurve(row.code);
    for (float t : {0.1f, 0.5f, 0.8f}) EXPECT_FLOAT_EQ(got.Evaluate(t), want.Evaluate(t)) << row.name << " at " << t;
  }
  TweenCurves::Uninstall();
  EXPECT_FALSE(HasTransitionCurveProvider());
  // Back-out would give about 1.088 at the halfway point, so 0.5 shows that the button provider is
  // gone too.
  EXPECT_FLOAT_EQ(ButtonCurve(static_cast<int>(AnimationCurveManager::Method::BackEaseOut)).Evaluate(0.5f), 0.5f)
      << "linear again";
}

}  // namespace
