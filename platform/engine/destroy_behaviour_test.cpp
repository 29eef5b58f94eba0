// Destruction and re-parenting edge cases: each behaviour gets OnDisable and
// OnDestroy once, objects stay present until the frame ends, and moving an
// object between active and inactive parents (de)activates it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/recorder_test_util.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {
namespace {

using test_util::Journal;
using test_util::Recorder;
using test_util::Take;

// A quarter second is exact in binary, so four frames add up to exactly 1 second.
constexpr float kFrame = 0.25f;

class DestroyBehaviourTest : public ::testing::Test {
 protected:
  Recorder* Make(const std::string& label, Transform* parent = nullptr) {
    return GameObject::Create(label, parent)->AddComponent<Recorder>(&log_, label);
  }

  // Declared before player_ and so destroyed after it: the recorders hold its address.
  Journal log_;
  Player player_;
};

TEST_F(DestroyBehaviourTest, EachBehaviourIsDisabledAndDestroyedOnce) {
  struct Row {
    const char* name;
    std::function<void(Recorder* parent, Recorder* child)> act;
    const char* expected;  // events of the frame in which `act` runs from Update
  } rows[] = {
      {"deactivated then destroyed",
       [](Recorder* p, Recorder*) {
         // Deactivating sends both OnDisable calls at once, before C had its Update. The Destroy
         // then adds only the OnDestroy calls.
         p->gameObject()->SetActive(false);
         Object::Destroy(p->gameObject());
       },
       "P.Update P.OnDisable C.OnDisable P.OnDestroy C.OnDestroy"},
      {"parent and child both destroyed",
       [](Recorder* p, Recorder* c) {
         // C is reached twice, by its own Destroy and through its parent. Only P.Update is fixed
         // as the start, because both objects live on until the frame ends.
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
         // DestroyImmediate does its work within the call, so C gets no Update. The timer would
         // run out at 0.5 s, inside the four frames run below, when the object is already gone,
         // and must not bring the events a second time.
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
    // One frame gets waking and starting out of the way and Take empties the journal, so events
    // begins with the frame in which act runs.
    player_.StepFrame(kFrame);
    Take(log_);
    p->on_update = [&](Recorder& self) {
      self.on_update = nullptr;
      row.act(&self, c);
    };
    player_.RunFrames(4, kFrame);
    std::string events = Take(log_);
    // rfind from position 0 is a starts-with test. What follows the prefix is checked only by the
    // counts below.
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

TEST_F(DestroyBehaviourTest, AChildDestroyedDuringUpdateIsPresentUntilTheFrameEnds) {
  Recorder* p = Make("P");
  Recorder* c = Make("C", p->transform());
  player_.StepFrame(kFrame);
  // -1 tells a hook that did not run from a child count of 0.
  int children_after_destroy = -1;
  bool found_after_destroy = false;
  p->on_update = [&](Recorder& self) {
    self.on_update = nullptr;
    Object::Destroy(c->gameObject());
    children_after_destroy = self.transform()->childCount();
    found_after_destroy = self.transform()->Find("C") != nullptr && GameObject::Find("C") != nullptr;
  };
  player_.StepFrame(kFrame);
  EXPECT_EQ(children_after_destroy, 1);
  EXPECT_TRUE(found_after_destroy);
  EXPECT_EQ(p->transform()->childCount(), 0);
  EXPECT_EQ(p->transform()->Find("C"), nullptr);
}

TEST_F(DestroyBehaviourTest, ABehaviourThatNeverWokeGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("sleeper");
  go->SetActive(false);
  // Added while the object is inactive, so Awake does not run, and without Awake no OnDestroy
  // follows.
  go->AddComponent<Recorder>(&log_, "S");
  Object::Destroy(go);
  Object::Destroy(static_cast<Object*>(nullptr));
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "");
  EXPECT_EQ(GameObject::Find("sleeper"), nullptr);
}

TEST_F(DestroyBehaviourTest, ADelayedDestroyFollowsScaledTime) {
  struct Row {
    float time_scale;
    // The count is 1.0 / (0.25 * time_scale): 1.0 / 0.125 = 8 at half speed, 1.0 / 0.5 = 2 at
    // double. At scale 0 the clock stands still and the object outlasts all 12 frames.
    int frames_until_gone;  // 0: not within 12 frames
  } rows[] = {{1, 4}, {0.5f, 8}, {2, 2}, {0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.time_scale);
    Time::setTimeScale(row.time_scale);
    Ref<GameObject> go = GameObject::Create("timed");
    Object::Destroy(go.get(), 1.0f);
    int gone_at = 0;
    for (int frame = 1; frame <= 12 && !gone_at; ++frame) {
      player_.StepFrame(kFrame);
      if (!go) gone_at = frame;
    }
    EXPECT_EQ(gone_at, row.frames_until_gone);
    // Only an object that outlived its row, as at scale 0, is still here to be removed by hand.
    if (go) Object::DestroyImmediate(go.get());
  }
}

TEST_F(DestroyBehaviourTest, MovingUnderAnInactiveParentDeactivatesAndBack) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  Recorder* x = Make("X");
  player_.StepFrame(kFrame);
  Take(log_);

  // SetParent changes the active state within the call: OnDisable is in the journal before another
  // frame runs. activeSelf stays true, so X can come back once its parents allow it.
  x->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(x->gameObject()->activeInHierarchy());
  EXPECT_TRUE(x->gameObject()->activeSelf());
  EXPECT_EQ(Take(log_), "X.OnDisable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "");

  // X woke and started long before, so it gets OnEnable again but no second Awake or Start.
  x->transform()->SetParent(nullptr);
  EXPECT_EQ(Take(log_), "X.OnEnable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "X.Update X.LateUpdate");

  // An object that never woke wakes when moved under an active parent.
  GameObject* sleeper = GameObject::Create("sleeper", hidden->transform());
  sleeper->AddComponent<Recorder>(&log_, "S");
  EXPECT_EQ(Take(log_), "");
  // X is active, so S wakes within the call. Its Start waits for the next frame and runs there
  // ahead of X's Update.
  sleeper->transform()->SetParent(x->transform());
  EXPECT_EQ(Take(log_), "S.Awake S.OnEnable");
  player_.StepFrame(kFrame);
  EXPECT_EQ(Take(log_), "S.Start X.Update S.Update X.LateUpdate S.LateUpdate");
}

}  // namespace
}  // namespace engine
