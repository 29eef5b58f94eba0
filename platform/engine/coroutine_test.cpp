/*
 * Starts coroutines on behaviours, steps a Player with fixed frame times and compares the notes
 * the bodies leave with the frames in which their waits should end. The bodies write either to a
 * Journal with plain frame counts or to a Trace with counts from its base; both are passed as raw
 * pointers and must outlive the coroutines. The tests cover the timing of the waits, nested
 * coroutines, the ways to stop them, and exceptions and inactive objects. Tests in the fixture
 * drive its player, while the timing table builds a new one per row.
 */
#include "engine/coroutine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/recorder_test_support.h"
#include "engine/test_support.h"
#include "engine/time.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

// Notes "<tag>@<frame>" before and after the wait it is given.
using WaitMaker = std::function<Coroutine(Journal*, std::string)>;

// The tag is a by-value parameter, so it lives in the coroutine frame and the second note can
// still use it after the caller's string is gone.
Coroutine AfterNextFrame(Journal* j, std::string tag) {
  j->push_back(tag + " begin@" + std::to_string(Time::frameCount()));
  co_await NextFrame();
  j->push_back(tag + " end@" + std::to_string(Time::frameCount()));
}

// The wait ends in the first frame at which the scaled time is due, so 0.25 s with 0.1 s frames
// ends after 3 frames, not 2.5.
Coroutine AfterSeconds(Journal* j, std::string tag, float s) {
  j->push_back(tag + " begin@" + std::to_string(Time::frameCount()));
  co_await WaitForSeconds(s);
  j->push_back(tag + " end@" + std::to_string(Time::frameCount()));
}

Coroutine AfterRealSeconds(Journal* j, std::string tag, float s) {
  j->push_back(tag + " begin@" + std::to_string(Time::frameCount()));
  co_await WaitForSecondsRealtime(s);
  j->push_back(tag + " end@" + std::to_string(Time::frameCount()));
}

Coroutine AtEndOfFrame(Journal* j, std::string tag) {
  j->push_back(tag + " begin@" + std::to_string(Time::frameCount()));
  co_await WaitForEndOfFrame();
  j->push_back(tag + " end@" + std::to_string(Time::frameCount()));
}

// The lambda copies the shared_ptr, so the flag exists for as long as the wait may check it, even
// if the test drops its own.
Coroutine UntilFlag(Journal* j, std::string tag, std::shared_ptr<bool> flag) {
  j->push_back(tag + " begin@" + std::to_string(Time::frameCount()));
  auto raised = [flag] { return *flag; };  // named: see the note in coroutine.h
  co_await WaitUntil(raised);
  j->push_back(tag + " end@" + std::to_string(Time::frameCount()));
}

