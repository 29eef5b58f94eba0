#include "engine/coroutine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/debug.h"
#include "engine/recorder_test_util.h"
#include "engine/time.h"

namespace engine {
namespace {

using test_util::Journal;

// Notes "<tag>@<frame>" before and after the wait it is given.
using WaitMaker = std::function<Coroutine(Journal*, std::string)>;

Coroutine AfterNextFrame(Journal* j, std::string tag) {
  j->push_back(tag + " begin@" + std::to_string(Time::frameCount()));
  co_await NextFrame();
  j->push_back(tag + " end@" + std::to_string(Time::frameCount()));
}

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

Coroutine UntilFlag(Journal* j, std::string tag, std::shared_ptr<bool> flag) {
  j->push_back(tag + " begin@" + std::to_string(Time::frameCount()));
  auto raised = [flag] { return *flag; };  // named: see the note in coroutine.h
  co_await WaitUntil(raised);
  j->push_back(tag + " end@" + std::to_string(Time::frameCount()));
}

Coroutine Forever(Journal* j, std::string tag) {
  for (;;) {
    j->push_back(tag + "@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
  }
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
  void Go() {
    if (done) return;
    done = true;
    StartCoroutine(make());
  }
};

class CoroutineTest : public test_util::PlayerTest {
 protected:
  Starter* host(bool in_start, std::function<Coroutine()> make) {
    auto* s = GameObject::Create("host")->AddComponent<Starter>();
    s->in_start = in_start;
    s->make = std::move(make);
    return s;
  }
};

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
  auto* s = host(false, [] { return Coroutine(); });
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

Coroutine InstantChild(Journal* j) {
  j->push_back("instant");
  co_return;
}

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
  Step();
  s->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(j, (Journal{"x@0", "x@1"}));
}

TEST_F(CoroutineTest, DestroyingTheOwnerStopsThemAndInactiveObjectsCannotStart) {
  Journal j;
  auto* s = host(false, [] { return Coroutine(); });
  s->StartCoroutine(Forever(&j, "x"));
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

Coroutine StopsItself(Behaviour* self, Journal* j) {
  j->push_back("run");
  co_await NextFrame();
  self->StopAllCoroutines();
  j->push_back("still runs to its next wait");
  co_await NextFrame();
  j->push_back("never");
}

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
  Step(3);
  EXPECT_EQ(j, (Journal{"run", "still runs to its next wait", "after destroy"}));
}

TEST_F(CoroutineTest, AwaitsAnAsyncOperation) {
  Journal j;
  auto op = std::make_shared<AsyncOperation>();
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
  op->OnCompleted([&](AsyncOperation& o) { callbacks += o.isDone() ? 10 : 0; });
  EXPECT_EQ(callbacks, 11);
}

}  // namespace
}  // namespace engine
