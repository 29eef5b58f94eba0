/*
 * Drives an ExperienceBar frame by frame in a widget scene and checks its size, timing and
 * callbacks. The fixture's callbacks count wraps and finishes and note the time of the finish, and
 * RunToEnd steps frames until a finish has been counted. The counters live as long as the fixture,
 * so a test that runs several scrolls has to clear them before each one. Scale mode with a range
 * of 0 to 1 is the default, which lets most checks read the ratio straight from the x scale.
 */
#include "ui/motion/experience_bar.h"

#include <gtest/gtest.h>

#include "uikit/tweens.h"
#include "widgets/widget_scene_test_support.h"

namespace {

class ExperienceBarTest : public widgettest::WidgetScene {
 protected:
  ExperienceBarTest() {
    barObject = Child("exp");
    barObject->SetActive(false);
    exp = barObject->AddComponent<ExperienceBar>();
    exp->bar = Sprite("fill", 1, barObject);
    exp->onUpdate = [this](ExperienceBar*) { ++wraps; };
    exp->onAnimFinish = [this](ExperienceBar*) {
      ++finishes;
      finishedAt = engine::Time::time();
    };
    // The object becomes active after the bar and both callbacks are in place.
    barObject->SetActive(true);
  }
  void SetScaleX(float x) {
    // Changes the scale behind the component's back, which shows that a scroll takes its start
    // from the widget.
    engine::Vector3 s = exp->bar->transform()->localScale();
    s.x = x;
    exp->bar->transform()->set_localScale(s);
  }
  float ScaleX() const { return exp->bar->transform()->localScale().x; }
  // Runs frames of `dt` until the animation ends; the seconds it took from now.
  float RunToEnd(float dt = 0.02f) {
    const float start = engine::Time::time();
    // finishes must be 0 on entry, or the wait is over at once and finishedAt still holds an
    // earlier scroll's time.
    player.RunUntil([this] { return finishes > 0; }, dt, 1000);
    return finishedAt - start;
  }