// Ends only by being stopped, so the last frame in the journal tells when the stop took hold.
Coroutine Forever(Journal* j, std::string tag) {
  for (;;) {
    j->push_back(tag + "@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
  }
}

// Marks carry the frame they were made in, counted from `base`: "begin@0" is
// before the first frame.
struct Trace {
  std::vector<std::string> marks;
  int base = 0;
  // A test that runs several rows on one player calls this per row; without the new base the
  // second row, begun at frame 12, would read "begin@12".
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

Coroutine EveryFrame(Trace* t, std::string name) {
  for (;;) {
    t->Mark(name);
    co_await NextFrame();
  }
}

// Started at frame 0 it resumes in frames 1 and 2 and ends in the second, so a test can act after
// frame 1 while the child is still waiting.
Coroutine TwoFrameChild(Trace* t) {
  t->Mark("child begin");
  co_await NextFrame();
  co_await NextFrame();
  t->Mark("child end");
}

Coroutine ParentOfTwoFrameChild(Trace* t) {
  t->Mark("parent begin");
  co_await TwoFrameChild(t);
  t->Mark("parent end");
}

// flag points at a local of the test, which must exist until the wait has ended. Both branches use
// the same predicate: WaitUntil holds while it is false, WaitWhile while it is true.
Coroutine UntilOrWhile(Trace* t, const bool* flag, bool until) {
  t->Mark("begin");
  auto ready = [flag] { return *flag; };
  if (until) {
    co_await WaitUntil(ready);
  } else {
    co_await WaitWhile(ready);
  }
  t->Mark("end");
}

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

// Starts a coroutine from Start or Update (once) so the table can pin the phase.
class Starter : public Behaviour {
 public:
  std::function<Coroutine()> make;
  bool in_start = false;
  bool done = false;
  void Start() override {
    if (in_start) Go();
  }
  void Update() override {
    if (!in_start) Go();
  }
  // Update comes every frame, so done limits the start to the first one. It is set before
  // StartCoroutine, which runs the first part of the body before it returns.
  void Go() {
    if (done) return;
    done = true;
    StartCoroutine(make());
  }
};

class CoroutineTest : public ::testing::Test {
 protected:
  CoroutineTest() { host_ = GameObject::Create("host")->AddComponent<Recorder>(); }

  // A host that starts `make`'s coroutine from its Start or its first Update.
  Starter* host(bool in_start, std::function<Coroutine()> make) {
    // The fields are set after AddComponent has added the behaviour. That works because its Start
    // runs in a later frame, as "begin@1" in the timing table shows.
    auto* s = GameObject::Create("host")->AddComponent<Starter>();
    s->in_start = in_start;
    s->make = std::move(make);
    return s;
  }
  void Step(int frames = 1, float dt = 0.1f) { player_.RunFrames(frames, dt); }

  // Both outlive the player, whose end still calls OnDisable and frees coroutines.
  Trace trace_;
  Journal journal_;
  Player player_;
  Recorder* host_;
};

// A next-frame wait begun in Start ends in the same frame, since Update still lies ahead; begun in
// Update it ends one frame later. Begun in frame 1 with 0.1 s frames, 0.25 s have passed only in
// frame 4 (0.1, 0.2, 0.3), 0.3 s just then, and 0.2 real seconds in frame 3.
TEST(CoroutineTimingTest, ResumeFrameDependsOnWhatItAwaitsAndWhereItStarted) {
  struct Row {
    const char* name;
    bool in_start;
    std::function<Coroutine(Journal*)> make;
    Journal expected;
  } rows[] = {
      {"next frame from Update", false, [](Journal* j) { return AfterNextFrame(j, "c"); }, {"c begin@1", "c end@2"}},
      {"next frame from Start", true, [](Journal* j) { return AfterNextFrame(j, "c"); }, {"c begin@1", "c end@1"}},
      {"0.25 s from Update", false, [](Journal* j) { return AfterSeconds(j, "c", 0.25f); }, {"c begin@1", "c end@4"}},
      {"0.3 s from Update", false, [](Journal* j) { return AfterSeconds(j, "c", 0.3f); }, {"c begin@1", "c end@4"}},
      {"zero seconds still waits a frame", false, [](Journal* j) { return AfterSeconds(j, "c", 0); },
       {"c begin@1", "c end@2"}},
      {"end of frame from Update", false, [](Journal* j) { return AtEndOfFrame(j, "c"); }, {"c begin@1", "c end@1"}},
      {"real seconds", false, [](Journal* j) { return AfterRealSeconds(j, "c", 0.2f); }, {"c begin@1", "c end@3"}},
  };
  for (auto& row : rows) {
    // Declared before the player and so destroyed after it, since a coroutine still held at that
    // point keeps the pointer to j.
    Journal j;
    Player player;
    auto* s = GameObject::Create("host")->AddComponent<Starter>();
    s->in_start = row.in_start;
    s->make = [&] { return row.make(&j); };
    player.RunFrames(6, 0.1f);
    EXPECT_EQ(j, row.expected) << row.name;
  }
}

TEST_F(CoroutineTest, ScaledWaitsFollowTheTimeScaleAndRealOnesDoNot) {
  Journal j;
  // Serves only as a behaviour to start coroutines from; its own make gives an empty Coroutine,
  // which adds nothing to the journal.
  auto* s = host(false, [] { return Coroutine(); });
  // Each 0.1 s frame now adds 0.05 s of scaled time, so 0.2 s take 4 frames, while the real wait
  // needs 2.
  Time::setTimeScale(0.5f);
  s->StartCoroutine(AfterSeconds(&j, "scaled", 0.2f));
  s->StartCoroutine(AfterRealSeconds(&j, "real", 0.2f));
  Step(5);
  EXPECT_EQ(j, (Journal{"scaled begin@0", "real begin@0", "real end@2", "scaled end@4"}));
  // At time scale 0 scaled waits stand still; real-time ones go on.
  j.clear();
  Time::setTimeScale(0);
  s->StartCoroutine(AfterSeconds(&j, "scaled", 0.1f));
  s->StartCoroutine(AfterRealSeconds(&j, "real", 0.1f));
  // Ten frames add no scaled time, so the wait of 0.1 s is still whole at frame 15 and one frame
  // at scale 1 ends it at 16.
  Step(10);
  EXPECT_EQ(j, (Journal{"scaled begin@5", "real begin@5", "real end@6"}));
  Time::setTimeScale(1);
  Step(1);
  EXPECT_EQ(j.back(), "scaled end@16");
}

TEST_F(CoroutineTest, StartedBetweenFramesRunsItsFirstStepAtOnce) {
  Journal j;
  auto* s = host(false, [] { return Coroutine(); });
  s->StartCoroutine(AfterNextFrame(&j, "c"));
  EXPECT_EQ(j, (Journal{"c begin@0"}));
  Step();
  EXPECT_EQ(j, (Journal{"c begin@0", "c end@1"}));
}

TEST_F(CoroutineTest, WaitUntilChecksEveryFrame) {
  Journal j;
  auto flag = std::make_shared<bool>(false);
  auto* s = host(false, [] { return Coroutine(); });
  s->StartCoroutine(UntilFlag(&j, "c", flag));
  Step(3);
  EXPECT_EQ(j.size(), 1u);
  *flag = true;
  Step();
  EXPECT_EQ(j.back(), "c end@4");
}

Coroutine Parent(Journal* j) {
  j->push_back("parent before");
  co_await AfterNextFrame(j, "child");
  j->push_back("parent after@" + std::to_string(Time::frameCount()));
}

// co_return makes this a coroutine though it never waits; it ends within its first step.
Coroutine InstantChild(Journal* j) {
  j->push_back("instant");
  co_return;
}

// The child ends in its first step, so the parent goes on at frame 0 without a frame in between.
Coroutine ParentOfInstant(Journal* j) {
  co_await InstantChild(j);
  j->push_back("parent goes on@" + std::to_string(Time::frameCount()));
}

TEST_F(CoroutineTest, AwaitingACoroutineRunsItAndResumesWhenItEnds) {
  Journal j;
  auto* s = host(false, [] { return Coroutine(); });
  s->StartCoroutine(Parent(&j));
  s->StartCoroutine(ParentOfInstant(&j));
  EXPECT_EQ(j, (Journal{"parent before", "child begin@0", "instant", "parent goes on@0"}));
  Step();
  EXPECT_EQ(j, (Journal{"parent before", "child begin@0", "instant", "parent goes on@0", "child end@1",
                        "parent after@1"}));
}

TEST_F(CoroutineTest, StopByIdByNameAndAll) {
  Journal j;
  auto* s = host(false, [] { return Coroutine(); });
  CoroutineId a = s->StartCoroutine(Forever(&j, "a"));
  s->StartCoroutine("named", Forever(&j, "b"));
  s->StartCoroutine(Forever(&j, "c"));
  EXPECT_TRUE(s->IsCoroutineRunning(a));
  Step();
  s->StopCoroutine(a);
  s->StopCoroutine("named");
  EXPECT_FALSE(s->IsCoroutineRunning(a));
  Step();
  s->StopAllCoroutines();
  // Frame 3 adds nothing. Of the three, a and b stop after frame 1, and c alone notes frame 2
  // before everything is stopped.
  Step();
  EXPECT_EQ(j, (Journal{"a@0", "b@0", "c@0", "a@1", "b@1", "c@1", "c@2"}));
}

TEST_F(CoroutineTest, DeactivatingTheObjectStopsThemDisablingTheBehaviourDoesNot) {
  Journal j;
  auto* s = host(false, [] { return Coroutine(); });
  s->StartCoroutine(Forever(&j, "x"));
  s->set_enabled(false);
  Step();
  EXPECT_EQ(j.back(), "x@1");
  s->gameObject()->SetActive(false);
  // Once the object is inactive the coroutine is ended for good: the frame after reactivation adds
  // no "x@3".
  Step();
  s->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(j, (Journal{"x@0", "x@1"}));
}

TEST_F(CoroutineTest, DestroyingTheOwnerStopsThemAndInactiveObjectsCannotStart) {
  Journal j;
  auto* s = host(false, [] { return Coroutine(); });
  s->StartCoroutine(Forever(&j, "x"));
  // Destruction waits for the end of the frame, so frame 1 still notes "x@1" and the two after it
  // note nothing.
  Object::Destroy(s->gameObject());
  Step(3);
  EXPECT_EQ(j, (Journal{"x@0", "x@1"}));
  auto* off = host(false, [] { return Coroutine(); });
  off->gameObject()->SetActive(false);
  Debug::SetEchoToStderr(false);
  LogCapture log;
  EXPECT_EQ(off->StartCoroutine(Forever(&j, "never")), 0u);
  Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains(LogType::Error, "inactive"));
  EXPECT_EQ(j.size(), 2u);
}

Coroutine Throws(Journal* j) {
  j->push_back("before");
  co_await NextFrame();
  throw std::runtime_error("coroutine failed");
}

TEST_F(CoroutineTest, AnExceptionEndsTheCoroutineAndIsLogged) {
  Journal j;
  auto* s = host(false, [] { return Coroutine(); });
  Debug::SetEchoToStderr(false);
  LogCapture log;
  CoroutineId id = s->StartCoroutine(Throws(&j));
  Step(2);
  Debug::SetEchoToStderr(true);
  EXPECT_FALSE(s->IsCoroutineRunning(id));
  EXPECT_TRUE(log.Contains(LogType::Exception, "coroutine failed"));
}

// The stop only marks the coroutine while its body runs. The body keeps going to its next
// co_await, where the scheduler destroys the frame, so "never" isn't reached.
Coroutine StopsItself(Behaviour* self, Journal* j) {
  j->push_back("run");
  co_await NextFrame();
  self->StopAllCoroutines();
  j->push_back("still runs to its next wait");
  co_await NextFrame();
  j->push_back("never");
}

// self is gone after DestroyImmediate, so the rest of the body uses only j. The coroutine frame
// itself remains until the next wait, which lets the next note be written.
Coroutine DestroysOwner(Behaviour* self, Journal* j) {
  co_await NextFrame();
  Object::DestroyImmediate(self->gameObject());
  j->push_back("after destroy");
  co_await NextFrame();
  j->push_back("never");
}

TEST_F(CoroutineTest, StoppingOrDestroyingFromInsideIsSafe) {
  Journal j;
  auto* a = host(false, [] { return Coroutine(); });
  a->StartCoroutine(StopsItself(a, &j));
  auto* b = host(false, [] { return Coroutine(); });
  b->StartCoroutine(DestroysOwner(b, &j));
  // Both coroutines resume and are ended in frame 1; frames 2 and 3 would expose one that is
  // resumed again.
  Step(3);
  EXPECT_EQ(j, (Journal{"run", "still runs to its next wait", "after destroy"}));
}

TEST_F(CoroutineTest, AwaitsAnAsyncOperation) {
  Journal j;
  auto op = std::make_shared<AsyncOperation>();
  // A static function gets its arguments copied into the coroutine frame. Captures of a lambda
  // would stay in the lambda object and be lost with it.
  struct Waiter {
    static Coroutine Run(Journal* j, std::shared_ptr<AsyncOperation> op) {
      co_await op;
      j->push_back("done@" + std::to_string(Time::frameCount()));
    }
  };
  auto* s = host(false, [] { return Coroutine(); });
  s->StartCoroutine(Waiter::Run(&j, op));
  int callbacks = 0;
  op->OnCompleted([&](AsyncOperation&) { ++callbacks; });
  Step(2);
  EXPECT_TRUE(j.empty());
  op->Complete();
  op->Complete();
  EXPECT_EQ(callbacks, 1);
  Step();
  EXPECT_EQ(j, (Journal{"done@3"}));
  // Added after completion, it runs at once and sees isDone() true, which takes the count from 1
  // to 11.
  op->OnCompleted([&](AsyncOperation& o) { callbacks += o.isDone() ? 10 : 0; });
  EXPECT_EQ(callbacks, 11);
}

// At 0.25 s per frame and half speed, 1 s of scaled time needs 8 frames (8 x 0.125), so the 12
// frames per row leave room to notice a late or second "end". The end-of-frame wait is begun
// between frames and so ends in the next one.
TEST_F(CoroutineTest, EachWaitResumesInItsFrame) {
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
    // Ends the wait left open by scale 0, which would otherwise come due in the next row at scale
    // 1.
    host_->StopAllCoroutines();
  }
}

