#include "core/wq_time.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/time_util.h"
#include "engine/debug.h"
#include "engine/player.h"
#include "engine/time.h"

namespace {

constexpr float kTimeStep = 1.0f / 30.0f;

// Named timers run on the server clock, which follows the device clock: the
// tests fix the device clock and move it on between frames.
class WQTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::SetFixedUtcMs(1000000);
    TimeUtil::Reset();
    WQTime::Clear();
  }
  void TearDown() override {
    WQTime::Clear();
    TimeUtil::Reset();
    engine::WallClock::UseRealClock();
  }
  // One frame, after the device clock has moved on by `ms`.
  void Frame(int64_t ms = 0) {
    engine::WallClock::AdvanceMs(ms);
    player.StepFrame(kTimeStep);
  }
  CallFunc Note(const std::string& what) {
    return [this, what] { fired.push_back(what); };
  }

  engine::Player player;
  std::vector<std::string> fired;
};

TEST_F(WQTimeTest, FiresOnceWhenDue) {
  WQTime::Register("a", 100, Note("a"), nullptr);
  ASSERT_NE(WQTime::driver(), nullptr);
  EXPECT_EQ(WQTime::driver()->name(), "WQTime");
  Frame(50);
  EXPECT_TRUE(fired.empty());
  Frame(50);
  EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(WQTime::IsRegistered("a"));
  Frame(1000);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(WQTimeTest, PastDueFiresAtTheNextExamination) {
  WQTime::RegisterEndTime("late", TimeUtil::getUTCTimeNow() - 5000, Note("late"), nullptr);
  EXPECT_TRUE(fired.empty());
  Frame();
  EXPECT_EQ(fired, (std::vector<std::string>{"late"}));
}

TEST_F(WQTimeTest, SameKeyKeepsOnlyTheLastMeter) {
  WQTime::Register("LoginTimeOut", 10, Note("first"), nullptr);
  WQTime::Register("LoginTimeOut", 20, Note("second"), nullptr);
  EXPECT_EQ(WQTime::Count(), 1);
  Frame(100);
  EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
}

TEST_F(WQTimeTest, Unregister) {
  WQTime::Unregister("nothing");
  WQTime::Register("x", 10, Note("x"), nullptr);
  WQTime::Unregister("x");
  Frame(100);
  EXPECT_TRUE(fired.empty());
}

TEST_F(WQTimeTest, OwnerGoneDropsTheMeterWithoutACall) {
  auto* screen = engine::GameObject::Create("screen");
  WQTime::Register("RefreshEnergy", 1000, Note("energy"), screen);
  Frame();
  engine::Object::Destroy(screen);
  Frame();  // destroyed at the end of this frame
  Frame();
  EXPECT_FALSE(WQTime::IsRegistered("RefreshEnergy"));
  Frame(5000);
  EXPECT_TRUE(fired.empty());
}

TEST_F(WQTimeTest, StopAndContinue) {
  WQTime::Register("a", 100, Note("a"), nullptr);
  WQTime::Stop();
  Frame(500);
  Frame();
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(WQTime::IsRegistered("a"));
  WQTime::Continue();
  Frame();
  EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
  WQTime::Stop();
  WQTime::Clear();  // also resumes
  EXPECT_TRUE(WQTime::running());
  EXPECT_EQ(WQTime::Count(), 0);
}

TEST_F(WQTimeTest, ReRegistrationInsideItsOwnCallbackSurvives) {
  int runs = 0;
  std::function<void()> periodic = [&] {
    ++runs;
    WQTime::Register("PalaceRefreshTenPM", 100, periodic, nullptr);
  };
  WQTime::Register("PalaceRefreshTenPM", 100, periodic, nullptr);
  for (int i = 0; i < 3; ++i) Frame(100);
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(WQTime::IsRegistered("PalaceRefreshTenPM"));
}

TEST_F(WQTimeTest, CallbacksChangingOtherMeters) {
  WQTime::Register("first", 0, [&] {
    fired.push_back("first");
    WQTime::Unregister("second");
    WQTime::Register("third", 0, Note("third"), nullptr);
  }, nullptr);
  WQTime::Register("second", 0, Note("second"), nullptr);
  Frame();
  EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
  Frame();
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(WQTime::Count(), 0);
}

TEST_F(WQTimeTest, FailingCallbackIsLoggedAndCountsAsFired) {
  engine::LogCapture capture;
  engine::Debug::SetEchoToStderr(false);
  WQTime::Register("bad", 0, [] { throw std::runtime_error("timer failed"); }, nullptr);
  WQTime::Register("good", 0, Note("good"), nullptr);
  Frame();
  engine::Debug::SetEchoToStderr(true);
  EXPECT_TRUE(capture.Contains(engine::LogType::Log, "timer failed"));
  EXPECT_EQ(fired, (std::vector<std::string>{"good"}));
  EXPECT_FALSE(WQTime::IsRegistered("bad"));
}

TEST_F(WQTimeTest, DueMetersFireInTableOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> registered;  // in order; "-k" unregisters k
    std::vector<std::string> expected;
  } cases[] = {
      {"registration order", {"a", "b", "c"}, {"a", "b", "c"}},
      {"a key registered again keeps its place", {"a", "b", "c", "a"}, {"a", "b", "c"}},
      {"a new key takes the place freed last", {"a", "b", "c", "-b", "d"}, {"a", "d", "c"}},
      {"two freed places, the later first", {"a", "b", "c", "-a", "-c", "d", "e"}, {"e", "b", "d"}},
  };
  for (const auto& c : cases) {
    WQTime::Clear();
    fired.clear();
    for (const auto& k : c.registered) {
      if (k.front() == '-') {
        WQTime::Unregister(k.substr(1));
      } else {
        WQTime::Register(k, 0, Note(k), nullptr);
      }
    }
    Frame();
    EXPECT_EQ(fired, c.expected) << c.name;
  }
}

