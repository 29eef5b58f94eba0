/*
 * Runs behaviours through the player frame by frame and compares the calls they get, in their
 * exact order, with what was expected. Recorder components write each call to the fixture's
 * journal; a test makes them, steps some frames, then compares the journal or takes its text,
 * which also empties it. The tests of named methods, resting and Invoke use small classes that
 * note their calls in members of their own. Objects live in the World singleton, so a test that
 * loops over rows destroys what a row made, or builds each row on the state the last one left.
 */
#include "engine/behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/recorder_test_support.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

// The tests that step by this length check the order of calls, not times.
constexpr float kFrame = 1 / 30.0f;

class BehaviourTest : public test_util::PlayerTest {
 protected:
  // A recorder on a new object named `label`, writing to the journal.
  Recorder* Make(const std::string& label, Recorder::Hook on_awake = nullptr) {
    // The Awake hook goes in through the constructor because AddComponent runs Awake before it
    // returns; set on the returned pointer it would come too late. The other hooks can be set
    // afterwards.
    return GameObject::Create(label)->AddComponent<Recorder>(&journal_, label, std::move(on_awake));
  }
};

TEST_F(BehaviourTest, AwakeAndOnEnableAtAddStartAndUpdateInTheNextFrame) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&journal_);
  EXPECT_EQ(journal_, (Journal{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(journal_, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  Step();
  EXPECT_EQ(journal_.back(), "a.LateUpdate");
  // Five entries from the first frame and two from the second, Update and LateUpdate: a second
  // Start would make it eight.
  EXPECT_EQ(journal_.size(), 7u);
}

// A reset destroys the roots in their order, and what their OnDestroy makes goes too.
TEST_F(BehaviourTest, AResetDestroysTheRootsInOrderWithWhatTheirDestroyMakes) {
  Make("a");
  Recorder* b = Make("b");
  Make("c");
  // The new object is made while the reset is under way, so it wakes in full and joins the roots
  // behind c. It is therefore destroyed last, and the reset must go on until no root is left
  // rather than walk a list taken at its start.
  b->on_destroy = [this](Recorder&) { Make("late"); };
  journal_.clear();
  World::Instance().Reset();
  EXPECT_EQ(journal_, (Journal{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "late.Awake", "late.OnEnable",
                               "c.OnDisable", "c.OnDestroy", "late.OnDisable", "late.OnDestroy"}));
  EXPECT_TRUE(World::Instance().roots().empty());
}

TEST_F(BehaviourTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&journal_);
  // A whole frame passes with the object inactive, to show that the frame loop does not wake it
  // either.
  Step();
  EXPECT_TRUE(journal_.empty());
  EXPECT_FALSE(r->awake());
  go->SetActive(true);
  EXPECT_EQ(journal_, (Journal{"a.Awake", "a.OnEnable"}));
  // Off and on again between two frames gives a pair of OnDisable and OnEnable but no Start, which
  // waits for the next frame and then comes once, however often the object was enabled before it.
  go->SetActive(false);
  go->SetActive(true);
  Step();
  EXPECT_EQ(journal_, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(BehaviourTest, DisabledBehaviourWakesButDoesNotEnableOrStart) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&journal_);
  // Switched off before it was ever awake, so no OnDisable is due. Awake depends on the object
  // alone; the enabled flag holds back OnEnable, Start and the updates.
  r->set_enabled(false);
  go->SetActive(true);
  Step();
  EXPECT_EQ(journal_, (Journal{"a.Awake"}));
  r->set_enabled(true);
  Step();
  EXPECT_EQ(journal_, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  r->set_enabled(false);
  Step();
  EXPECT_EQ(journal_.back(), "a.OnDisable");
}

TEST_F(BehaviourTest, ChildOfInactiveParentFollowsTheParent) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>(&journal_);
  // Drops the child's Awake and OnEnable, so the journal below shows just what the parent's switch
  // causes.
  journal_.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(journal_, (Journal{"c.OnDisable"}));
  Step();
  EXPECT_EQ(journal_, (Journal{"c.OnDisable"}));
  parent->SetActive(true);
  Step();
  // Start shows up here for the first time because no frame had run while the child was active.
  EXPECT_EQ(journal_, (Journal{"c.OnDisable", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(BehaviourTest, BehaviourCreatedDuringUpdateStartsInTheNextFrame) {
  // Makes one recorder, in its first Update only; without the flag each frame would add another.
  // The Start phase of that frame is already over, so the new one waits a frame, unlike an object
  // made inside a Start.
  struct Spawner : Behaviour {
    Journal* j = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      GameObject::Create("late")->AddComponent<Recorder>(j);
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>()->j = &journal_;
  Step();
  EXPECT_EQ(journal_, (Journal{"late.Awake", "late.OnEnable"}));
  Step();
  EXPECT_EQ(journal_, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(BehaviourTest, DestroyInAwakeStopsStartAndUpdate) {
  // Destroys the component, not its object, while AddComponent is still running. Since OnEnable
  // never came, OnDestroy follows Awake with no OnDisable between them.
  struct SelfDestruct : Recorder {
    using Recorder::Recorder;
    void Awake() override {
      Recorder::Awake();
      Object::Destroy(this);
    }
  };
  GameObject* go = GameObject::Create("a");
  go->AddComponent<SelfDestruct>(&journal_);
  Step();
  // Marked for destruction in Awake: never enabled, started or updated.
  EXPECT_EQ(journal_, (Journal{"a.Awake", "a.OnDestroy"}));
  // The object itself lives on without the component.
  EXPECT_EQ(go->GetComponent<SelfDestruct>(), nullptr);
}

TEST_F(BehaviourTest, DeactivatingInAwakeLeavesTheRestAsleep) {
  // Added first, so it wakes first. The activation has to look at the object again after each
  // Awake: going on regardless would enable this one and wake the second on an inactive object.
  struct Hider : Recorder {
    using Recorder::Recorder;
    void Awake() override {
      Recorder::Awake();
      gameObject()->SetActive(false);
    }
  };
  GameObject* tpl = GameObject::Create("t");
  tpl->SetActive(false);
  tpl->AddComponent<Hider>(&journal_, "hider");
  auto* second = tpl->AddComponent<Recorder>(&journal_, "second");
  tpl->SetActive(true);
  EXPECT_EQ(journal_, (Journal{"hider.Awake"}));
  EXPECT_FALSE(second->awake());
  EXPECT_FALSE(tpl->activeSelf());
}

TEST_F(BehaviourTest, LateUpdateAndFixedUpdateFollowTheirClock) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&journal_);
  r->record_fixed_update = true;
  journal_.clear();
  // Half of the 0.1 s frame used below, and exactly half in floating point too, so the number of
  // fixed steps does not hang on rounding.
  Time::setFixedDeltaTime(0.05f);
  Step(1, 0.1f);  // FixedUpdate runs before Start: none in the first frame
  EXPECT_EQ(journal_, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  journal_.clear();
  Step(1, 0.1f);
  // 0.1 s holds two steps of 0.05 s. There are two and not four, so the steps missed before Start
  // are not made up later.
  EXPECT_EQ(journal_, (Journal{"a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  journal_.clear();
  Time::setTimeScale(0.5f);
  // At half speed the frame is worth 0.05 s of scaled time, which is one fixed step.
  Step(1, 0.1f);
  EXPECT_EQ(journal_, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(BehaviourTest, ExceptionInACallbackIsLoggedAndOthersStillRun) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom in update"); }
  };
  Debug::SetEchoToStderr(false);
  LogCapture log;
  // Created before the recorder, so it throws earlier in the same walk; the recorder's calls prove
  // that the walk goes on.
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("a")->AddComponent<Recorder>(&journal_);
  Step(2);
  Debug::SetEchoToStderr(true);
  // One for each of the two frames: a behaviour that throws is not taken out of the walk.
  EXPECT_EQ(log.Count(LogType::Exception), 2);
  EXPECT_TRUE(log.Contains("boom in update"));
  EXPECT_EQ(journal_.back(), "a.LateUpdate");
}

TEST_F(BehaviourTest, PauseAndQuitReachAwakeBehavioursOnActiveObjects) {
  GameObject::Create("a")->AddComponent<Recorder>(&journal_);
  // Never active, so never awake: it gets no pause, no quit and, at the end, no OnDestroy, and
  // leaves no trace in the journal.
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  off->AddComponent<Recorder>(&journal_);
  Step();
  journal_.clear();
  player_.RequestPause(true);
  EXPECT_TRUE(journal_.empty());  // delivered by the next frame, before its Update
  Step();
  player_.RequestPause(true);  // no second call for the same state
  Step();
  player_.SetPaused(false);  // at once, between frames
  player_.RequestQuit();
  Step();
  Step();  // nothing runs after quit
  // Read by frames: the first delivers the pause and still updates, the second just updates
  // because the state did not change. Pause(false) is written between frames by SetPaused. The
  // third frame delivers the quit and tears the world down with no Update, and the fourth adds
  // nothing.
  EXPECT_EQ(journal_, (Journal{"a.Pause(true)", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate", "a.Pause(false)", "a.Quit",
                                 "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(player_.paused());
  EXPECT_TRUE(World::Instance().roots().empty());
  EXPECT_TRUE(player_.hasQuit());
}

// ---- the life cycle as game code sees it: calls and their order across creation,
// activation and destruction ----

TEST_F(BehaviourTest, CreationActivationAndDestructionInOneFrame) {
  // Made in the order C, D, A so that creation order and the order of the names differ, and the
  // journal shows which of them is followed.
  Recorder* c = Make("C");
  Recorder* d = Make("D");
  Recorder* a = Make("A");
  EXPECT_EQ(Take(journal_), "C.Awake C.OnEnable D.Awake D.OnEnable A.Awake A.OnEnable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(journal_),
            "C.Start D.Start A.Start C.Update D.Update A.Update C.LateUpdate D.LateUpdate A.LateUpdate");

  bool d_present_after_destroy = false;
  a->on_update = [&](Recorder&) {
    Make("B");
    // A updates last of the three, so C has had its Update by now and loses only its LateUpdate.
    c->gameObject()->SetActive(false);
  };
  a->on_late_update = [&](Recorder&) {
    // Destroy takes effect after the LateUpdate walk. Until then D can still be found with its
    // component, which is noted here because the check after the frame would come too late.
    Object::Destroy(d->gameObject());
    d_present_after_destroy = GameObject::Find("D") != nullptr && d->gameObject()->GetComponent<Recorder>();
  };
  // A Ref reads as null once its object is destroyed; the plain pointer d must not be used after
  // this frame.
  Ref<GameObject> d_ref = d->gameObject();
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(journal_),
            "C.Update D.Update A.Update B.Awake B.OnEnable C.OnDisable "
            "D.LateUpdate A.LateUpdate D.OnDisable D.OnDestroy");
  EXPECT_TRUE(d_present_after_destroy);
  EXPECT_FALSE(d_ref);

  // Left in place, the hooks would make another B in each frame and use the destroyed D.
  a->on_update = nullptr;
  a->on_late_update = nullptr;
  player_.StepFrame(kFrame);
  // B, made in the last frame's Update, starts now and updates behind A. C is missing because its
  // object is still off.
  EXPECT_EQ(Take(journal_), "B.Start A.Update B.Update A.LateUpdate B.LateUpdate");

  // Coming back: OnEnable again, but no second Awake or Start; Update in creation order.
  c->gameObject()->SetActive(true);
  EXPECT_EQ(Take(journal_), "C.OnEnable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(journal_), "C.Update A.Update B.Update C.LateUpdate A.LateUpdate B.LateUpdate");
}

TEST_F(BehaviourTest, AwakeWaitsForTheFirstActivation) {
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
    auto* b = go->AddComponent<Recorder>(&journal_, "X");
    player_.RunFrames(2, kFrame);
    EXPECT_EQ(Take(journal_), "");
    EXPECT_FALSE(b->awake());

    // The parent comes first, then the child. With both off, the first call wakes nothing, as the
    // child is still off itself; in the other rows one of the two calls changes nothing. Each way,
    // one Awake and one OnEnable result.
    parent->SetActive(true);
    go->SetActive(true);
    EXPECT_EQ(Take(journal_), "X.Awake X.OnEnable");
    player_.StepFrame(kFrame);
    EXPECT_EQ(Take(journal_), "X.Start X.Update X.LateUpdate");
    // A second activation cycle wakes nothing again.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(journal_), "X.OnDisable X.OnEnable");
    // DestroyImmediate makes its calls before it returns, child included, so the next row starts
    // from an empty journal.
    Object::DestroyImmediate(parent);
    EXPECT_EQ(Take(journal_), "X.OnDisable X.OnDestroy");
  }
}

TEST_F(BehaviourTest, DisablingTheBehaviourStopsItsUpdatesOnly) {
  Recorder* x = Make("X");
  player_.StepFrame(kFrame);
  Take(journal_);
  x->set_enabled(false);
  // The second call returns at the comparison in set_enabled, so one OnDisable is written, not
  // two.
  x->set_enabled(false);  // no change, no call
  EXPECT_EQ(Take(journal_), "X.OnDisable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(journal_), "");
  EXPECT_TRUE(x->gameObject()->activeInHierarchy());
  x->set_enabled(true);
  EXPECT_EQ(Take(journal_), "X.OnEnable");
  player_.StepFrame(kFrame);
  // No Start here: it ran in the first frame and is not repeated after a pause in being enabled.
  EXPECT_EQ(Take(journal_), "X.Update X.LateUpdate");
}

TEST_F(BehaviourTest, ABehaviourDisabledInAwakeStartsWhenFirstEnabled) {
  // The hook disables the behaviour inside its own Awake, before OnEnable was called, so neither
  // OnEnable nor OnDisable follows. Start stays owed until the first enabling, even though two
  // frames pass.
  Recorder* x = Make("X", [](Recorder& self) { self.set_enabled(false); });
  player_.RunFrames(2, kFrame);
  EXPECT_EQ(Take(journal_), "X.Awake");
  x->set_enabled(true);
  EXPECT_EQ(Take(journal_), "X.OnEnable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(journal_), "X.Start X.Update X.LateUpdate");
}

TEST_F(BehaviourTest, DestroyingInAwakeStopsStartAndUpdate) {
  struct Row {
    const char* name;
    // Run from Awake, as the constructor's hook.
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
    // The ways to destroy may differ in when OnDestroy comes and in what else is called, so the
    // text is searched for what must and must not be there instead of being compared whole.
    std::string events = Take(journal_);
    EXPECT_EQ(events.find("X.Start"), std::string::npos) << events;
    EXPECT_EQ(events.find("X.Update"), std::string::npos) << events;
    EXPECT_NE(events.find("X.OnDestroy"), std::string::npos) << events;
    // rfind with position 0 can match at the very start only, which makes it a test for a prefix:
    // Awake is the first call.
    EXPECT_EQ(events.rfind("X.Awake", 0), 0u) << events;
    EXPECT_FALSE(ref);
  }
}

TEST_F(BehaviourTest, StartRunsOnceBeforeTheFirstUpdateEvenWhenCreatedInStart) {
  Recorder* a = Make("A");
  // Makes B inside the Start walk, which therefore has to take in behaviours added while it runs.
  // One made during Update would wait for the next frame.
  a->on_start = [&](Recorder&) { Make("B"); };
  Take(journal_);
  player_.StepFrame(kFrame);
  // B, made during the Start phase, starts in the same phase and updates this frame.
  EXPECT_EQ(Take(journal_), "A.Start B.Awake B.OnEnable B.Start A.Update B.Update A.LateUpdate B.LateUpdate");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(journal_), "A.Update B.Update A.LateUpdate B.LateUpdate");
}

TEST_F(BehaviourTest, AnExceptionInALifeCycleCallIsLoggedAndTheFrameGoesOn) {
  LogCapture capture;
  QuietLog quiet;
  Recorder* a = Make("A");
  Make("B");
  Take(journal_);
  // The recorder writes its entry before it runs the hook, so A.Update is in the journal although
  // the hook throws.
  a->on_update = [](Recorder&) { throw std::runtime_error("update failed"); };
  a->on_late_update = [](Recorder&) { throw std::logic_error("late update failed"); };
  player_.RunFrames(2, kFrame);
  EXPECT_EQ(Take(journal_),
            "A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate "
            "A.Update B.Update A.LateUpdate B.LateUpdate");
  // Two frames with two throws each, one in Update and one in LateUpdate.
  EXPECT_EQ(capture.Count(LogType::Exception), 4);
  EXPECT_TRUE(capture.Contains(LogType::Exception, "update failed"));
  EXPECT_TRUE(capture.Contains(LogType::Exception, "late update failed"));
}

// ---- named methods and Invoke ----

class Target : public Behaviour {
 public:
  // Covers the three shapes of a method: no parameter, a value and a const reference. The
  // reference is dropped for the type check, so Say is listed as taking std::string.
  Target() {
    RegisterMethod("Ping", &Target::Ping);
    RegisterMethod("Add", &Target::Add);
    RegisterMethod("Say", &Target::Say);
  }
  void Ping() { calls.push_back("Ping"); }
  void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  std::vector<std::string> calls;
};

TEST_F(BehaviourTest, CallMethodPassesTheArgument) {
  auto* t = GameObject::Create("t")->AddComponent<Target>();
  EXPECT_TRUE(t->CallMethod("Add", 4));
  EXPECT_TRUE(t->CallMethod("Say", std::string("hi")));
  EXPECT_TRUE(t->CallMethod("Say", "lit"));
  EXPECT_TRUE(t->CallMethod("Ping", 99));  // no parameter: the argument is ignored
  EXPECT_FALSE(t->CallMethod("Missing"));
  // The type is checked before the method is entered, so this call leaves no entry in the list
  // compared below.
  EXPECT_THROW(t->CallMethod("Add", std::string("x")), std::invalid_argument);
  EXPECT_EQ(t->calls, (std::vector<std::string>{"Add 4", "Say hi", "Say lit", "Ping"}));
}

TEST_F(BehaviourTest, AMethodTellsWhatArgumentItTakesWithoutBeingCalled) {
  auto* t = GameObject::Create("t")->AddComponent<Target>();
  EXPECT_EQ(t->MethodParameterType("Missing"), nullptr);
  ASSERT_NE(t->MethodParameterType("Ping"), nullptr);
  EXPECT_EQ(*t->MethodParameterType("Ping"), typeid(void));
  EXPECT_EQ(*t->MethodParameterType("Add"), typeid(int));
  EXPECT_EQ(*t->MethodParameterType("Say"), typeid(std::string));
  struct Row {
    const char* method;
    std::any arg;
    bool accepted;
  } rows[] = {
      {"Ping", {}, true},           {"Ping", 3.5, true},  // no parameter: anything, ignored
      {"Add", 4, true},             {"Add", 4L, false},     {"Add", std::string("4"), false}, {"Add", {}, false},
      {"Say", std::string("x"), true}, {"Say", "literal", true}, {"Say", 1, false},
      {"Missing", {}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.method) + " with " + row.arg.type().name());
    EXPECT_EQ(t->MethodAccepts(row.method, row.arg), row.accepted);
    // Holds MethodAccepts to what CallMethod really does: accepted means no throw, refused means a
    // throw. A missing method is neither, since CallMethod returns false for it, so that row is
    // left out.
    if (row.accepted) {
      EXPECT_NO_THROW(t->CallMethod(row.method, row.arg));
    } else if (t->HasMethod(row.method)) {
      EXPECT_THROW(t->CallMethod(row.method, row.arg), std::invalid_argument);
    }
  }
  EXPECT_EQ(t->calls, (std::vector<std::string>{"Ping", "Ping", "Add 4", "Say x", "Say literal"}));
}

// Registers a method from outside its constructor, and one that registers another when called.
class Learner : public Target {
 public:
  // The base constructor has already registered its three methods, so this one is added behind
  // them in the same table.
  Learner() { RegisterMethod("Grow", &Learner::Grow); }
  void Learn() { RegisterMethod("Learnt", &Learner::Ping); }
  // Registers while CallMethod still holds the table, so the use count is above one and OwnMethods
  // makes a copy to add to. The function now running stays in the old table and can finish with
  // its push_back.
  void Grow() {
    RegisterMethod("Grown", &Learner::Ping);
    calls.push_back("Grow");
  }
};

// Every instance registers the same methods, through one table.
class Hearer : public Behaviour {
 public:
  Hearer() {
    // The lambda runs for the first Hearer made in the process; later ones take the finished
    // table. Its this is used for registering only: the stored calls get their behaviour as an
    // argument, so sharing them does not tie them to the first instance.
    RegisterMethodsOnce([this] {
      RegisterMethod("Hear", &Hearer::Hear);
      RegisterMethod("Count", &Hearer::Count);
    });
  }
  void Hear() { heard.push_back("Hear"); }
  void Count(int n) { heard.push_back("Count " + std::to_string(n)); }
  std::vector<std::string> heard;
};

class LoudHearer : public Hearer {
 public:
  // The table taken from Hearer is shared, so this registration first makes a private copy. Plain
  // Hearers never see Shout.
  LoudHearer() { RegisterMethod("Shout", &LoudHearer::Hear); }
};

TEST_F(BehaviourTest, ACopyAndItsOriginalKeepTheirOwnMethodsOnceEitherLearnsMore) {
  auto* original = GameObject::Create("o")->AddComponent<Learner>();
  // Shares the original's table until one of the two registers something.
  auto* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  copy->Learn();
  EXPECT_TRUE(copy->HasMethod("Learnt"));
  EXPECT_FALSE(original->HasMethod("Learnt"));
  EXPECT_TRUE(copy->CallMethod("Add", 2));
  // The call returns true although the method replaced the table it was found in.
  EXPECT_TRUE(original->CallMethod("Grow"));  // registers while its own table runs the call
  EXPECT_TRUE(original->HasMethod("Grown"));
  EXPECT_FALSE(copy->HasMethod("Grown"));
  // Copied after Grow ran, so it has Grown from the original, but not what the first copy learnt
  // on its own.
  auto* later = Instantiate(original);
  EXPECT_TRUE(later->HasMethod("Grown"));
  EXPECT_FALSE(later->HasMethod("Learnt"));
  EXPECT_EQ(original->calls, (std::vector<std::string>{"Grow"}));
  EXPECT_EQ(copy->calls, (std::vector<std::string>{"Add 2"}));
}

TEST_F(BehaviourTest, MethodsRegisteredOnceReachEveryInstanceAndASubclassAddsItsOwn) {
  auto* first = GameObject::Create("a")->AddComponent<Hearer>();
  // Made between the two plain ones, so that second would show a Shout that had slipped into the
  // shared table.
  auto* loud = GameObject::Create("b")->AddComponent<LoudHearer>();
  auto* second = GameObject::Create("c")->AddComponent<Hearer>();
  for (Hearer* l : {first, second, static_cast<Hearer*>(loud)}) {
    EXPECT_TRUE(l->CallMethod("Hear"));
    EXPECT_TRUE(l->CallMethod("Count", 3));
    EXPECT_EQ(l->heard, (std::vector<std::string>{"Hear", "Count 3"}));
  }
  EXPECT_TRUE(loud->CallMethod("Shout"));
  EXPECT_FALSE(first->HasMethod("Shout"));
  EXPECT_FALSE(second->HasMethod("Shout"));
  // Shout is bound to Hear, which makes a third entry after Hear and Count.
  EXPECT_EQ(loud->heard.size(), 3u);
  EXPECT_TRUE(first->heard.size() == 2 && second->heard.size() == 2);
}

// Rests its Update when told to; counts the Updates it gets.
class Rester : public Behaviour {
 public:
  using RestsUpdate = Rester;
  void Update() override { ++updates; }
  void Rest(bool rest) { RestUpdate(rest); }
  int updates = 0;
};

// Keeps the resting class's Update.
class QuietRester : public Rester {};

// Has an Update of its own: runs whatever the class above says.
class BusyRester : public Rester {
 public:
  // Calls the base as well, so updates counts the frames for this class just as for the others and
  // one table of expected numbers serves all three.
  void Update() override {
    Rester::Update();
    ++own;
  }
  int own = 0;
};

// Gives each type a plain function of one signature, which the rows below can hold as a pointer.
template <class T>
Rester* AddRester(GameObject* go) {
  return go->AddComponent<T>();
}

TEST_F(BehaviourTest, ABehaviourThatRestsLeavesTheUpdateWalkUntilWoken) {
  struct Row {
    const char* name;
    Rester* (*make)(GameObject*);
    bool rests;
  };
  const Row rows[] = {
      {"the resting class", &AddRester<Rester>, true},
      {"a subclass keeping its Update", &AddRester<QuietRester>, true},
      {"a subclass with its own Update", &AddRester<BusyRester>, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameObject* go = GameObject::Create("r");
    Rester* r = row.make(go);
    // Sits behind the rester on the same object, to show that leaving a gap in the walk does not
    // disturb what follows.
    Recorder* after = go->AddComponent<Recorder>(&journal_, "after");
    Step();
    ASSERT_EQ(r->updates, 1);
    r->Rest(true);
    EXPECT_EQ(r->updateResting(), row.rests);
    Step();
    Step();
    // One Update from before the rest. A class that rests stays at 1 through the two frames;
    // BusyRester, for which RestUpdate does nothing, goes on to 3.
    EXPECT_EQ(r->updates, row.rests ? 1 : 3);
    // The others still run, in their order.
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "after.Update"), 3);
    r->Rest(false);
    EXPECT_FALSE(r->updateResting());
    Step();
    EXPECT_EQ(r->updates, row.rests ? 2 : 4);
    // A copy of one at rest runs until it rests itself.
    r->Rest(true);
    GameObject* copy = Instantiate(go);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Rester>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->updateResting());
    // The copy takes over the original's count, so its own Update is measured from here and not
    // from zero.
    const int copied_before = copied->updates;
    Step();
    EXPECT_EQ(copied->updates, copied_before + 1);
    // The original did not wake with its copy: it stays at 2, while the busy one, at 4 before this
    // frame, is now at 5.
    EXPECT_EQ(r->updates, row.rests ? 2 : 5);
    Object::DestroyImmediate(copy);
    Object::DestroyImmediate(go);
    (void)after;
    journal_.clear();
  }
}

// The walks' lists take new behaviours at their ends and drop the dead, rather than being made
// again: after every kind of change they must walk what a list made afresh would, in its order.
TEST_F(BehaviourTest, WalksFollowEveryChangeOfTheBehavioursInCreationOrder) {
  Recorder* a = Make("a");
  Rester* r = AddRester<Rester>(GameObject::Create("r"));
  Make("b");
  Make("c");
  Step();
  // Keeps the Update and LateUpdate entries, joined by spaces, and drops Awake, Start and the
  // rest, which are not part of these walks. Clearing the journal makes each row see its own frame
  // only.
  auto walks = [this] {
    std::string out;
    for (const std::string& e : journal_)
      if (e.ends_with(".Update") || e.ends_with(".LateUpdate")) out += (out.empty() ? "" : " ") + e;
    journal_.clear();
    return out;
  };
  // Looks recorders up by name because d, e and f are made inside the rows, where their pointers
  // are not kept.
  auto find = [](const char* name) { return GameObject::Find(name)->GetComponent<Recorder>(); };
  journal_.clear();
  // The rows build on each other: each changes the world the row before it left, so they cannot be
  // reordered or run alone. The rester writes no journal and is followed by its count.
  const struct {
    const char* name;
    std::function<void()> change;
    const char* walked;
    int rester_updates;  // since the row before
  } rows[] = {
      {"nothing", [] {}, "a.Update b.Update c.Update a.LateUpdate b.LateUpdate c.LateUpdate", 1},
      {"one made", [this] { Make("d"); }, "a.Update b.Update c.Update d.Update a.LateUpdate b.LateUpdate c.LateUpdate d.LateUpdate", 1},
      {"one at rest", [r] { r->Rest(true); }, "a.Update b.Update c.Update d.Update a.LateUpdate b.LateUpdate c.LateUpdate d.LateUpdate", 0},
      {"one destroyed", [&] { Object::DestroyImmediate(find("b")->gameObject()); },
       "a.Update c.Update d.Update a.LateUpdate c.LateUpdate d.LateUpdate", 0},
      {"one made in an Update",
       [&, this] { a->on_update = [this](Recorder& self) { Make("e"); self.on_update = nullptr; }; },
       "a.Update c.Update d.Update a.LateUpdate c.LateUpdate d.LateUpdate", 0},
      {"woken", [r] { r->Rest(false); },
       "a.Update c.Update d.Update e.Update a.LateUpdate c.LateUpdate d.LateUpdate e.LateUpdate", 1},
      {"one destroyed by another's Update",
       [&] {
         find("c")->on_update = [&](Recorder& self) {
           // c is walked ahead of d, so d is gone before its turn and gets no Update in this very
           // frame. The list must bear losing an entry further on while it is being walked.
           Object::DestroyImmediate(find("d")->gameObject());
           self.on_update = nullptr;
         };
       },
       "a.Update c.Update e.Update a.LateUpdate c.LateUpdate e.LateUpdate", 1},
      {"one put last", [&] { World::Instance().RequeueLast(a); },
       "c.Update e.Update a.Update c.LateUpdate e.LateUpdate a.LateUpdate", 1},
      {"one made and one destroyed",
       [&, this] {
         Make("f");
         Object::DestroyImmediate(find("e")->gameObject());
       },
       "c.Update a.Update f.Update c.LateUpdate a.LateUpdate f.LateUpdate", 1},
      {"nothing again", [] {}, "c.Update a.Update f.Update c.LateUpdate a.LateUpdate f.LateUpdate", 1},
  };
  for (const auto& row : rows) {
    // The count runs on through the rows, so each is judged by the difference over its one frame.
    const int updates = r->updates;
    row.change();
    Step();
    EXPECT_EQ(walks(), row.walked) << row.name;
    EXPECT_EQ(r->updates - updates, row.rester_updates) << row.name;
  }
}

TEST_F(BehaviourTest, InvokeRunsAfterTheDelayInScaledTime) {
  auto* t = GameObject::Create("t")->AddComponent<Target>();
  // A step is 0.1 s here: the call is not yet due at 0.2 s and runs in the frame that reaches 0.3
  // s.
  t->Invoke("Ping", 0.25f);
  EXPECT_TRUE(t->IsInvoking("Ping"));
  Step(2);  // 0.2 s
  EXPECT_TRUE(t->calls.empty());
  Step(1);  // 0.3 s
  EXPECT_EQ(t->calls.size(), 1u);
  EXPECT_FALSE(t->IsInvoking());
  Time::setTimeScale(0.5f);
  // The delay counts scaled time: at half speed a step adds 0.05 s, so 0.1 s takes two steps.
  t->Invoke("Ping", 0.1f);
  Step(1);  // 0.05 s scaled
  EXPECT_EQ(t->calls.size(), 1u);
  Step(1);
  EXPECT_EQ(t->calls.size(), 2u);
}

TEST_F(BehaviourTest, InvokeWithNoDelayWaitsForTheNextFrame) {
  auto* t = GameObject::Create("t")->AddComponent<Target>();
  Step();
  // Even with no delay the method is not called from inside Invoke; the call is queued and the
  // next frame makes it.
  t->Invoke("Ping", 0);
  EXPECT_TRUE(t->calls.empty());
  Step();
  EXPECT_EQ(t->calls.size(), 1u);
}

TEST_F(BehaviourTest, InvokeRepeatingAndCancel) {
  auto* t = GameObject::Create("t")->AddComponent<Target>();
  t->InvokeRepeating("Ping", 0.1f, 0.2f);
  Step(5);  // 0.1, 0.3, 0.5
  EXPECT_EQ(t->calls.size(), 3u);
  t->CancelInvoke("Ping");
  // The repeats at 0.7 s and 0.9 s would fall in these frames, so an unchanged count shows the
  // cancel worked.
  Step(5);
  EXPECT_EQ(t->calls.size(), 3u);
  Debug::SetEchoToStderr(false);
  LogCapture log;
  // A rate of 0 is refused with a logged error and nothing is queued, so IsInvoking stays false.
  t->InvokeRepeating("Ping", 0, 0);
  Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains("repeat rate"));
  EXPECT_FALSE(t->IsInvoking());
}

TEST_F(BehaviourTest, InvokeDiesWithItsBehaviourAndRunsWhileDisabled) {
  auto* t = GameObject::Create("t")->AddComponent<Target>();
  t->set_enabled(false);
  // Timed calls do not look at the enabled flag: this one runs although Update would not.
  t->Invoke("Ping", 0.1f);
  Step();
  EXPECT_EQ(t->calls.size(), 1u);
  Ref<Target> ref(t);
  t->Invoke("Ping", 0.1f);
  // Destroyed with a call still pending. The three frames go past its due time of 0.1 s, when the
  // behaviour no longer exists.
  Object::Destroy(t->gameObject());
  Step(3);
  EXPECT_FALSE(ref);
}

TEST_F(BehaviourTest, InvokeOfAnUnknownMethodIsLogged) {
  auto* t = GameObject::Create("t")->AddComponent<Target>();
  Debug::SetEchoToStderr(false);
  LogCapture log;
  // Invoke does not check the name. It is looked up when the call is due, so the error is logged
  // by the frame and not here.
  t->Invoke("Nope", 0);
  Step();
  Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains(LogType::Error, "Nope"));
}

}  // namespace
}  // namespace engine
