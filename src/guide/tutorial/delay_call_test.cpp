#include "guide/tutorial/delay_call.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/time.h"

namespace {

class DelayCallTest : public ::testing::Test {
 protected:
  ~DelayCallTest() override { engine::Time::setTimeScale(1); }
  DelayCall* Start(float delay) {
    DelayCall* call = DelayCall::Begin(go, delay);
    call->callback = [this] { ++calls; };
    return call;
  }
  // Real seconds until the first call, in frames of 0.1 s; -1 when none within 10 s.
  float Wait() {
    for (int i = 1; i <= 100; ++i) {
      player.StepFrame(0.1f);
      if (calls > 0) return i * 0.1f;
    }
    return -1;
  }

  engine::Player player;
  engine::GameObject* go = engine::GameObject::Create("holder");
  int calls = 0;
};

TEST_F(DelayCallTest, ZeroDelayRunsInTheFirstUpdate) {
  Start(0);
  player.StepFrame(0.1f);
  EXPECT_EQ(calls, 1);
  player.RunFrames(5, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayCallTest, ASecondBeginRestartsAndOnlyTheLastCallbackRuns) {
  int first = 0;
  DelayCall::Begin(go, 1.0f)->callback = [&first] { ++first; };
  player.RunFrames(5, 0.1f);
  Start(1.0f);
  EXPECT_NEAR(Wait(), 1.1f, 0.051f);  // counted from the first update after the second Begin
  EXPECT_EQ(first, 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayCallTest, DeactivatingHalfWayCountsTheWholeDelayAgain) {
  Start(1.0f);
  player.RunFrames(6, 0.1f);
  go->SetActive(false);
  player.RunFrames(20, 0.1f);
  EXPECT_EQ(calls, 0);
  go->SetActive(true);
  // A whole delay from the first update after reactivation.
  EXPECT_NEAR(Wait(), 1.1f, 0.051f);
}

TEST_F(DelayCallTest, AHalfTimeScaleDoublesTheRealWait) {
  engine::Time::setTimeScale(0.5f);
  Start(1.0f);
  EXPECT_NEAR(Wait(), 2.1f, 0.051f);
}

}  // namespace