TEST_F(WQTimeTest, MissingCallbackIsLoggedAndCountsAsFired) {
  engine::LogCapture capture;
  engine::Debug::SetEchoToStderr(false);
  WQTime::Register("empty", 0, CallFunc(), nullptr);
  WQTime::Register("good", 0, Note("good"), nullptr);
  Frame();
  engine::Debug::SetEchoToStderr(true);
  EXPECT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(fired, (std::vector<std::string>{"good"}));
  EXPECT_FALSE(WQTime::IsRegistered("empty"));
}

TEST_F(WQTimeTest, RepeatingMeterComesBackTenSecondsLater) {
  WQTime::Register("always", 0, Note("tick"), nullptr, true);
  const int64_t due = WQTime::Find("always")->targetTime;
  Frame();
  ASSERT_TRUE(WQTime::IsRegistered("always"));
  EXPECT_EQ(WQTime::Find("always")->targetTime, due + 10000);
  EXPECT_FALSE(WQTime::Find("always")->aways);  // registered again once, not repeating
  Frame(10000);
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_FALSE(WQTime::IsRegistered("always"));
}

TEST_F(WQTimeTest, RepeatingMeterNearTheClockLimitWraps) {
  TimeUtil::init(INT64_MAX - 3);
  WQTime::RegisterEndTime("edge", INT64_MAX - 5, Note("tick"), nullptr, true);
  Frame();
  ASSERT_TRUE(WQTime::IsRegistered("edge"));
  EXPECT_EQ(WQTime::Find("edge")->targetTime, INT64_MIN + 9994);
  WQTime::Register("later", 20, Note("later"), nullptr);  // due past the limit, wrapped
  EXPECT_EQ(WQTime::Find("later")->targetTime, INT64_MIN + 16);
}

TEST_F(WQTimeTest, FollowsTheServerClockNotFrameTime) {
  TimeUtil::init(int64_t{50000000});
  WQTime::Register("a", 1000, Note("a"), nullptr);
  for (int i = 0; i < 100; ++i) player.StepFrame(1.0f);  // frame time alone never makes it due
  EXPECT_TRUE(fired.empty());
  Frame(1000);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(WQTimeTest, TimeDriverGivesAPerFrameUpdate) {
  int updates = 0;
  TimeDriver::SetFrameUpdate([&] { ++updates; });
  TimeDriver* driver = TimeDriver::Instance();
  driver->Begin();
  EXPECT_EQ(TimeDriver::Instance(), driver);
  EXPECT_EQ(driver->gameObject()->name(), "TimeDriver");
  player.RunFrames(3, kTimeStep);
  EXPECT_EQ(updates, 3);
  TimeDriver::SetFrameUpdate(nullptr);
}

}  // namespace
