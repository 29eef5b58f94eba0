/*
 * Drives object destruction through a player's frames and compares the events that Recorder
 * components write to a shared journal with the expected ones. Weak Ref handles watch the same
 * objects from outside, since they read null once an object is marked dead and may be read after
 * its memory is gone. Take empties the journal, so a check that follows it sees only what happened
 * since. Two tests need no player: one counts the holders of objects in different kinds of
 * storage, the other checks where names are kept.
 */
#include "engine/object.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/recorder_test_support.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

// A quarter is exact in binary, so sums of frames meet a delay without rounding: four frames are
// exactly 1 s.
constexpr float kQuarterFrame = 0.25f;

class DestroyTest : public test_util::PlayerTest {
 protected:
  // A recorder on a new object named `label`, writing to the journal.
  Recorder* Make(const std::string& label, Transform* parent = nullptr) {
    return GameObject::Create(label, parent)->AddComponent<Recorder>(&journal_, label);
  }
};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  struct Killer : Behaviour {
    Ref<GameObject> victim;
    // Noted during Update, because after the step the victim is gone either way and the test could
    // not tell whether it went at once or at the frame's end.
    bool seen_after = false;
    void Update() override {
      if (!victim) return;
      Object::Destroy(victim.get());
      seen_after = victim && GameObject::Find("victim") != nullptr;  // still present this frame
    }
  };
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>(&journal_);
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->victim = victim;
  Ref<GameObject> ref(victim);
  Step();
  EXPECT_TRUE(killer->seen_after);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  // The victim updated in its last frame (it comes first), then went away.
  EXPECT_EQ(journal_, (Journal{"victim.Awake", "victim.OnEnable", "victim.Start", "victim.Update",
                               "victim.OnDisable", "victim.OnDestroy"}));
}

TEST_F(DestroyTest, DestroyWithADelayWaitsInScaledTime) {
  GameObject* go = GameObject::Create("timed");
  Ref<GameObject> ref(go);
  Object::Destroy(go, 0.3f);
  // At half speed five steps add 0.25 s, short of the 0.3 s delay. Counted in unscaled time they
  // would be 0.5 s and the object would already be gone.
  Time::setTimeScale(0.5f);
  Step(5);  // 0.25 s of scaled time
  EXPECT_TRUE(ref);
  Step(1);  // 0.3 s
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyImmediateIsImmediateAndTakesTheChildren) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>(&journal_);
  Ref<GameObject> child_ref(child);
  Ref<Recorder> rec(child->GetComponent<Recorder>());
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(rec);
  EXPECT_TRUE(World::Instance().roots().empty());
  // No frame runs before the destruction, so there is no Start or Update, but a behaviour that
  // woke still gets OnDisable and OnDestroy.
  EXPECT_EQ(journal_, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
  Object::DestroyImmediate(parent);  // a second time does nothing (the pointer is still valid memory until the frame ends)
  Step();
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&journal_);
  Object::Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), r);  // until the end of the frame
  Step();
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go->alive());
  // A frame did run here, yet there is no Start or Update: a component scheduled for destruction
  // before its first frame is not started.
  EXPECT_EQ(journal_, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(DestroyTest, TheTransformCannotBeDestroyedAlone) {
  GameObject* go = GameObject::Create("a");
  // The error is expected, so its echo is switched off for the call only; the switch is static and
  // would otherwise stay off for later tests.
  Debug::SetEchoToStderr(false);
  LogCapture log;
  Object::DestroyImmediate(go->transform());
  Debug::SetEchoToStderr(true);
  EXPECT_TRUE(go->transform()->alive());
  EXPECT_TRUE(log.Contains(LogType::Error, "Can't destroy Transform"));
}

TEST_F(DestroyTest, OnDestroyMayDestroyOthersInTheSameFrame) {
  struct Chain : Behaviour {
    Ref<GameObject> next;
    void OnDestroy() override {
      // Runs while the end-of-frame destruction is under way. The single Step below must still
      // take `b`, so objects scheduled during that pass belong to the same pass.
      if (next) Object::Destroy(next.get());
    }
  };
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> rb(b);
  Object::Destroy(a);
  Step();
  EXPECT_FALSE(rb);
}

TEST_F(DestroyTest, InstanceIdsAreUniqueAndRefsCompareByTarget) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
  Ref<GameObject> ra(a), ra2(a), rb(b);
  EXPECT_TRUE(ra == ra2);
  EXPECT_FALSE(ra == rb);
  // Converting to a handle of a base type takes another hold on the same record, so both handles
  // read the same object.
  Ref<Object> as_object = ra;
  EXPECT_EQ(as_object.get(), a);
  Ref<Behaviour> wrong_type(nullptr);
  EXPECT_FALSE(wrong_type);
}

