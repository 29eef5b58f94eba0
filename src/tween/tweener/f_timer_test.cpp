/*
 * Runs timers through a player with fixed frame lengths and checks when, how often and in what
 * order the callbacks run. Several tests also count the delay components on the "FTimer" object,
 * which shows whether ended delays are reused or new ones made.
 */
#include "tween/tweener/f_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/player.h"
#include "engine/time.h"
#include "tween/test_support.h"
#include "tween/tweener/tweener_path.h"

namespace {

class FTimerTest : public ::testing::Test {
 protected:
  engine::Player player;
  // The time scale is global, so a test that slows it must not affect the next.
  ~FTimerTest() override { engine::Time::setTimeScale(1); }
};

TEST_F(FTimerTest, NoDelayCallsInsideTheCall) {
  int called = 0;
  FTimer::addTimer(0, [&] { ++called; });
  EXPECT_EQ(called, 1);
  // The host is made even when the callback runs straight away.
  ASSERT_NE(engine::GameObject::Find("FTimer"), nullptr);
  EXPECT_TRUE(engine::GameObject::Find("FTimer")->dontDestroyOnLoad());
}

TEST_F(FTimerTest, MissingCallbackWithNoDelayFails) {
  EXPECT_THROW(FTimer::addTimer(0, nullptr), std::bad_function_call);
}

TEST_F(FTimerTest, FollowsTheTimeScale) {
  int called = 0;
  engine::Time::setTimeScale(0.5f);
  FTimer::addTimer(1.0f, [&] { ++called; });
  player.RunFrames(7, 0.25f);  // 0.875 s of scaled time
  EXPECT_EQ(called, 0);
  // The eighth frame brings the scaled time to 8 * 0.25 * 0.5 = 1 s, the full delay.
  player.StepFrame(0.25f);
  EXPECT_EQ(called, 1);
  player.RunFrames(8, 0.25f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(tween_test::Running(engine::GameObject::Find("FTimer")), 0u);
}

TEST_F(FTimerTest, MissingCallbackWithADelayDoesNothing) {
  // Unlike the case without delay, an empty callback is skipped by Fire when its time comes.
  FTimer::addTimer(0.1f, nullptr);
  player.RunFrames(2, 0.1f);
  EXPECT_EQ(tween_test::Running(engine::GameObject::Find("FTimer")), 0u);
}

TEST_F(FTimerTest, EndedTimersAreTakenAgainAndStayApart) {
  std::vector<std::string> order;
  // A call adding the next timer takes its own delay again.
  std::function<void()> chain = [&] {
    order.push_back("chain");
    // The "late" entry counts too: the third chain call finds four entries and adds no more.
    if (order.size() < 3) FTimer::addTimer(0.2f, chain);
  };
  FTimer::addTimer(0.2f, chain);
  FTimer::addTimer(0.5f, [&] { order.push_back("late"); });
  engine::GameObject* host = engine::GameObject::Find("FTimer");
  ASSERT_NE(host, nullptr);
  player.RunFrames(4, 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"chain", "chain"}));
  player.RunFrames(2, 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"chain", "chain", "late", "chain"}));
  // Four timers have run by now, never more than two at once, so two delays were enough.
  EXPECT_EQ(host->GetComponents<TweenerDelay>().size(), 2u);
  EXPECT_EQ(tween_test::Running(host), 0u);
  // Ended calls are not called again when their records serve new timers.
  int later = 0;
  FTimer::addTimer(0.1f, [&] { ++later; });
  player.RunFrames(3, 0.1f);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(order.size(), 4u);
  EXPECT_EQ(host->GetComponents<TweenerDelay>().size(), 2u);
}

TEST_F(FTimerTest, CallsOfADestroyedHostNeverRun) {
  int old = 0, later = 0;
  FTimer::addTimer(0.2f, [&] { ++old; });
  // Takes the pending delay with it, so the first callback has nothing left to start it.
  engine::Object::DestroyImmediate(engine::GameObject::Find("FTimer"));
  // A new host; the records of the calls that went are taken for new ones.
  FTimer::addTimer(0.2f, [&] { ++later; });
  FTimer::addTimer(0.3f, [&] { ++later; });
  player.RunFrames(4, 0.1f);
  EXPECT_EQ(old, 0);
  EXPECT_EQ(later, 2);
}

TEST_F(FTimerTest, PreparedRoomServesThatManyCallsWithoutNewDelays) {
  FTimer::Prepare(3);
  engine::GameObject* host = engine::GameObject::Find("FTimer");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetComponents<TweenerDelay>().size(), 3u);
  FTimer::Prepare(2);  // room already there
  EXPECT_EQ(host->GetComponents<TweenerDelay>().size(), 3u);
  std::vector<int> order;
  // Added out of order of time, so the result shows that each delay keeps its own callback.
  FTimer::addTimer(0.3f, [&] { order.push_back(3); });
  FTimer::addTimer(0.1f, [&] { order.push_back(1); });
  FTimer::addTimer(0.2f, [&] { order.push_back(2); });
  EXPECT_EQ(host->GetComponents<TweenerDelay>().size(), 3u);
  player.RunFrames(4, 0.1f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(tween_test::Running(host), 0u);
}

TEST_F(FTimerTest, FinishRunsEveryPendingCall) {
  EXPECT_EQ(FTimer::Finish(), 0);  // no object yet in this player
  std::vector<int> order;
  FTimer::addTimer(5, [&] { order.push_back(1); });
  FTimer::addTimer(2, [&] { order.push_back(2); });
  player.StepFrame(0.1f);
  EXPECT_EQ(FTimer::Finish(), 2);
  // Finish goes by the order of adding, not by the time left: the 5 s call runs before the 2 s
  // one.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(FTimer::Finish(), 0);
  // 6 s pass, longer than both delays, to show that finished calls do not run again.
  player.RunFrames(60, 0.1f);
  EXPECT_EQ(order.size(), 2u);
}

}  // namespace
