// Coroutine timing as game code relies on it: when a body runs after each
// kind of wait, and what stops it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/recorder_test_util.h"
#include "engine/test_support.h"
#include "engine/time.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

// Marks carry the frame they were made in, counted from `base`: "begin@0" is
// before the first frame.
struct Trace {
  std::vector<std::string> marks;
  int base = 0;
  // Makes the current frame count the new zero, so rows that share one player can all expect
  // "begin@0": after a restart at frame 12, a mark made in frame 14 reads @2.
  void Restart() {
    marks.clear();
    base = Time::frameCount();
  }
  void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::frameCount() - base)); }
  std::string Joined() const {
    std::string out;
    for (const auto& m : marks) out += (out.empty() ? "" : " ") + m;
    return out;
  }
};

enum class Wait { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame };

// Puts one chosen wait between two marks. The coroutine keeps the raw Trace pointer across frames,
// so the Trace must outlive it.
Coroutine WaitOnce(Trace* t, Wait wait, float seconds) {
  t->Mark("begin");
  switch (wait) {
    case Wait::NextFrame: co_await NextFrame(); break;
    case Wait::ScaledSeconds: co_await WaitForSeconds(seconds); break;
    case Wait::RealSeconds: co_await WaitForSecondsRealtime(seconds); break;
    case Wait::EndOfFrame: co_await WaitForEndOfFrame(); break;
  }
  t->Mark("end");
}

// The name is taken by value because the coroutine frame outlives the call: a reference to the
// caller's temporary would dangle after the first wait. The loop has no exit, so the coroutine
// lasts until it is stopped.
Coroutine EveryFrame(Trace* t, std::string name) {
  for (;;) {
    t->Mark(name);
    co_await NextFrame();
  }
}

Coroutine Child(Trace* t) {
  t->Mark("child begin");
  co_await NextFrame();
  co_await NextFrame();
  t->Mark("child end");
}

Coroutine Parent(Trace* t) {
  t->Mark("parent begin");
  co_await Child(t);
  t->Mark("parent end");
}

// Reads the flag through the pointer at each check, so the test can flip its own variable between
// frames; that variable must live until the wait is over. The predicate is a named local and thus
// stays in the coroutine frame while the body is suspended.
Coroutine UntilFlag(Trace* t, const bool* flag, bool until) {
  t->Mark("begin");
  auto ready = [flag] { return *flag; };
  if (until) {
    co_await WaitUntil(ready);
  } else {
    co_await WaitWhile(ready);
  }
  t->Mark("end");
}

// The shared_ptr parameter lives in the coroutine frame and holds the operation for as long as the
// body may resume.
Coroutine AwaitOperation(Trace* t, std::shared_ptr<AsyncOperation> op) {
  t->Mark("begin");
  co_await op;
  t->Mark("end");
}

Coroutine ThrowAfterAFrame(Trace* t) {
  t->Mark("begin");
  co_await NextFrame();
  throw std::runtime_error("coroutine failed");
}

class CoroutineBehaviourTest : public ::testing::Test {
 protected:
  CoroutineBehaviourTest() { host_ = GameObject::Create("host")->AddComponent<Recorder>(); }

  Trace trace_;
  Journal log_;  // outlives the player, whose end still calls OnDisable
  Player player_;
  Recorder* host_;
};

