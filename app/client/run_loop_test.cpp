#include "run_loop.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace client {
namespace {

// Quits the game in the Update of a chosen frame; counts the quit it gets.
class QuitAtFrame : public engine::Behaviour {
 public:
  explicit QuitAtFrame(int frame = -1, int* quits = nullptr) : frame_(frame), quits_(quits) {}
  void Update() override {
    if (engine::Time::frameCount() == frame_) engine::Application::Quit();
  }
  void OnApplicationQuit() override {
    if (quits_) ++*quits_;
  }

 private:
  int frame_;
  int* quits_;
};

TEST(ClientRunLoop, StopsAtTheFirstLimitAndQuitsThePlayer) {
  struct Row {
    const char* name;
    RunLimits limits;
    int quit_frame;      // the game itself quits in this frame (-1: never)
    int interrupt_after; // frames before the stop request (-1: never)
    RunEnd end;
    int frames;
  } rows[] = {
      {"frame limit", {3, {}}, -1, -1, RunEnd::Frames, 3},
      {"no frames", {0, {}}, -1, -1, RunEnd::Frames, 0},
      {"time limit", {{}, 1.0}, -1, -1, RunEnd::Seconds, 4},
      {"frames before time", {2, 1.0}, -1, -1, RunEnd::Frames, 2},
      {"time before frames", {10, 0.5}, -1, -1, RunEnd::Seconds, 2},
      {"the game quits", {{}, {}}, 3, -1, RunEnd::Quit, 3},
      {"the game quits before the limit", {10, {}}, 2, -1, RunEnd::Quit, 2},
      {"interrupted", {{}, {}}, -1, 5, RunEnd::Interrupted, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    int quits = 0;
    engine::Player player;
    engine::GameObject::Create("quitter")->AddComponent<QuitAtFrame>(row.quit_frame, &quits);
    int polls = 0;
    FrameTimes times;
    RunResult r = RunPlayer(
        player, row.limits, [] { return 0.25f; },
        [&] { return row.interrupt_after >= 0 && polls++ >= row.interrupt_after; }, &times);
    EXPECT_EQ(times.frames(), r.frames) << "each frame stepped is timed";
    EXPECT_EQ(r.end, row.end) << ToString(r.end);
    EXPECT_EQ(r.frames, row.frames);
    EXPECT_DOUBLE_EQ(r.seconds, 0.25 * row.frames);
    EXPECT_TRUE(player.hasQuit());
    EXPECT_EQ(quits, 1) << "OnApplicationQuit once, whatever ended the run";
  }
}

}  // namespace
}  // namespace client