TEST_F(CoroutineTest, WaitsStartedDuringAFrameCountFromThatFrame) {
  Journal& log = journal_;
  auto* b = GameObject::Create("b")->AddComponent<Recorder>(&log, "B");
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

TEST_F(CoroutineTest, EndOfFrameResumesAfterLateUpdate) {
  Journal& log = journal_;
  auto* b = GameObject::Create("b")->AddComponent<Recorder>(&log, "B");
  player_.StepFrame(0.25f);
  Take(log);
  b->on_update = [&](Recorder& self) {
    self.on_update = nullptr;
    self.StartCoroutine(WaitOnce(&trace_, Wait::EndOfFrame, 0));
    log.push_back("started");
  };
  // Reads the trace from within LateUpdate: one mark is the begin alone, two would mean the wait
  // ended too soon.
  b->on_late_update = [&](Recorder&) { log.push_back(trace_.marks.size() == 1 ? "not yet" : "too early"); };
  player_.StepFrame(0.25f);
  EXPECT_EQ(Take(log), "B.Update started B.LateUpdate not yet");
  EXPECT_EQ(trace_.Joined(), "begin@2 end@2");
}

TEST_F(CoroutineTest, PredicatesAreCheckedEachFrame) {
  for (bool until : {true, false}) {
    SCOPED_TRACE(until ? "WaitUntil" : "WaitWhile");
    trace_.marks.clear();
    bool flag = !until;  // the wait holds at first
    host_->StartCoroutine(UntilOrWhile(&trace_, &flag, until));
    player_.RunFrames(3, 0.25f);
    EXPECT_EQ(trace_.marks.size(), 1u);
    // Flips the flag to the value that ends this wait: true for WaitUntil, false for WaitWhile.
    flag = until;
    int frame = Time::frameCount();
    player_.StepFrame(0.25f);
    EXPECT_EQ(trace_.marks.back(), "end@" + std::to_string(frame + 1));
  }
}

TEST_F(CoroutineTest, TheAwaitingCoroutineResumesInTheFrameItsChildEnds) {
  host_->StartCoroutine(ParentOfTwoFrameChild(&trace_));
  EXPECT_EQ(trace_.Joined(), "parent begin@0 child begin@0");
  player_.RunFrames(4, 0.25f);
  EXPECT_EQ(trace_.Joined(), "parent begin@0 child begin@0 child end@2 parent end@2");
}

TEST_F(CoroutineTest, AnAsyncOperationResumesItsWaiterOnceDone) {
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
  op->Complete();
  EXPECT_EQ(completions, 1);
  player_.StepFrame(0.25f);
  EXPECT_EQ(trace_.Joined(), "begin@0 end@4");
  // A callback added after completion runs at once.
  op->OnCompleted([&](AsyncOperation&) { ++completions; });
  EXPECT_EQ(completions, 2);
}

TEST_F(CoroutineTest, StoppingByNameAllOrByDestruction) {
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
    // Two frames were run, so half the marks is the rate to compare with after reactivation: 4
    // marks give 2 for the disabled row, 2 give 1 for the stop by name.
    size_t per_frame = trace_.marks.size() / 2;
    // Reactivating does not bring a stopped coroutine back.
    if (ref) {
      b->gameObject()->SetActive(true);
      b->set_enabled(true);
      trace_.marks.clear();
      player_.StepFrame(0.25f);
      EXPECT_EQ(trace_.marks.size(), per_frame);
      // Removes the runner at once; the "other" coroutine left by the stop by name would otherwise
      // mark the trace of the next row.
      Object::DestroyImmediate(b->gameObject());
    }
  }
}