  engine::GameObject* barObject = nullptr;
  ExperienceBar* exp = nullptr;
  int wraps = 0;
  int finishes = 0;
  float finishedAt = 0;
};

TEST_F(ExperienceBarTest, TwoLevelsAndThirtyPercentWrapTwiceIn184Seconds) {
  SetScaleX(0);
  player.StepFrame(0.02f);
  EXPECT_FALSE(exp->running()) << "a new bar is idle";
  EXPECT_EQ(ScaleX(), 0);
  exp->scrollTo(30, 100, 2, 0);
  EXPECT_TRUE(exp->running());
  const float took = RunToEnd();
  EXPECT_EQ(wraps, 2);
  EXPECT_EQ(finishes, 1);
  // 2.3 levels at 0.8 seconds each make 1.84 seconds; the tolerance is one frame of 0.02 and a
  // little over.
  EXPECT_NEAR(took, 1.84f, 0.021f);
  EXPECT_FLOAT_EQ(ScaleX(), 0.3f);
  EXPECT_FLOAT_EQ(exp->currentRatio(), 0.3f);
  EXPECT_FALSE(exp->running());
}

TEST_F(ExperienceBarTest, BothScrollFormsShareOneAnimation) {
  struct Row {
    const char* name;
    std::function<void(ExperienceBar*)> start;
    float seconds;
    int wraps;
  };
  // The automatic lengths are 1.5 x 0.8 = 1.2 and 0.5 x 0.8 = 0.4 seconds, and the delay adds 0.3
  // to the latter to give 0.7. A given length changes the speed but not the count: 3 levels in 0.5
  // seconds still wrap 3 times.
  const Row rows[] = {
      {"automatic length", [](ExperienceBar* e) { e->scrollTo(int64_t{50}, int64_t{100}, 1); }, 1.2f, 1},
      {"given length", [](ExperienceBar* e) { e->scrollTo2(int64_t{50}, int64_t{100}, 3, 0.5f); }, 0.5f, 3},
      {"no length given", [](ExperienceBar* e) { e->scrollTo2(50.0f, 100.0f, 0, 0.0f); }, 0.4f, 0},
      {"with a delay", [](ExperienceBar* e) { e->scrollTo(50, 100, 0, 0.3f); }, 0.7f, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row starts from an empty bar, since the previous one left it at half.
    exp->setValue(0, 100);
    wraps = finishes = 0;
    r.start(exp);
    EXPECT_NEAR(RunToEnd(), r.seconds, 0.041f);
    EXPECT_EQ(wraps, r.wraps);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
  }
}

// A long frame (a slow machine, a picture taken) may carry the bar past a level's end and
// on beyond where it stood: each level passed is counted all the same.
TEST_F(ExperienceBarTest, EachLevelPassedIsCountedHoweverLongTheFrames) {
  struct Row {
    const char* name;
    float from;  // of 100
    int val, circles;
    float frame;
  };
  // From 45 to 72 with one circle the offset runs from 0.45 to 1.72. A frame landing at 1.5 would
  // show 0.5, higher than the 0.45 it left, so a drop in the bar could not reveal the wrap. In the
  // last row, halfway is 1.8 with one level passed and the end is 3.5 with three, so one step has
  // to report two.
  const Row rows[] = {
      {"short frames", 45, 72, 1, 0.02f},
      {"one frame past the level's end and beyond where it stood", 45, 72, 1, 0.9f},
      {"the whole scroll in one frame", 45, 72, 1, 5.0f},
      {"three levels in two frames", 10, 50, 3, 1.5f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    exp->setValue(r.from, 100.0f);
    wraps = finishes = 0;
    exp->scrollTo(r.val, 100, r.circles);
    RunToEnd(r.frame);
    EXPECT_EQ(wraps, r.circles);
    EXPECT_EQ(finishes, 1);
    EXPECT_FLOAT_EQ(ScaleX(), static_cast<float>(r.val) / 100);
  }
}

TEST_F(ExperienceBarTest, SetValueShowsAtOnceAndANoTotalIsAFullBar) {
  exp->scrollTo(30, 100, 2);
  player.StepFrame(0.02f);
  // Any value over a total of 0 draws a full bar.
  exp->setValue(5, 0);
  EXPECT_FALSE(exp->running()) << "stops the animation";
  EXPECT_FLOAT_EQ(ScaleX(), 1);
  // These values need the 64-bit overload, and as powers of two they convert to float exactly, so
  // the ratio is exactly one half.
  exp->setValue(int64_t{1} << 40, int64_t{1} << 41);
  EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
  player.RunFrames(10, 0.02f);
  EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
  // A scroll cut short by setValue never reports a finish.
  EXPECT_EQ(finishes, 0);
}

TEST_F(ExperienceBarTest, InDimensionsTheFullBarShowsAboveThirtyPercent) {
  exp->mode = ExperienceBar::Mode::Dimensions;
  exp->valueMin = 0;
  exp->valueMax = 300;
  exp->fullBar = Sprite("full", 2, barObject);
  struct Row {
    int val;
    int width;
    bool shown;
  };
  // 30 of 100 sits on the threshold and stays hidden, while 31 is the first whole percentage to
  // show. The last row checks that fullBar hides again when the value falls.
  const Row rows[] = {{30, 90, false}, {31, 93, true}, {100, 300, true}, {10, 30, false}};
  for (const Row& r : rows) {
    exp->setValue(r.val, 100);
    EXPECT_EQ(exp->bar->width(), r.width) << r.val;
    EXPECT_EQ(exp->fullBar->width(), r.width);
    EXPECT_EQ(exp->fullBar->transform()->localScale(), r.shown ? engine::Vector3::one() : engine::Vector3::zero());
  }
}

TEST_F(ExperienceBarTest, TheProspectiveOverlayPulsesFromTheBarsEnd) {
  auto* preview = Sprite("preview", 3, barObject);
  preview->gameObject()->SetActive(false);
  exp->prospectiveBar = preview;
  exp->setProspective(10, 100, false);
  EXPECT_FALSE(preview->gameObject()->activeSelf()) << "nothing in Scale mode";

  exp->mode = ExperienceBar::Mode::Dimensions;
  exp->valueMax = 200;
  // With a left pivot the bar's local position is its left edge, so the filled end lies at that
  // position plus the width.
  exp->bar->set_pivot(uikit::Pivot::Left);
  // Must follow the switch to Dimensions, because the bar value that a full preview subtracts is
  // recorded in that mode alone.
  exp->setValue(60, 100);  // 120 of 200
  exp->setProspective(10, 100, true);
  EXPECT_TRUE(preview->gameObject()->activeSelf());
  EXPECT_EQ(preview->width(), 80) << "the empty part of the bar";
  const engine::Vector3 barPos = exp->bar->transform()->localPosition();
  EXPECT_EQ(preview->transform()->localPosition(), engine::Vector3(barPos.x + 120, barPos.y, 0));
  auto* pulse = preview->GetComponent<uikit::TweenAlpha>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->style, uikit::UITweener::Style::PingPong);
  EXPECT_EQ(pulse->from, 0);

  exp->setProspective(10, 100, false, 0.5f);
  // Without full, the length is the gain itself: 10 of 100 over a range of 200.
  EXPECT_EQ(preview->width(), 20);
  exp->closeProspective();
  EXPECT_FALSE(preview->gameObject()->activeSelf());
  EXPECT_EQ(preview->alpha(), 0);
}

}  // namespace
