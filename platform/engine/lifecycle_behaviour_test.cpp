// The life cycle as game code sees it: which calls a behaviour gets, in what
// order, across creation, activation and destruction.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/recorder_test_util.h"
#include "engine/test_support.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

// A step of 30 frames a second, passed to the player by hand, so no test depends on the real
// clock.
constexpr float kFrame = 1 / 30.0f;

// Every Recorder made through the fixture writes to the one log_, so the order of words in it is
// the order of calls across all objects. Take is used between steps, so each check sees only what
// came since the last one.
class LifecycleBehaviourTest : public ::testing::Test {
 protected:
  // The object is active when the Recorder is added, so Awake and OnEnable have already run when
  // this returns. A hook for Awake must therefore be passed in; the other hooks can still be set
  // on the returned pointer.
  Recorder* Make(const std::string& label, Recorder::Hook on_awake = nullptr) {
    return GameObject::Create(label)->AddComponent<Recorder>(&log_, label, std::move(on_awake));
  }

  Journal log_;  // outlives the player, whose end still calls OnDisable and OnDestroy
  Player player_;
};

TEST_F(LifecycleBehaviourTest, CreationActivationAndDestructionInOneFrame) {
  Recorder* c = Make("C");
  Recorder* d = Make("D");
  Recorder* a = Make("A");
  // No frame has run yet: these calls come from adding the component, and each object is woken and
  // enabled before the next is made.
  EXPECT_EQ(Take(log_), "C.Awake C.OnEnable D.Awake D.OnEnable A.Awake A.OnEnable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_),
            "C.Start D.Start A.Start C.Update D.Update A.Update C.LateUpdate D.LateUpdate A.LateUpdate");

  bool d_present_after_destroy = false;
  // A was made last, so C and D have already had their Update when this runs. C goes off at once
  // and loses only its LateUpdate, while B is enabled too late for this frame's Start and so gets
  // no update in it.
  a->on_update = [&](Recorder&) {
    Make("B");
    c->gameObject()->SetActive(false);
  };
  // Destroy leaves D findable, with its component, for the rest of the frame; D's OnDisable and
  // OnDestroy follow once the LateUpdate calls are over.
  a->on_late_update = [&](Recorder&) {
    Object::Destroy(d->gameObject());
    d_present_after_destroy = GameObject::Find("D") != nullptr && d->gameObject()->GetComponent<Recorder>();
  };
  Ref<GameObject> d_ref = d->gameObject();
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_),
            "C.Update D.Update A.Update B.Awake B.OnEnable C.OnDisable "
            "D.LateUpdate A.LateUpdate D.OnDisable D.OnDestroy");
  EXPECT_TRUE(d_present_after_destroy);
  EXPECT_FALSE(d_ref);

  // Left in place, the hooks would make a second B and reach for the destroyed D in the next
  // frame.
  a->on_update = nullptr;
  a->on_late_update = nullptr;
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "B.Start A.Update B.Update A.LateUpdate B.LateUpdate");

  // Coming back: OnEnable again, but no second Awake or Start; Update in creation order.
  c->gameObject()->SetActive(true);
  EXPECT_EQ(Take(log_), "C.OnEnable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "C.Update A.Update B.Update C.LateUpdate A.LateUpdate B.LateUpdate");
}

