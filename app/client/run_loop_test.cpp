#include "run_loop.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace client {
namespace {

// Quits the game in the Update of a chosen frame; counts the quit it gets and
// notes how many frames were timed when it came.
class QuitAtFrame : public engine::Behaviour {
 public:
  explicit QuitAtFrame(int frame = -1, int* quits = nullptr, const FrameTimes* times = nullptr, int* timed = nullptr)
      : frame_(frame), quits_(quits), times_(times), timed_(timed) {}
  void Update() override {
    if (engine::Time::frameCount() == frame_) engine::Application::Quit();
  }
  void OnApplicationQuit() override {
    if (quits_) ++*quits_;
    if (times_ && timed_) *timed_ = times_->frames();
  }

 private:
  int frame_;
  int* quits_;
  const FrameTimes* times_;
  int* timed_;
};

TEST(ClientRunLoop, StopsAtTheFirstLimitAndQuitsThePlayer) {
  struct Row {
    const char* name;
    RunLimits limits;
    int quit_frame;      // the game itself quits in this frame (-1: never)
    int interrupt_after; // frames before the stop request (-1: never)
    int done_frame;      // the job is done from this frame's end on (-1: never)
    RunEnd end;
    int frames;
  } rows[] = {
      {"frame limit", {3, {}, {}}, -1, -1, -1, RunEnd::Frames, 3},
      {"no frames", {0, {}, {}}, -1, -1, -1, RunEnd::Frames, 0},
      {"time limit", {{}, 1.0, {}}, -1, -1, -1, RunEnd::Seconds, 4},
      {"frames before time", {2, 1.0, {}}, -1, -1, -1, RunEnd::Frames, 2},
      {"time before frames", {10, 0.5, {}}, -1, -1, -1, RunEnd::Seconds, 2},
      {"the game quits", {{}, {}, {}}, 3, -1, -1, RunEnd::Quit, 3},
      {"the game quits before the limit", {10, {}, {}}, 2, -1, -1, RunEnd::Quit, 2},
      {"interrupted", {{}, {}, {}}, -1, 5, -1, RunEnd::Interrupted, 5},
      {"the job is done", {{}, {}, {}}, -1, -1, 4, RunEnd::Done, 4},
      {"the job is done in the frame the game quits", {{}, {}, {}}, 2, -1, 2, RunEnd::Quit, 2},
      {"the frame limit before the job is done", {3, {}, {}}, -1, -1, 4, RunEnd::Frames, 3},
  };
  for (auto& row : rows) {
    SCOPED_TRACE(row.name);
    int quits = 0;
    int timedAtQuit = -1;
    FrameTimes times;
    engine::Player player;
    engine::GameObject::Create("quitter")->AddComponent<QuitAtFrame>(row.quit_frame, &quits, &times, &timedAtQuit);
    if (row.done_frame >= 0)
      row.limits.done = [&row] { return engine::Time::frameCount() >= row.done_frame; };
    int polls = 0;
    RunResult r = RunPlayer(
        player, row.limits, [] { return 0.25f; },
        [&] { return row.interrupt_after >= 0 && polls++ >= row.interrupt_after; }, &times);
    EXPECT_EQ(times.frames(), r.frames) << "each frame stepped is timed";
    EXPECT_EQ(r.end, row.end) << ToString(r.end);
    EXPECT_EQ(r.frames, row.frames);
    EXPECT_DOUBLE_EQ(r.seconds, 0.25 * row.frames);
    EXPECT_TRUE(player.hasQuit());
    EXPECT_EQ(quits, 1) << "OnApplicationQuit once, whatever ended the run";
    // A quit the run makes comes after the last frame is timed and is timed apart; the
    // game's own comes at the end of its last frame, timed with it.
    if (r.end == RunEnd::Quit) {
      EXPECT_EQ(timedAtQuit, r.frames - 1);
      EXPECT_EQ(r.quitCpuMs, 0);
    } else {
      EXPECT_EQ(timedAtQuit, r.frames);
    }
  }
}

// Spins the thread's CPU clock for about `ms`, inside a harness look when asked.
class Busy : public engine::Behaviour {
 public:
  Busy(double ms, bool look) : ms_(ms), look_(look) {}
  void Update() override {
    if (look_) {
      const HarnessLook timed;
      Spin();
    } else {
      Spin();
    }
  }

