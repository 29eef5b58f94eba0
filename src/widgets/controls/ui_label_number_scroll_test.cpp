/*
 * Rolls numbers on real labels with hand-stepped frames and checks the values reported, the finish
 * and the text. The fixture's Listen records the current number at each count-up and counts the
 * finishes. Most rolls last 1 s with frames of 0.1 s, so each frame is about a tenth of the way.
 */
#include "widgets/controls/ui_label_number_scroll.h"

#include <gtest/gtest.h>

#include <string>

#include "uikit/uikit_test_support.h"

namespace {

class NumberScrollTest : public uikit::UIScene {
 protected:
  NumberScrollTest() { label = Child("count")->AddComponent<uikit::UILabel>(); }
  void Listen(UILabelNumberScroll* s) {
    s->onCountUp = [this](UILabelNumberScroll* r) { shown.push_back(r->curNumber()); };
    s->onFinish = [this](UILabelNumberScroll*) { ++finishes; };
  }
  uikit::UILabel* label = nullptr;
  std::vector<int> shown;
  int finishes = 0;
};

TEST_F(NumberScrollTest, RollsLinearlyAndNeverPassesItsEnd) {
  UILabelNumberScroll* s = UILabelNumberScroll::Set(label->gameObject(), 0, 100, 1, 0);
  Listen(s);
  player.RunFrames(40, 0.1f);
  ASSERT_GE(shown.size(), 10u);
  // Neighbours may be equal, since fractions are cut off, but a roll never steps back.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  for (int v : shown) EXPECT_LE(v, 100);
  // The fifth number reported belongs to 0.5 s of the 1 s roll.
  EXPECT_NEAR(shown[4], 50, 1) << "halfway after half the time";
  EXPECT_EQ(shown.back(), 100);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(label->text(), "x100");
  EXPECT_FALSE(s->isRunning());
}

TEST_F(NumberScrollTest, RollsNearTheIntLimitsFinishAtTheirEnd) {
  // The lowest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an int.
  // The second row spans the whole range, which overflows if the distance is taken in 32 bits.
  struct Row {
    int start, end;
  } rows[] = {{0, 2147483647}, {-2147483647 - 1, 2147483647}, {2147483000, 2147483647}, {-2147483647 - 1, 100}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.start) + " to " + std::to_string(row.end));
    // The records are shared by all rows. Rolls of earlier rows still get updates, but they have
    // reached their end and report nothing more.
    shown.clear();
    finishes = 0;
    // A roll of its own: one set again keeps the number it showed.
    auto* own = Child("roll")->AddComponent<uikit::UILabel>();
    UILabelNumberScroll* s = UILabelNumberScroll::Set(own->gameObject(), row.start, row.end, 1, 0);
    Listen(s);
    player.RunFrames(15, 0.1f);
    ASSERT_FALSE(shown.empty());
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_EQ(shown.back(), row.end);
    EXPECT_EQ(finishes, 1);
  }
}

// After 0.4 s the clock has not passed zero, so nothing is counted and the label keeps the x20
// written by Start. At 0.7 s the roll is under way.
TEST_F(NumberScrollTest, TheDelayKeepsTheStartNumber) {
  UILabelNumberScroll* s = UILabelNumberScroll::Set(label->gameObject(), 20, 30, 1, 0.5f);
  Listen(s);
  player.RunFrames(4, 0.1f);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(label->text(), "x20");
  player.RunFrames(3, 0.1f);
  EXPECT_FALSE(shown.empty());
}

TEST_F(NumberScrollTest, AnEndBelowTheStartOrTheShownNumber) {
  UILabelNumberScroll* s = UILabelNumberScroll::Set(label->gameObject(), 100, 50, 1, 0);
  Listen(s);
  player.StepFrame(0.1f);
  // A tenth of the way from 100 to 50 is 95, which is above the end and is capped to 50 at once.
  EXPECT_EQ(shown, std::vector<int>{50}) << "jumps to the end at the first update";
  EXPECT_EQ(finishes, 1);
  // The component is the same one and still holds 50, so Update returns before it moves the clock,
  // and neither callback runs again.
  UILabelNumberScroll::Set(label->gameObject(), 0, 40, 1, 0);
  player.RunFrames(20, 0.1f);
  EXPECT_EQ(shown.size(), 1u) << "the shown 50 is already above 40";
  EXPECT_EQ(s->curNumber(), 50);
}

TEST_F(NumberScrollTest, StopPausesTheRoll) {
  UILabelNumberScroll* s = UILabelNumberScroll::Set(label->gameObject(), 0, 10, 1, 0);
  player.StepFrame(0.1f);
  UILabelNumberScroll::Stop(label->gameObject());
  // Update returns before adding time while stopped, so the clock is frozen too: after the restart
  // the roll goes on from this number and needs only the rest of its second.
  const int at = s->curNumber();
  player.RunFrames(20, 0.1f);
  EXPECT_EQ(s->curNumber(), at);
  UILabelNumberScroll::Restart(label->gameObject());
  player.RunFrames(20, 0.1f);
  EXPECT_EQ(s->curNumber(), 10);
}

}  // namespace
