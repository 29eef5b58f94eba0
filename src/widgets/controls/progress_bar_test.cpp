/*
 * Drives a ProgressBar frame by frame and checks the fill or x scale it writes to a recording
 * sprite, and the callbacks to its owner. A new value reaches the sprite only in Update, so the
 * tests run frames before they read it. A run draws its start first, then the points between, and
 * a completing step draws the target. The setters for the current value and the maximum start a
 * run of 0.01 seconds that already stands on its target, and with frames of 0.1 it completes in
 * the second frame.
 */
#include "widgets/controls/progress_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"

namespace {

// A 3D sprite that records what the bar asks of it.
class RecordingSprite : public BarSprite3D {
 public:
  float fillAmount() const override { return fill; }
  void set_fillAmount(float v) override {
    fill = v;
    // Every write is kept, even of the value already shown, so a test can tell draws from
    // callbacks.
    fills.push_back(v);
  }
  void set_isValid(bool v) override { valid = v; }
  engine::MeshFilter* SpriteMesh() override {
    // Made once and then reused, so a test can compare this pointer with the one in BarMesh.
    if (!mesh) mesh = gameObject()->AddComponent<engine::MeshFilter>();
    return mesh;
  }
  engine::Texture2D* SpriteTexture() const override { return nullptr; }
  engine::MeshFilter* mesh = nullptr;
  float fill = 1;
  bool valid = false;
  std::vector<float> fills;
};

class ProgressBarTest : public ::testing::Test {
 protected:
  ProgressBarTest() {
    auto* go = engine::GameObject::Create("bar");
    bar = go->AddComponent<ProgressBar>();
    front = engine::GameObject::Create("front", go->transform())->AddComponent<RecordingSprite>();
    bar->bar = front;
    bar->mCallBack = [this](ProgressBar*) { ++callbacks; };
  }
  engine::Player player;
  ProgressBar* bar = nullptr;
  RecordingSprite* front = nullptr;
  int callbacks = 0;
};

TEST_F(ProgressBarTest, AScaleBarShowsAValueWithinAFrame) {
  bar->mode = ProgressBar::Mode::Scale;
  bar->set_BloodMax(200);
  bar->set_BloodCurrent(50);
  player.StepFrame(1 / 30.0f);
  // 50 of 200 is a quarter of the default ScaleMax of 106, so 26.5. The run starts on its target,
  // so one frame is enough.
  EXPECT_FLOAT_EQ(front->transform()->localScale().x, 26.5f);
}

TEST_F(ProgressBarTest, AFillRunsLinearlyWithACallbackAtEveryStepThatMovesIt) {
  bar->set_BloodMax(100);
  bar->set_BloodCurrent(100);
  player.RunFrames(3, 0.1f);
  front->fills.clear();
  callbacks = 0;
  bar->setValue(0.0f, 1.0f);
  player.RunFrames(12, 0.1f);
  // Steps at 0, 0.1 and so on up to 0.9 seconds draw ten fills and the completing one makes
  // eleven. The summed frame times may fall just short of 1 second, which would add one more.
  ASSERT_GE(front->fills.size(), 11u);
  for (size_t i = 0; i + 1 < front->fills.size(); ++i) {
    EXPECT_NEAR(front->fills[i], 1 - 0.1f * static_cast<float>(i), 1e-4f) << i;
  }
  EXPECT_EQ(front->fills.back(), 0) << "the completing step draws the target";
  // The first step draws the start, which the bar already showed: no rebuild for it.
  EXPECT_EQ(callbacks, static_cast<int>(front->fills.size()) - 1);
  EXPECT_FALSE(bar->changing());
}

TEST_F(ProgressBarTest, ASecondChangeStartsFromTheFirstOnesTarget) {
  bar->set_BloodMax(100);
  bar->set_BloodCurrent(100);
  player.RunFrames(2, 0.1f);
  bar->setValue(50.0f, 1.0f);
  player.RunFrames(3, 0.1f);
  front->fills.clear();
  bar->setValue(20.0f, 1.0f);
  player.StepFrame(0.1f);
  ASSERT_EQ(front->fills.size(), 1u);
  // The first change had only brought the bar down to 0.9, but the second starts from that
  // change's target, 50 of 100, so the bar jumps to 0.5.
  EXPECT_FLOAT_EQ(front->fills[0], 0.5f);
}

TEST_F(ProgressBarTest, NegativeValuesAndAMissingMaximumAreLogged) {
  engine::LogCapture log;
  bar->set_BloodCurrent(-5);
  EXPECT_TRUE(log.Contains("the CurrentBlood less than 0,Please Check it "));
  player.StepFrame(0.1f);
  // BloodMax() already reads 100 by default, but only set_BloodMax works out the length per point.
  // Until then that length is 0, and a running step logs and leaves the sprite alone.
  EXPECT_TRUE(log.Contains("make sure your BloodMax")) << "no maximum yet";
  bar->set_BloodMax(100);
  player.RunFrames(2, 0.1f);
  EXPECT_EQ(front->fill, 0);
  bar->set_ScaleMin(-1);
  EXPECT_TRUE(log.Contains("the ScaleMin less than 0,Please Check it "));
  EXPECT_EQ(bar->ScaleMin(), 0);
  bar->set_ScaleMin(10);
  bar->set_ScaleMax(5);
  EXPECT_EQ(bar->ScaleMax(), 10) << "never below the minimum";
}

TEST_F(ProgressBarTest, AChangeOfNoLengthShowsAtTheNextUpdate) {
  bar->set_BloodMax(100);
  bar->set_BloodCurrent(100);
  player.RunFrames(2, 0.1f);
  callbacks = 0;
  // Two whole numbers pick the int overload. A time of 0 is stored as a length of -1, because
  // Update takes a length of 0 as nothing to do.
  bar->setValue(40, 0);
  player.StepFrame(0.1f);
  EXPECT_FLOAT_EQ(front->fill, 0.4f);
  EXPECT_EQ(callbacks, 1);
}

// The owner is called back only when the sprite changes, in either mode: a bar set again to
// what it shows is left alone, and the next real change still shows, step by step and at
// its end, with a callback for each step that moved it.
TEST_F(ProgressBarTest, TheOwnerHearsOnlyOfStepsThatChangeTheSprite) {
  for (const ProgressBar::Mode mode : {ProgressBar::Mode::Dimensions, ProgressBar::Mode::Scale}) {
    SCOPED_TRACE(static_cast<int>(mode));
    bar->mode = mode;
    bar->set_ScaleMin(0);
    // With a scale from 0 to 100 and a maximum of 100 the x scale equals the value, so both modes
    // can be checked with the same numbers, a factor of 100 apart.
    bar->set_ScaleMax(100);
    bar->set_BloodMax(100);
    bar->set_BloodCurrent(60);
    player.RunFrames(3, 0.1f);
    auto shown = [&] { return mode == ProgressBar::Mode::Scale ? front->transform()->localScale().x : front->fill; };
    const float atSixty = shown();
    EXPECT_FLOAT_EQ(atSixty, mode == ProgressBar::Mode::Scale ? 60.0f : 0.6f);
    callbacks = 0;
    // No frame passes between these three calls, so each replaces the run before it, and the last
    // one draws 0.6 or 60 again.
    bar->set_BloodCurrent(60);
    bar->setValue(60.0f, 0.5f);
    bar->setValue(60, 0);
    player.RunFrames(8, 0.1f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(shown(), atSixty);
    EXPECT_FALSE(bar->changing());
    bar->setValue(20.0f, 0.3f);
    std::vector<float> steps;
    int heard = 0;
    bar->mCallBack = [&](ProgressBar*) {
      ++heard;
      steps.push_back(shown());
    };
    player.RunFrames(6, 0.1f);
    EXPECT_FLOAT_EQ(shown(), mode == ProgressBar::Mode::Scale ? 20.0f : 0.2f);
    ASSERT_FALSE(steps.empty());
    EXPECT_FLOAT_EQ(steps.back(), shown());
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]) << i;
    // From 60 to 20 in 0.3 seconds, the step at 0 draws 60 again and is not heard; then come about
    // 46.7, 33.3 and 20.
    EXPECT_GE(heard, 3) << "the steps between and the end";
    // The callback above refers to `steps` and `heard`, which end with this pass, so it is
    // replaced before the next one runs frames.
    bar->mCallBack = [this](ProgressBar*) { ++callbacks; };
  }
}

TEST_F(ProgressBarTest, PartsForTheCardViewBackgroundFirst) {
  // Without a background the foreground is the only part.
  EXPECT_EQ(bar->BarMesh().size(), 1u);
  auto* back = engine::GameObject::Create("back")->AddComponent<RecordingSprite>();
  bar->bg = back;
  const auto parts = bar->BarMesh();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].meshFilter.get(), back->SpriteMesh());
  EXPECT_EQ(parts[1].meshFilter.get(), front->SpriteMesh());
  bar->set_isValid(true);
  EXPECT_TRUE(front->valid);
  EXPECT_TRUE(back->valid);
}

}  // namespace