// A handle outlives its object however the object was made: by new (the handles'
// record shares its block), on the stack, as a member of another object, or in a
// block the library made. It reads null after, and the object counts its holders.
TEST(RefTest, AHandleOutlivingItsObjectReadsNullWhereverTheObjectLived) {
  // The Object base is built before `inner` and takes the record in front of the block. `inner`
  // lies in that block too, but finds the record taken and gets one of its own.
  struct Outer : Object {
    Object inner{"inner"};
  };
  // The base is complete when this throws, so its destructor runs and the block goes back through
  // Object's operator delete. The object made next must still get a proper record.
  struct Throws : Object {
    Throws() : Object("throws") { throw std::runtime_error("no"); }
  };
  using Use = std::function<void(Object&)>;
  // Each case keeps its object alive only while `use` runs, so handles that `use` stores outside
  // are left without an object when the case returns.
  const std::pair<const char*, std::function<void(const Use&)>> cases[] = {
      {"new", [](const Use& use) { std::unique_ptr<Object> o(new Object("o")); use(*o); }},
      {"stack", [](const Use& use) { Object o("o"); use(o); }},
      {"member", [](const Use& use) { auto outer = std::make_unique<Outer>(); use(outer->inner); }},
      {"library's block", [](const Use& use) { auto o = std::make_shared<Object>("o"); use(*o); }},
      {"after a throwing constructor",
       [](const Use& use) {
         EXPECT_THROW(delete new Throws(), std::runtime_error);
         std::unique_ptr<Object> o(new Object("o"));
         use(*o);
       }},
  };
  for (const auto& [name, live] : cases) {
    SCOPED_TRACE(name);
    Ref<Object> kept, moved;
    live([&](Object& o) {
      // The object counts as one holder; `kept` and `copy` make three. The move hands its hold
      // over and leaves the count at 3, and `retargeted` raises it to 4 until Retarget(nullptr)
      // lets go.
      EXPECT_EQ(o.holders(), 1);
      kept = Ref<Object>(&o);
      Ref<Object> copy = kept;
      EXPECT_EQ(o.holders(), 3);
      moved = std::move(copy);
      EXPECT_EQ(o.holders(), 3);
      Ref<Object> retargeted(&o);
      retargeted.Retarget(nullptr);
      EXPECT_EQ(o.holders(), 3);
      EXPECT_EQ(kept.get(), &o);
      EXPECT_EQ(moved.get(), &o);
      EXPECT_TRUE(o.alive());
    });
    // The record is now kept by `kept` and `moved` alone. Reading through them touches the record,
    // not the destroyed object.
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_FALSE(moved);
    kept.reset();
    EXPECT_FALSE(kept);
  }
}