 private:
  void Spin() const {
    const double until = ThreadCpuMs() + ms_;
    while (ThreadCpuMs() < until) {
    }
  }
  double ms_;
  bool look_;
};

TEST(ClientRunLoop, TheHarnessLooksAreTakenOutOfTheFramesTheyFellIn) {
  FrameTimes times;
  engine::Player player;
  auto go = engine::GameObject::Create("busy");
  go->AddComponent<Busy>(2.0, false);
  go->AddComponent<Busy>(20.0, true);
  // A look made before the run is no frame's: it must not come off the first.
  {
    const HarnessLook before;
    const double until = ThreadCpuMs() + 30.0;
    while (ThreadCpuMs() < until) {
    }
  }
  RunResult r = RunPlayer(player, {4, {}, {}}, [] { return 0.25f; }, [] { return false; }, &times);
  ASSERT_EQ(times.frames(), 4);
  // The game's 2 ms stay in each frame; the 20 ms looks do not, and are counted apart.
  for (int i = 0; i < times.slowestCount(); ++i) EXPECT_GE(times.slowest(i).ms, 2.0);
  EXPECT_LT(times.worstMs(), 20.0);
  EXPECT_GE(r.harnessCpuMs, 4 * 20.0);
  EXPECT_LT(r.harnessCpuMs, 4 * 20.0 + 30.0);
}

// A scripted step: the player's search is the harness's, the tap it delivers is
// the game's, and a look the game's part makes is the harness's again.
class Step : public engine::Behaviour {
 public:
  void Update() override {
    const HarnessLook step;
    Spin(10.0);  // looking for what to tap
    {
      const HarnessLook::Game tap;
      Spin(3.0);  // the game handles the tap
      {
        const HarnessLook look;
        Spin(5.0);
      }
    }
    Spin(1.0);
  }

 private:
  static void Spin(double ms) {
    const double until = ThreadCpuMs() + ms;
    while (ThreadCpuMs() < until) {
    }
  }
};

TEST(ClientRunLoop, TheGamesPartOfAHarnessStepCountsInItsFrame) {
  FrameTimes times;
  engine::Player player;
  auto go = engine::GameObject::Create("step");
  go->AddComponent<Step>();
  RunResult r = RunPlayer(player, {3, {}, {}}, [] { return 0.25f; }, [] { return false; }, &times);
  ASSERT_EQ(times.frames(), 3);
  for (int i = 0; i < times.slowestCount(); ++i) {
    EXPECT_GE(times.slowest(i).ms, 3.0);
    EXPECT_LT(times.slowest(i).ms, 8.0);  // the 5 ms look inside the tap is not the game's
  }
  EXPECT_GE(r.harnessCpuMs, 3 * 16.0);
  EXPECT_LT(r.harnessCpuMs, 3 * 16.0 + 10.0);
  // A game part outside any look is simply the frame's.
  {
    const HarnessLook::Game alone;
  }
  EXPECT_EQ(HarnessLook::Take(), 0.0);
}

// Holds many pages through one frame's end and lets them go in the next: a rise that only the
// reading at the frame's end sees (the system's own mark is raised when memory is unmapped, and
// then from counts that lag).
class HoldsAFrame : public engine::Behaviour {
 public:
  static constexpr size_t kBytes = size_t{24} << 20;
  void Update() override {
    if (engine::Time::frameCount() == 2) {
      pages_ = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (pages_ == MAP_FAILED) pages_ = nullptr;
      for (size_t i = 0; pages_ && i < kBytes; i += 4096) static_cast<volatile char*>(pages_)[i] = 1;
    } else if (pages_) {
      // Given back without an unmapping: the pages go, the mapping stays.
      ::madvise(pages_, kBytes, MADV_DONTNEED);
    }
  }
  void OnApplicationQuit() override {
    if (pages_) ::munmap(pages_, kBytes);
    pages_ = nullptr;
  }

 private:
  void* pages_ = nullptr;
};

TEST(ClientRunLoop, WhatIsResidentAtEachFramesEndFeedsTheMemoryShares) {
  engine::Player player;
  auto go = engine::GameObject::Create("holds");
  go->AddComponent<HoldsAFrame>();
  MemoryShares shares;
  const double before = ReadResident().resident();
  ASSERT_GT(before, 0);
  RunPlayer(player, {4, {}, {}}, [] { return 0.25f; }, [] { return false; }, nullptr, nullptr, &shares);
  shares.End(ReadResident());
  EXPECT_GE(shares.peakBytes(), before + HoldsAFrame::kBytes);
  EXPECT_GE(shares.gamePeakBytes(), before + HoldsAFrame::kBytes);
  EXPECT_LT(ReadResident().resident(), before + HoldsAFrame::kBytes / 2);
}

}  // namespace
}  // namespace client