// With 0.25 s frames a 1 s wait is due after 4 frames; at half speed each frame adds 0.125 s of
// scaled time, so it takes 8, and at scale 0 it is still open after 12. Real-time waits take 4
// frames at either scale.
TEST_F(CoroutineBehaviourTest, EachWaitResumesInItsFrame) {
  struct Row {
    const char* name;
    Wait wait;
    float seconds;
    float time_scale;
    float real_dt;
    const char* expected;  // after 12 frames
  } rows[] = {
      {"next frame", Wait::NextFrame, 0, 1, 0.25f, "begin@0 end@1"},
      {"seconds", Wait::ScaledSeconds, 1, 1, 0.25f, "begin@0 end@4"},
      {"seconds at half speed", Wait::ScaledSeconds, 1, 0.5f, 0.25f, "begin@0 end@8"},
      {"seconds with time stopped", Wait::ScaledSeconds, 1, 0, 0.25f, "begin@0"},
      {"no seconds", Wait::ScaledSeconds, 0, 1, 0.25f, "begin@0 end@1"},
      {"real seconds at half speed", Wait::RealSeconds, 1, 0.5f, 0.25f, "begin@0 end@4"},
      {"real seconds with time stopped", Wait::RealSeconds, 1, 0, 0.25f, "begin@0 end@4"},
      {"end of frame", Wait::EndOfFrame, 0, 1, 0.25f, "begin@0 end@1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    trace_.Restart();
    Time::setTimeScale(row.time_scale);
    host_->StartCoroutine(WaitOnce(&trace_, row.wait, row.seconds));
    EXPECT_EQ(trace_.Joined(), "begin@0") << "the body runs at once up to its first wait";
    player_.RunFrames(12, row.real_dt);
    EXPECT_EQ(trace_.Joined(), row.expected);
    // The row with time stopped leaves its coroutine waiting; without this it would add a stray
    // "end" to a later row.
    host_->StopAllCoroutines();
  }
}

TEST_F(CoroutineBehaviourTest, WaitsStartedDuringAFrameCountFromThatFrame) {
  Journal& log = log_;
  auto* b = GameObject::Create("b")->AddComponent<Recorder>(&log, "B");
  // Uses up frame 1, so the hook set below first runs in frame 2.
  player_.StepFrame(0.25f);
  b->on_update = [&](Recorder& self) {
    self.on_update = nullptr;
    self.StartCoroutine(WaitOnce(&trace_, Wait::NextFrame, 0));
    self.StartCoroutine(WaitOnce(&trace_, Wait::EndOfFrame, 0));
    self.StartCoroutine(WaitOnce(&trace_, Wait::ScaledSeconds, 0.5f));
  };
  player_.RunFrames(4, 0.25f);
  // Started in frame 2's Update: the next-frame wait ends in frame 3, the end
  // of frame in frame 2 itself, half a second two frames later.
  EXPECT_EQ(trace_.Joined(), "begin@2 begin@2 begin@2 end@2 end@3 end@4");
}

TEST_F(CoroutineBehaviourTest, EndOfFrameResumesAfterLateUpdate) {
  Journal& log = log_;
  auto* b = GameObject::Create("b")->AddComponent<Recorder>(&log, "B");
  player_.StepFrame(0.25f);
  Take(log);
  b->on_update = [&](Recorder& self) {
    self.on_update = nullptr;
    self.StartCoroutine(WaitOnce(&trace_, Wait::EndOfFrame, 0));
    log.push_back("started");
  };
  // One mark means only "begin" has been made; a second would show that the wait ended before
  // LateUpdate.
  b->on_late_update = [&](Recorder&) { log.push_back(trace_.marks.size() == 1 ? "not yet" : "too early"); };
  player_.StepFrame(0.25f);
  EXPECT_EQ(Take(log), "B.Update started B.LateUpdate not yet");
  EXPECT_EQ(trace_.Joined(), "begin@2 end@2");
}

TEST_F(CoroutineBehaviourTest, PredicatesAreCheckedEachFrame) {
  for (bool until : {true, false}) {
    SCOPED_TRACE(until ? "WaitUntil" : "WaitWhile");
    // Only the marks are cleared and base stays 0, so the marks carry plain frame counts, as the
    // check at the end of the loop expects.
    trace_.marks.clear();
    bool flag = !until;  // the wait holds at first
    host_->StartCoroutine(UntilFlag(&trace_, &flag, until));
    player_.RunFrames(3, 0.25f);
    EXPECT_EQ(trace_.marks.size(), 1u);
    // WaitUntil ends on true and WaitWhile on false, so the value that ends the wait equals
    // `until` in both passes.
    flag = until;
    int frame = Time::frameCount();
    player_.StepFrame(0.25f);
    EXPECT_EQ(trace_.marks.back(), "end@" + std::to_string(frame + 1));
  }
}

TEST_F(CoroutineBehaviourTest, AwaitingACoroutineRunsItAndResumesWhenItEnds) {
  host_->StartCoroutine(Parent(&trace_));
  EXPECT_EQ(trace_.Joined(), "parent begin@0 child begin@0");
  // The child's two waits end in frames 1 and 2. The parent's end carries the same @2, so no frame
  // is lost in handing back.
  player_.RunFrames(4, 0.25f);
  EXPECT_EQ(trace_.Joined(), "parent begin@0 child begin@0 child end@2 parent end@2");
}

TEST_F(CoroutineBehaviourTest, AnAsyncOperationResumesItsWaiterOnceDone) {
  auto op = std::make_shared<AsyncOperation>();
  host_->StartCoroutine(AwaitOperation(&trace_, op));
  player_.RunFrames(3, 0.25f);
  EXPECT_EQ(trace_.Joined(), "begin@0");
  int completions = 0;
  op->OnCompleted([&](AsyncOperation& o) {
    EXPECT_TRUE(o.isDone());
    ++completions;
  });
  op->SetProgress(0.5f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.5f);
  // Runs the callback before it returns, while the waiting coroutine goes on only in the next
  // frame, the fourth.
  op->Complete();
  EXPECT_EQ(completions, 1);
  player_.StepFrame(0.25f);
  EXPECT_EQ(trace_.Joined(), "begin@0 end@4");
  // A callback added after completion runs at once.
  op->OnCompleted([&](AsyncOperation&) { ++completions; });
  EXPECT_EQ(completions, 2);
}

TEST_F(CoroutineBehaviourTest, StoppingByNameAllOrByDestruction) {
  struct Row {
    const char* name;
    std::function<void(Recorder*)> stop;
    const char* expected;  // marks of frames 1 and 2 after the stop in between
  } rows[] = {
      {"by name", [](Recorder* b) { b->StopCoroutine(std::string_view("named")); }, "other other"},
      {"all", [](Recorder* b) { b->StopAllCoroutines(); }, ""},
      {"the behaviour destroyed", [](Recorder* b) { Object::Destroy(b); }, ""},
      {"the object deactivated", [](Recorder* b) { b->gameObject()->SetActive(false); }, ""},
      {"the behaviour disabled", [](Recorder* b) { b->set_enabled(false); }, "named other named other"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* b = GameObject::Create("runner")->AddComponent<Recorder>();
    Ref<Recorder> ref = b;
    b->StartCoroutine("named", EveryFrame(&trace_, "named"));
    b->StartCoroutine(EveryFrame(&trace_, "other"));
    player_.StepFrame(0.25f);
    row.stop(b);
    player_.StepFrame(0.25f);  // a destroyed behaviour goes at this frame's end
    trace_.marks.clear();
    player_.RunFrames(2, 0.25f);
    std::string joined;
    for (auto& m : trace_.marks) joined += (joined.empty() ? "" : " ") + m.substr(0, m.find('@'));
    EXPECT_EQ(joined, row.expected);
    // Marks per frame while the stop holds: 1 for the stop by name, 2 when disabled, 0 when all
    // are stopped. The count must stay the same after reactivation.
    size_t per_frame = trace_.marks.size() / 2;
    // Reactivating does not bring a stopped coroutine back.
    if (ref) {
      b->gameObject()->SetActive(true);
      b->set_enabled(true);
      trace_.marks.clear();
      player_.StepFrame(0.25f);
      EXPECT_EQ(trace_.marks.size(), per_frame);
      // Ends what still runs, or this runner would go on marking the shared trace in the next row.
      Object::DestroyImmediate(b->gameObject());
    }
  }
}

TEST_F(CoroutineBehaviourTest, AnExceptionEndsOnlyThatCoroutine) {
  LogCapture log;
  QuietLog quiet;
  // Throws in frame 1. The ticks of frames 1 to 3 show that the coroutine behind it in the same
  // walk still gets its turn.
  host_->StartCoroutine(ThrowAfterAFrame(&trace_));
  host_->StartCoroutine(EveryFrame(&trace_, "tick"));
  player_.RunFrames(3, 0.25f);
  EXPECT_TRUE(log.Contains(LogType::Exception, "coroutine failed"));
  EXPECT_EQ(log.Count(LogType::Exception), 1);
  EXPECT_EQ(trace_.Joined(), "begin@0 tick@0 tick@1 tick@2 tick@3");
}

TEST_F(CoroutineBehaviourTest, AnInactiveObjectCannotStartOne) {
  LogCapture log;
  QuietLog quiet;
  host_->gameObject()->SetActive(false);
  // The id 0 stands for not started. The empty trace shows that the body did not even reach its
  // first mark.
  EXPECT_EQ(host_->StartCoroutine(WaitOnce(&trace_, Wait::NextFrame, 0)), 0u);
  EXPECT_TRUE(trace_.marks.empty());
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
}  // namespace engine