// A game object and its transform share one block, which goes when both objects and every
// handle to either are gone, in whatever order that happens.
TEST_F(DestroyTest, AnObjectAndItsTransformOutliveTheirHandlesInAnyOrder) {
  struct Row {
    const char* name;
    bool hold_object, hold_transform;
    bool release_object_first;  // of the handles, after the objects are freed
  };
  const Row rows[] = {
      {"no handle", false, false, false},
      {"object only", true, false, false},
      {"transform only", false, true, false},
      {"both, object's let go first", true, true, true},
      {"both, transform's let go first", true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameObject* go = GameObject::Create("held");
    GameObject* child = GameObject::Create("child", go->transform());
    Ref<GameObject> object;
    Ref<Transform> transform;
    Ref<Transform> child_transform(child->transform());
    if (row.hold_object) object = go;
    if (row.hold_transform) transform = go->transform();
    EXPECT_EQ(go->transform()->holders(), row.hold_transform ? 2 : 1);
    // The transform's record keeps a hold on the object's, which holders() subtracts: without a
    // handle 2 holds less 1 part read as 1, with one 3 less 1 read as 2.
    EXPECT_EQ(go->holders(), row.hold_object ? 2 : 1);
    Object::DestroyImmediate(go);
    // DestroyImmediate kills the objects but leaves their memory until the frame ends. Freeing
    // them here leaves the handles as the last holders, which is what the release order below is
    // about.
    World::Instance().FreeAllDead();
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(child_transform);
    // With both handles held, letting the object's go first must not free the block, since the
    // transform's record lies inside it. The last release of that record then passes on to the
    // object's record, which frees the block.
    if (row.release_object_first) {
      object.reset();
      transform.reset();
    } else {
      transform.reset();
      object.reset();
    }
  }
}

// Only what is named holds a name; a component answers with its object's, and one on no
// object keeps what it is given.
TEST(ObjectNameTest, NamesReadAsGivenWhereverTheyAreKept) {
  Object plain;
  EXPECT_EQ(plain.name(), "");
  plain.set_name("plain");
  EXPECT_EQ(plain.name(), "plain");
  Object copy(plain);
  EXPECT_EQ(copy.name(), "plain");
  // An empty name drops the string and reads fall back to the shared empty one. The copy made its
  // own string, so it keeps "plain".
  plain.set_name("");
  EXPECT_EQ(plain.name(), "");
  EXPECT_EQ(copy.name(), "plain");
  EXPECT_EQ(Object("given").name(), "given");

  struct Loose : Component {};
  Loose loose;
  EXPECT_EQ(loose.name(), "");
  loose.set_name("loose");
  EXPECT_EQ(loose.name(), "loose");
}

// ---- destruction and re-parenting as behaviours see them: each gets OnDisable
// and OnDestroy once, objects stay present until the frame ends, and moving an
// object between active and inactive parents (de)activates it ----

TEST_F(DestroyTest, EachBehaviourIsDisabledAndDestroyedOnce) {
  struct Row {
    const char* name;
    std::function<void(Recorder* parent, Recorder* child)> act;
    const char* expected;  // events of the frame in which `act` runs from Update
  } rows[] = {
      {"deactivated then destroyed",
       [](Recorder* p, Recorder*) {
         p->gameObject()->SetActive(false);
         Object::Destroy(p->gameObject());
       },
       "P.Update P.OnDisable C.OnDisable P.OnDestroy C.OnDestroy"},
      {"parent and child both destroyed",
       [](Recorder* p, Recorder* c) {
         Object::Destroy(c->gameObject());
         Object::Destroy(p->gameObject());
       },
       "P.Update"},
      {"destroyed twice",
       [](Recorder* p, Recorder*) {
         Object::Destroy(p->gameObject());
         Object::Destroy(p->gameObject());
         Object::Destroy(p);
       },
       "P.Update"},
      {"timed destroy overtaken by an immediate one",
       [](Recorder* p, Recorder*) {
         Object::Destroy(p->gameObject(), 0.5f);
         Object::DestroyImmediate(p->gameObject());
       },
       "P.Update P.OnDisable C.OnDisable P.OnDestroy C.OnDestroy"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Recorder* p = Make("P");
    Recorder* c = Make("C", p->gameObject()->transform());
    Ref<GameObject> parent_ref = p->gameObject();
    Ref<GameObject> child_ref = c->gameObject();
    Ref<Recorder> child_behaviour = c;
    player_.StepFrame(kQuarterFrame);
    // The first frame gets waking and starting out of the way; taking the journal here leaves only
    // the events that follow `act`'s frame onwards.
    Take(journal_);
    p->on_update = [&](Recorder& self) {
      // The hook removes itself first, so `act` runs in one frame although four are run.
      self.on_update = nullptr;
      row.act(&self, c);
    };
    // Four frames cover 1 s, so the 0.5 s timer of the last row runs out inside the run and must
    // not destroy the object a second time.
    player_.RunFrames(4, kQuarterFrame);
    std::string events = Take(journal_);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Rows that expect just "P.Update" leave the later order open, and the loop below checks that
    // each event comes exactly once.
    EXPECT_EQ(events.rfind(row.expected, 0), 0u) << events;
    for (const char* once : {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}) {
      size_t first = events.find(once);
      ASSERT_NE(first, std::string::npos) << once << " in " << events;
      EXPECT_EQ(events.find(once, first + 1), std::string::npos) << once << " twice in " << events;
    }
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(child_behaviour);
  }
}

TEST_F(DestroyTest, AChildDestroyedDuringUpdateIsPresentUntilTheFrameEnds) {
  Recorder* p = Make("P");
  Recorder* c = Make("C", p->transform());
  player_.StepFrame(kQuarterFrame);
  // Starts at a count no transform can have, so a hook that never ran fails the check.
  int children_after_destroy = -1;
  bool found_after_destroy = false;
  p->on_update = [&](Recorder& self) {
    self.on_update = nullptr;
    Object::Destroy(c->gameObject());
    children_after_destroy = self.transform()->childCount();
    found_after_destroy = self.transform()->Find("C") != nullptr && GameObject::Find("C") != nullptr;
  };
  player_.StepFrame(kQuarterFrame);
  EXPECT_EQ(children_after_destroy, 1);
  EXPECT_TRUE(found_after_destroy);
  EXPECT_EQ(p->transform()->childCount(), 0);
  EXPECT_EQ(p->transform()->Find("C"), nullptr);
}

TEST_F(DestroyTest, ABehaviourThatNeverWokeGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("sleeper");
  go->SetActive(false);
  // Added to an inactive object, the behaviour does not wake, and without an Awake it is owed no
  // OnDestroy either.
  go->AddComponent<Recorder>(&journal_, "S");
  Object::Destroy(go);
  Object::Destroy(static_cast<Object*>(nullptr));
  player_.StepFrame(kQuarterFrame);
  EXPECT_EQ(Take(journal_), "");
  EXPECT_EQ(GameObject::Find("sleeper"), nullptr);
}

TEST_F(DestroyTest, ADelayedDestroyFollowsScaledTime) {
  // The frames needed are the 1 s delay over 0.25 s times the scale: 1 / 0.125 = 8 at half speed,
  // 1 / 0.5 = 2 at double. At scale 0 the time never advances.
  struct Row {
    float time_scale;
    int frames_until_gone;  // 0: not within 12 frames
  } rows[] = {{1, 4}, {0.5f, 8}, {2, 2}, {0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.time_scale);
    Time::setTimeScale(row.time_scale);
    Ref<GameObject> go = GameObject::Create("timed");
    Object::Destroy(go.get(), 1.0f);
    int gone_at = 0;
    for (int frame = 1; frame <= 12 && !gone_at; ++frame) {
      player_.StepFrame(kQuarterFrame);
      if (!go) gone_at = frame;
    }
    EXPECT_EQ(gone_at, row.frames_until_gone);
    // The row at scale 0 leaves its object alive, so it is removed by hand.
    if (go) Object::DestroyImmediate(go.get());
  }
}

TEST_F(DestroyTest, MovingUnderAnInactiveParentDeactivatesAndBack) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  Recorder* x = Make("X");
  player_.StepFrame(kQuarterFrame);
  Take(journal_);

  x->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(x->gameObject()->activeInHierarchy());
  EXPECT_TRUE(x->gameObject()->activeSelf());
  // Read before any frame is run: SetParent itself disables the behaviour. The object's own active
  // flag stays set, which is why moving it back is enough to enable it again.
  EXPECT_EQ(Take(journal_), "X.OnDisable");
  player_.StepFrame(kQuarterFrame);
  EXPECT_EQ(Take(journal_), "");

  x->transform()->SetParent(nullptr);
  // Only OnEnable comes back; Awake and Start are not repeated for a behaviour that already had
  // them.
  EXPECT_EQ(Take(journal_), "X.OnEnable");
  player_.StepFrame(kQuarterFrame);
  EXPECT_EQ(Take(journal_), "X.Update X.LateUpdate");

  // An object that never woke wakes when moved under an active parent.
  GameObject* sleeper = GameObject::Create("sleeper", hidden->transform());
  sleeper->AddComponent<Recorder>(&journal_, "S");
  EXPECT_EQ(Take(journal_), "");
  sleeper->transform()->SetParent(x->transform());
  EXPECT_EQ(Take(journal_), "S.Awake S.OnEnable");
  player_.StepFrame(kQuarterFrame);
  // The newcomer's Start comes before any Update of the frame, and all Updates come before the
  // first LateUpdate.
  EXPECT_EQ(Take(journal_), "S.Start X.Update S.Update X.LateUpdate S.LateUpdate");
}

}  // namespace
}  // namespace engine
