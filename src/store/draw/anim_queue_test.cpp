/*
 * Steps an engine player by fixed frame times and checks when a queue's units begin and end, which
 * hooks run in what order, and what Play, Stop, Reset and ClearAnim do to a running queue. The
 * queue's Start and Update are reached through the player's frames, not called directly.
 */
#include "store/draw/anim_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/player.h"

namespace {

// A queue that records its hooks.
class RecordingQueue : public AnimQueue {
 public:
  RecordingQueue() = default;
  RecordingQueue(const RecordingQueue&) = default;
  std::vector<std::string> hooks;

 protected:
  void OnInit() override { hooks.push_back("init"); }
  void OnInit(BaseAnimUint&) override { hooks.push_back("init unit"); }
  void OnPlay() override { hooks.push_back("play"); }
  void OnReset() override { hooks.push_back("reset"); }
};

class AnimQueueTest : public ::testing::Test {
 protected:
  void Frame(float dt) { player.StepFrame(dt); }
  engine::Player player;
};

TEST_F(AnimQueueTest, UnitsBeginAndEndByTheClockReadBeforeItAdvances) {
  std::vector<std::string> fired;
  auto* queue = engine::GameObject::Create("Queue")->AddComponent<RecordingQueue>();
  auto note = [&fired](const char* what) { return [&fired, what](BaseAnimUint&) { fired.push_back(what); }; };
  AnimUnitPtr now = AnimAt(0, note("now"));
  AnimUnitPtr open = AnimAt(0.4f, note("open"));
  AnimUnitPtr timed = AnimAt(1.0f, note("timed begin"), 0.5f, note("timed end"));
  // Begins at 0.3 and ends at 0.4, both between the ticks at 0.25 and 0.5, so both callbacks come
  // in the tick at 0.5.
  AnimUnitPtr same = AnimAt(0.3f, note("same begin"), 0.1f, note("same end"));
  for (const auto& u : {now, open, timed, same}) queue->AddAnim(u);
  const struct {
    float clockBefore;
    std::vector<std::string> fired;
  } frames[] = {
      {0.0f, {"now"}},
      {0.25f, {}},
      {0.5f, {"open", "same begin", "same end"}},  // in list order; a unit's begin before its end
      {0.75f, {}},
      {1.0f, {"timed begin"}},
      {1.25f, {}},
      {1.5f, {"timed end"}},
      {1.75f, {}},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.clockBefore);
    EXPECT_FLOAT_EQ(queue->passTime(), f.clockBefore);
    fired.clear();
    // 0.25 is exact in binary, so the clock gathers no rounding error and the timed unit ends
    // right at 1.0 + 0.5 = 1.5.
    Frame(0.25f);
    EXPECT_EQ(fired, f.fired);
  }
  EXPECT_TRUE(open->isPlay());  // no duration: never ends
  EXPECT_FALSE(open->isEnd());
  EXPECT_TRUE(timed->isEnd());
  EXPECT_FALSE(timed->isPlay());
  // There is no "play", as the queue was active from the start and Play was never called.
  EXPECT_EQ(queue->hooks, (std::vector<std::string>{"init", "init unit", "init unit", "init unit", "init unit"}));
}

TEST_F(AnimQueueTest, AQueueMadeInactiveInitialisesOnItsFirstPlay) {
  engine::GameObject* go = engine::GameObject::Create("Reveal");
  go->SetActive(false);
  auto* queue = go->AddComponent<RecordingQueue>();
  int begun = 0;
  queue->AddAnim(AnimAt(0, [&begun](BaseAnimUint&) { ++begun; }));
  Frame(0.25f);
  EXPECT_TRUE(queue->hooks.empty());
  EXPECT_EQ(begun, 0);
  EXPECT_FLOAT_EQ(queue->passTime(), 0);
  queue->Play();
  EXPECT_TRUE(go->activeSelf());
  Frame(0.25f);
  // "play" comes first because Play calls its hook before it activates the object; Start follows
  // in the next frame.
  EXPECT_EQ(queue->hooks, (std::vector<std::string>{"play", "init", "init unit"}));
  EXPECT_EQ(begun, 1);
  // Stop leaves it running; a unit added after the start gets no init but runs by the clock.
  queue->Stop();
  int late = 0;
  // The clock stands at 0.25 here; the next two ticks read 0.25 and 0.5, so the unit begins in the
  // second.
  queue->AddAnim(AnimAt(0.5f, [&late](BaseAnimUint&) { ++late; }));
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_EQ(late, 1);
  EXPECT_EQ(queue->hooks.size(), 3u);
}

TEST_F(AnimQueueTest, AResetPlaysEveryUnitAgainFromZero) {
  auto* queue = engine::GameObject::Create("Queue")->AddComponent<RecordingQueue>();
  int begins = 0, ends = 0;
  queue->AddAnim(AnimAt(0.25f, [&begins](BaseAnimUint&) { ++begins; }, 0.25f, [&ends](BaseAnimUint&) { ++ends; }));
  // The ticks read 0, 0.25, 0.5 and 0.75: the unit begins in the second and ends in the third.
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  // Clears the units' flags and the clock together; with the clock left at 1.0 the next tick would
  // fire begin and end at once.
  queue->Reset();
  EXPECT_FLOAT_EQ(queue->passTime(), 0);
  EXPECT_EQ(queue->units().size(), 1u);
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_EQ(begins, 2);
  EXPECT_EQ(ends, 2);
  // An empty queue only advances its clock.
  queue->ClearAnim();
  const float before = queue->passTime();
  Frame(0.25f);
  EXPECT_FLOAT_EQ(queue->passTime(), before + 0.25f);
}

}  // namespace
