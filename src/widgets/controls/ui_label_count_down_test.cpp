/*
 * Steps the clock by hand, frame by frame, and checks the label text, the number of changes and
 * the moment of the finish. The fixture owns one label and the counters that Listen connects to a
 * countdown. Set comes before Listen in each test, which loses nothing, as Set itself calls no
 * callback and the steps happen in later frames.
 */
#include "widgets/controls/ui_label_count_down.h"

#include <gtest/gtest.h>

#include "engine/time.h"
#include "uikit/uikit_test_support.h"

namespace {

class CountDownTest : public uikit::UIScene {
 protected:
  CountDownTest() {
    label = Child("timer")->AddComponent<uikit::UILabel>();
    player.StepFrame(0.5f);  // real time no longer at zero
  }
  void Listen(UILabelCountDown* c) {
    c->onCountDown = [this](UILabelCountDown*) { ++changes; };
    c->onFinish = [this](UILabelCountDown*) {
      ++finishes;
      finishedAt = engine::Time::realtimeSinceStartup();
    };
  }
  uikit::UILabel* label = nullptr;
  int changes = 0;
  int finishes = 0;
  float finishedAt = -1;
};

// The zero is written by Set itself. Update steps the seconds only for a length of at least 1, so
// no callback follows.
TEST_F(CountDownTest, ALengthOfZeroShowsZeroAndNeverFinishes) {
  UILabelCountDown* c = UILabelCountDown::Set(label->gameObject(), 0, "{hh}:{mm}:{ss}");
  Listen(c);
  EXPECT_EQ(label->text(), "00:00:00");
  player.RunFrames(60, 0.1f);
  EXPECT_EQ(finishes, 0);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(c->isRunning());
}

// At t + 10.91 the remainder is -0.91, which rounds up to 0; the finish needs -1 and so a full
// second past the target.
TEST_F(CountDownTest, TenSecondsFinishAtElevenAndShowZeroForTheLastSecond) {
  const float t = engine::Time::realtimeSinceStartup();
  UILabelCountDown* c = UILabelCountDown::Set(label->gameObject(), 10, "{mm}:{ss}");
  Listen(c);
  player.StepFrame(0.01f);
  EXPECT_EQ(label->text(), "00:10") << "the full length first";
  EXPECT_TRUE(c->isRunning());
  player.RunFrames(100, 0.1f);  // t + 10.01
  EXPECT_EQ(label->text(), "00:00");
  EXPECT_EQ(finishes, 0);
  player.RunFrames(9, 0.1f);  // t + 10.91
  EXPECT_EQ(finishes, 0);
  player.RunFrames(2, 0.1f);
  EXPECT_EQ(finishes, 1);
  // Frames are 0.1 s long, so the finish may be seen up to one frame late.
  EXPECT_NEAR(finishedAt, t + 11, 0.11f);
  EXPECT_EQ(c->curSecs(), 0);
  EXPECT_EQ(changes, 12) << "10, 9, ..., 0, then once more at the finish";
  player.RunFrames(20, 0.1f);
  EXPECT_EQ(finishes, 1);
}

// The target stays at 5 s while about 3.02 s pass, so 1.98 s are left and round up to 2.
TEST_F(CountDownTest, AStoppedCountdownKeepsItsTarget) {
  UILabelCountDown* c = UILabelCountDown::Set(label->gameObject(), 5, "{ss}");
  player.StepFrame(0.01f);
  UILabelCountDown::Stop(label->gameObject());
  player.RunFrames(30, 0.1f);
  EXPECT_EQ(label->text(), "05");
  UILabelCountDown::Restart(label->gameObject());
  player.StepFrame(0.01f);
  EXPECT_EQ(label->text(), "02") << "the stopped time is not given back";
  EXPECT_TRUE(c->isRunning());
}

// Four seconds cover the length of 2 plus the second spent at zero. The callbacks run even though
// no text is written.
TEST_F(CountDownTest, WithoutAPatternTheLabelIsLeftAlone) {
  label->set_text("keep");
  UILabelCountDown* c = UILabelCountDown::Set(label->gameObject(), 2);
  Listen(c);
  player.RunFrames(40, 0.1f);
  EXPECT_EQ(label->text(), "keep");
  EXPECT_EQ(finishes, 1);
}

// Both clocks run here, since the second Set leaves the seconds alone. After 0.11 s the seconds
// have 2.89 left, still shown as 3, so the one change is the milliseconds'.
TEST_F(CountDownTest, MillisecondsCountAndAnUnchangedValueSkipsTheSecondsPart) {
  UILabelCountDown* c = UILabelCountDown::Set(label->gameObject(), 3, "{ss}");
  player.StepFrame(0.01f);
  UILabelCountDown::Set(label->gameObject(), 1500, "{ss}.{ms}", false);
  Listen(c);
  player.StepFrame(0.1f);
  EXPECT_EQ(changes, 1) << "the milliseconds changed; the seconds still show 3";
  EXPECT_NEAR(c->curMilliSecs(), 1400, 1);
  EXPECT_EQ(c->totalTime(), 3) << "the other mode's fields stay";
  player.StepFrame(0.0001f);
  EXPECT_EQ(changes, 1) << "same millisecond: nothing at all this frame";
  player.RunFrames(20, 0.1f);
  // This finish belongs to the milliseconds: the seconds would need about 4 s for theirs, and only
  // some 2.1 s have passed.
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(c->curMilliSecs(), 0);
}

TEST_F(CountDownTest, MillisecondsStillCountAfterAMonthOfRunning) {
  // Past the 2^31 milliseconds of 24.8 days.
  player.StepFrame(30 * 86400.0f);
  // The clock now stands above 2,592,000,000 ms, more than the 2,147,483,647 an int can hold,
  // while the 1500 left still fits one.
  UILabelCountDown* c = UILabelCountDown::Set(label->gameObject(), 1500, "{ss}.{ms}", false);
  Listen(c);
  player.StepFrame(0.1f);
  EXPECT_NEAR(c->curMilliSecs(), 1400, 2);
  player.RunFrames(20, 0.1f);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(c->curMilliSecs(), 0);
}

}  // namespace