TEST_F(LifecycleBehaviourTest, AwakeWaitsForTheFirstActivation) {
  struct Row {
    const char* name;
    bool object_active;
    bool parent_active;
  } rows[] = {
      {"inactive object", false, true},
      {"inactive parent", true, false},
      {"both inactive", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(row.parent_active);
    GameObject* go = GameObject::Create("child", parent->transform());
    go->SetActive(row.object_active);
    // Added last, once the flags are set: on an object active in the hierarchy the behaviour would
    // wake at once.
    auto* b = go->AddComponent<Recorder>(&log_, "X");
    // Two frames, to show that Awake is held back until activation and not merely put off to the
    // next frame.
    player_.RunFrames(2, kFrame);
    EXPECT_EQ(Take(log_), "");
    EXPECT_FALSE(b->awake());

    // Both are switched on whatever the row. Awake comes when the last missing flag turns true: at
    // the parent in the second row, at the child in the other two.
    parent->SetActive(true);
    go->SetActive(true);
    EXPECT_EQ(Take(log_), "X.Awake X.OnEnable");
    player_.StepFrame(kFrame);
    EXPECT_EQ(Take(log_), "X.Start X.Update X.LateUpdate");
    // A second activation cycle wakes nothing again.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(log_), "X.OnDisable X.OnEnable");
    // The child goes with its parent at once, with no frame run, so the next row starts with an
    // empty journal.
    Object::DestroyImmediate(parent);
    EXPECT_EQ(Take(log_), "X.OnDisable X.OnDestroy");
  }
}

TEST_F(LifecycleBehaviourTest, DisablingTheBehaviourStopsItsUpdatesOnly) {
  Recorder* x = Make("X");
  player_.StepFrame(kFrame);
  Take(log_);
  x->set_enabled(false);
  x->set_enabled(false);  // no change, no call
  EXPECT_EQ(Take(log_), "X.OnDisable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "");
  EXPECT_TRUE(x->gameObject()->activeInHierarchy());
  x->set_enabled(true);
  EXPECT_EQ(Take(log_), "X.OnEnable");
  // Start is not repeated: it ran in the first frame, before the behaviour was disabled.
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "X.Update X.LateUpdate");
}

TEST_F(LifecycleBehaviourTest, ABehaviourDisabledInAwakeStartsWhenFirstEnabled) {
  // Disabled while still inside Awake, the behaviour never gets OnEnable, and so no OnDisable is
  // written either.
  Recorder* x = Make("X", [](Recorder& self) { self.set_enabled(false); });
  player_.RunFrames(2, kFrame);
  EXPECT_EQ(Take(log_), "X.Awake");
  x->set_enabled(true);
  EXPECT_EQ(Take(log_), "X.OnEnable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "X.Start X.Update X.LateUpdate");
}

TEST_F(LifecycleBehaviourTest, DestroyingInAwakeStopsStartAndUpdate) {
  struct Row {
    const char* name;
    Recorder::Hook destroy;
  } rows[] = {
      {"Destroy(this)", [](Recorder& self) { Object::Destroy(&self); }},
      {"DestroyImmediate(this)", [](Recorder& self) { Object::DestroyImmediate(&self); }},
      {"Destroy(gameObject)", [](Recorder& self) { Object::Destroy(self.gameObject()); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Recorder* x = Make("X", row.destroy);
    Ref<Recorder> ref = x;
    player_.RunFrames(2, kFrame);
    // The exact journal may differ from row to row, so the test checks only which calls must or
    // must not appear.
    std::string events = Take(log_);
    EXPECT_EQ(events.find("X.Start"), std::string::npos) << events;
    EXPECT_EQ(events.find("X.Update"), std::string::npos) << events;
    EXPECT_NE(events.find("X.OnDestroy"), std::string::npos) << events;
    // Searching backwards from position 0 can match only at the very start, so this says that
    // Awake came first.
    EXPECT_EQ(events.rfind("X.Awake", 0), 0u) << events;
    EXPECT_FALSE(ref);
  }
}

TEST_F(LifecycleBehaviourTest, StartRunsOnceBeforeTheFirstUpdateEvenWhenCreatedInStart) {
  Recorder* a = Make("A");
  // Setting the hook after Make is early enough, as Start waits for the next frame.
  a->on_start = [&](Recorder&) { Make("B"); };
  Take(log_);
  player_.StepFrame(kFrame);
  // B, made during the Start phase, starts in the same phase and updates this frame.
  EXPECT_EQ(Take(log_), "A.Start B.Awake B.OnEnable B.Start A.Update B.Update A.LateUpdate B.LateUpdate");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "A.Update B.Update A.LateUpdate B.LateUpdate");
}

TEST_F(LifecycleBehaviourTest, AnExceptionInALifeCycleCallIsLoggedAndTheFrameGoesOn) {
  LogCapture capture;
  QuietLog quiet;
  Recorder* a = Make("A");
  Make("B");
  Take(log_);
  a->on_update = [](Recorder&) { throw std::runtime_error("update failed"); };
  a->on_late_update = [](Recorder&) { throw std::logic_error("late update failed"); };
  player_.RunFrames(2, kFrame);
  EXPECT_EQ(Take(log_),
            "A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate "
            "A.Update B.Update A.LateUpdate B.LateUpdate");
  // Two throws in each of two frames make 4: a behaviour that threw is neither disabled nor
  // skipped in the next frame.
  EXPECT_EQ(capture.Count(LogType::Exception), 4);
  EXPECT_TRUE(capture.Contains(LogType::Exception, "update failed"));
  EXPECT_TRUE(capture.Contains(LogType::Exception, "late update failed"));
}

}  // namespace
}  // namespace engine
