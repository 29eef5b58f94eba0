#include "run_loop.h"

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

}  // namespace
}  // namespace client