TEST_F(CoroutineTest, AnExceptionEndsOnlyThatCoroutine) {
  LogCapture log;
  QuietLog quiet;
  host_->StartCoroutine(ThrowAfterAFrame(&trace_));
  // Started second, so it comes after the throwing one in the walk and shows that the walk goes on
  // past an exception.
  host_->StartCoroutine(EveryFrame(&trace_, "tick"));
  player_.RunFrames(3, 0.25f);
  EXPECT_TRUE(log.Contains(LogType::Exception, "coroutine failed"));
  EXPECT_EQ(log.Count(LogType::Exception), 1);
  EXPECT_EQ(trace_.Joined(), "begin@0 tick@0 tick@1 tick@2 tick@3");
}

TEST_F(CoroutineTest, AnInactiveObjectCannotStartOne) {
  LogCapture log;
  QuietLog quiet;
  host_->gameObject()->SetActive(false);
  EXPECT_EQ(host_->StartCoroutine(WaitOnce(&trace_, Wait::NextFrame, 0)), 0u);
  EXPECT_TRUE(trace_.marks.empty());
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

// The stops by id and by name address only the parent, so the child is reached through its parent
// link. After frame 1 the child needs one more resume; left alive, it would mark "child end@2" in
// the three frames that follow.
TEST_F(CoroutineTest, StoppingACoroutineStopsTheOneItAwaits) {
  struct Row {
    const char* name;
    std::function<void(CoroutineId)> stop;
  } rows[] = {
      {"by id", [this](CoroutineId id) { host_->StopCoroutine(id); }},
      {"by name", [this](CoroutineId) { host_->StopCoroutine(std::string_view("parent")); }},
      {"all", [this](CoroutineId) { host_->StopAllCoroutines(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    trace_.Restart();
    CoroutineId id = host_->StartCoroutine("parent", ParentOfTwoFrameChild(&trace_));
    player_.StepFrame(0.25f);
    row.stop(id);
    player_.RunFrames(3, 0.25f);
    EXPECT_EQ(trace_.Joined(), "parent begin@0 child begin@0");
  }
}

}  // namespace
}  // namespace engine
