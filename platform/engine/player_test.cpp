/*
 * Steps a Player by hand and compares what test behaviours wrote into a Journal, an ordered list
 * of texts that must match entry for entry. The tests cover the order of phases in a frame, time
 * scaling, quitting, teardown and the order in which behaviours are visited. A player is made
 * before any objects, because its making gives the fresh world and time they depend on. Where a
 * journal is used it is declared before the player, so it outlives behaviours that may still write
 * to it during teardown.
 */
#include "engine/player.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/application.h"
#include "engine/instantiate.h"
#include "engine/native_messages.h"
#include "engine/recorder_test_support.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

using test_util::Journal;

// Writes one entry per phase it takes part in, so the journal shows the frame's order directly.
class Phases : public Behaviour {
 public:
  // Native messages, Invoke and animation events name their target by text, so these names must
  // match the ones the test passes.
  explicit Phases(Journal* j) : j_(j) {
    RegisterMethod("native", &Phases::Native);
    RegisterMethod("invoked", &Phases::Invoked);
    RegisterMethod("animated", &Phases::Animated);
  }
  void Native(const std::string&) { j_->push_back("native message"); }
  void Invoked() { j_->push_back("invoke"); }
  void Animated() { j_->push_back("animation event"); }
  void OnApplicationPause(bool) override { j_->push_back("pause"); }
  void FixedUpdate() override { j_->push_back("fixed"); }
  void Start() override { j_->push_back("start"); }
  void Update() override { j_->push_back("update"); }
  void LateUpdate() override { j_->push_back("late"); }
  void OnDestroy() override { j_->push_back("destroy"); }

  // Started between frames, it resumes in the coroutine phase of the next StepFrame and again at
  // the end of that same frame. Object::Destroy is deferred, so "destroy" is written after "end of
  // frame".
  static Coroutine Waits(Journal* j, GameObject* self) {
    co_await NextFrame();
    j->push_back("coroutine");
    co_await WaitForEndOfFrame();
    j->push_back("end of frame");
    Object::Destroy(self);
  }

 private:
  Journal* j_;
};

// A newcomer built by a scene load early in the frame: awake before the
// pause, not started before FixedUpdate, started in the same frame.
class Newcomer : public Behaviour {
 public:
  explicit Newcomer(Journal* j) : j_(j) {}
  void OnApplicationPause(bool) override { j_->push_back("newcomer pause"); }
  void FixedUpdate() override { j_->push_back("newcomer fixed"); }
  void Start() override { j_->push_back("newcomer start"); }
  void Update() override { j_->push_back("newcomer update"); }
  void LateUpdate() override { j_->push_back("newcomer late"); }

 private:
  Journal* j_;
};

TEST(PlayerTest, OneFrameRunsItsPhasesInOrder) {
  Journal j;
  Player player;
  // Equal to the frame's dt, so a frame holds exactly one fixed step; a step of 0.05 would give
  // two "fixed" entries. Set after the player is made, since that resets time.
  Time::setFixedDeltaTime(0.1f);
  auto* p = GameObject::Create("phases")->AddComponent<Phases>(&j);
  auto* anim = p->gameObject()->AddComponent<Animation>();
  AnimationClip* clip = AnimationClip::Create("wave", 1.0f);
  AnimationEvent event;
  // Lies within the first 0.1 s of the clip, so the event falls in the single frame under test.
  event.time = 0.05f;
  event.functionName = "animated";
  clip->AddEvent(event);
  anim->AddClip(clip, "wave");
  const std::string level = "player-test-every-phase";
  SceneManager::Register(level, [&j] {
    j.push_back("scene load");
    GameObject::Create("newcomer")->AddComponent<Newcomer>(&j);
  });
  player.StepFrame(0.1f);  // started; the next frame is the one under test
  j.clear();
  // The work is queued in another order than the one expected, so the result shows the loop's
  // order and not the order of the requests.
  anim->Play("wave");
  SceneManager::LoadScene(level, LoadSceneMode::Additive);
  p->StartCoroutine(Phases::Waits(&j, p->gameObject()));
  // Even with a delay of 0 it waits for the frame's Invoke phase and is not called on the spot.
  p->Invoke("invoked", 0);
  NativeMessages::Post("phases", "native", "");
  player.RequestPause(true);
  player.StepFrame(0.1f);
  // The registered function refers to the local journal, so it must not stay registered after the
  // test.
  SceneManager::Unregister(level);
  // "start" is missing because Phases started in the frame before, and "newcomer fixed" because
  // the newcomer had not started when the fixed step ran.
  EXPECT_EQ(j, (Journal{"scene load", "native message", "pause", "newcomer pause", "fixed", "newcomer start", "update",
                        "newcomer update", "coroutine", "invoke", "animation event", "late", "newcomer late",
                        "end of frame", "destroy"}));
}

TEST(PlayerTest, TimeAdvancesByTheFrameAndTheScale) {
  Player player;
  Time::setTimeScale(2);
  player.RunFrames(3, 0.1f);
  EXPECT_EQ(Time::frameCount(), 3);
  // Three frames of 0.1 s are 0.3 s of real time, and the scale of 2 makes them 0.6 s of game
  // time. The sums are floating point, hence the tolerances.
  EXPECT_NEAR(Time::time(), 0.6, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.3, 1e-5);
  EXPECT_NEAR(Time::deltaTime(), 0.2, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-6);
  Time::setTimeScale(0);
  player.StepFrame(0.1f);
  // Any frame length times a scale of 0 is exactly 0, so no tolerance is needed.
  EXPECT_EQ(Time::deltaTime(), 0);
}

TEST(PlayerTest, RunUntilReportsTheFramesItTook) {
  Player player;
  // The condition is checked after a frame has run, so it first holds after the fourth one.
  EXPECT_EQ(player.RunUntil([] { return Time::frameCount() >= 4; }, 0.1f, 10), 4);
  // Gives up after its 3 frames. The -1 cannot be mistaken for a number of frames.
  EXPECT_EQ(player.RunUntil([] { return false; }, 0.1f, 3), -1);
}

TEST(PlayerTest, ANewPlayerStartsFromAFreshWorld) {
  {
    Player first;
    GameObject::Create("leftover");
    first.RunFrames(5, 0.1f);
    Time::setTimeScale(3);
    // A second player while one lives is refused by an exception from the constructor.
    EXPECT_THROW(Player second, std::logic_error);
  }
  Player player(PlayerSettings{.data_path = "/data", .documents_path = "/docs", .cache_path = "/tmp/c"});
  // The object, frame count and time scale left by the first player must not show through.
  EXPECT_EQ(GameObject::Find("leftover"), nullptr);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Application::dataPath(), "/data");
  EXPECT_EQ(Application::persistentDataPath(), "/docs");
  // Not a setting of its own: it follows from the data path with "/Raw" added.
  EXPECT_EQ(Application::streamingAssetsPath(), "/data/Raw");
  EXPECT_EQ(Application::temporaryCachePath(), "/tmp/c");
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_EQ(Player::Current(), &player);
  Application::OpenURL("https://example.com/notice");
  EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"https://example.com/notice"}));
}

TEST(PlayerTest, ApplicationQuitEndsThePlayerAfterTheFrame) {
  Journal j;
  Player player;
  struct Quitter : Behaviour {
    Journal* j = nullptr;
    void Update() override {
      j->push_back("update");
      Application::Quit();
    }
    void LateUpdate() override { j->push_back("late"); }
    void OnApplicationQuit() override { j->push_back("quit"); }
  };
  GameObject::Create("q")->AddComponent<Quitter>()->j = &j;
  // Three frames are asked for but only one is journalled: the quit takes hold when the first
  // frame ends, after its LateUpdate, and the remaining steps run nothing.
  player.RunFrames(3, 0.1f);
  EXPECT_TRUE(player.hasQuit());
  EXPECT_FALSE(Application::isPlaying());
  EXPECT_EQ(j, (Journal{"update", "late", "quit"}));
}

// The quit runs every object's OnDisable and OnDestroy in its frame; the memory goes with the player.
TEST(PlayerTest, QuitRunsTheHooksAndLeavesTheFreeingToThePlayersEnd) {
  Journal j;
  // The destructor has its own entry, which separates the end of the object's life in the game
  // from the release of its memory.
  struct Saver : Behaviour {
    Journal* j = nullptr;
    ~Saver() override { j->push_back("freed"); }
    void OnDisable() override { j->push_back("disable"); }
    void OnDestroy() override { j->push_back("destroy"); }
  };
  // Declared outside the player's scope; it reads as empty once the object is destroyed, even
  // while the memory is still held.
  Ref<GameObject> object;
  {
    Player player;
    GameObject* go = GameObject::Create("saver");
    go->AddComponent<Saver>()->j = &j;
    GameObject::Create("child", go->transform());
    object = go;
    player.StepFrame(0.1f);
    player.Quit();
    EXPECT_FALSE(object);
    EXPECT_EQ(j, (Journal{"disable", "destroy"}));
    // The hooks have run but the memory waits, so pointers still held by code on the stack do not
    // dangle before the player ends.
    EXPECT_GT(World::Instance().waiting_to_free(), 0);
  }
  EXPECT_EQ(j, (Journal{"disable", "destroy", "freed"}));
  EXPECT_EQ(World::Instance().waiting_to_free(), 0);
}

TEST(PlayerTest, TeardownSurvivesOnDestroyThatCreatesObjects) {
  struct Respawner : Behaviour {
    // Each destroyed object makes another that would do the same, so a teardown that simply
    // repeated until nothing was left would not end.
    void OnDestroy() override { GameObject::Create("respawned")->AddComponent<Respawner>(); }
  };
  {
    Player player;
    GameObject::Create("r")->AddComponent<Respawner>();
    player.StepFrame(0.1f);
  }
  Player next;
  // The new player finds neither the respawned objects nor their behaviours.
  EXPECT_TRUE(World::Instance().roots().empty());
  EXPECT_EQ(World::Instance().behaviour_count(), 0);
}

// A player held by an object of the program's own (a benchmark's fixture) ends in the exit
// handlers, after the thread's objects: taking its tree down then, behaviours and all, ends cleanly.
TEST(PlayerTest, APlayerThatEndsWithTheProcessTakesItsObjectsDownCleanly) {
  // The threadsafe style runs the test binary again for the child process, so the child does not
  // inherit the state of tests run before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // std::exit destroys the static player in the child. Exit code 0 is the check: a crash during
  // that teardown would end the child differently.
  EXPECT_EXIT(
      {
        struct Leaving : Behaviour {
          // Reaches for another component of its object during teardown, so the Transform must
          // still be usable when this hook runs.
          void OnDestroy() override { GetComponent<Transform>()->set_localPosition({}); }
        };
        static Player player;
        Transform* root = GameObject::Create("root")->transform();
        for (int i = 0; i < 64; ++i) {
          GameObject* child = GameObject::Create("child", root);
          child->AddComponent<Leaving>();
          GameObject::Create("grandchild", child->transform());
        }
        // The walks' lists have grown before the end.
        Object::DestroyImmediate(Instantiate(root->gameObject()));
        root->gameObject()->SetActive(false);
        root->gameObject()->SetActive(true);
        player.StepFrame(0.1f);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(PlayerTest, ARequeuedBehaviourRunsLastFromTheNextWalkOn) {
  struct Named : Behaviour {
    Journal* j = nullptr;
    std::string tag;
    Behaviour* requeue = nullptr;  // sent to the end during this one's next update
    void Update() override {
      j->push_back(tag);
      // The exchange clears the field, so the move happens in one update and is not repeated in
      // later frames.
      if (requeue) World::Instance().RequeueLast(std::exchange(requeue, nullptr));
    }
  };
  Journal j;
  Player player;
  GameObject* go = GameObject::Create("named");
  auto make = [&](const char* tag) {
    auto* n = go->AddComponent<Named>();
    n->j = &j;
    n->tag = tag;
    return n;
  };
  Named* a = make("a");
  Named* b = make("b");
  Named* c = make("c");
  player.StepFrame(0.1f);
  EXPECT_EQ(j, (Journal{"a", "b", "c"}));
  j.clear();
  World::Instance().RequeueLast(a);
  // Requeueing moves the entry; it neither adds a second one nor drops any.
  EXPECT_EQ(World::Instance().behaviour_count(), 3);
  player.StepFrame(0.1f);
  EXPECT_EQ(j, (Journal{"b", "c", "a"}));
  // Sent to the end within the walk: skipped for the rest of this frame, as a newcomer would be.
  j.clear();
  b->requeue = c;
  player.StepFrame(0.1f);
  // The order was b, c, a. While b is visited c moves behind a, and the walk goes on to a without
  // running c at its new place.
  EXPECT_EQ(j, (Journal{"b", "a"}));
  j.clear();
  player.StepFrame(0.1f);
  EXPECT_EQ(j, (Journal{"b", "a", "c"}));
  EXPECT_EQ(World::Instance().behaviour_count(), 3);
}

// Walks leave out the behaviours whose type overrides none of their call; the
// others keep their order in each walk.
struct OnlyLate : Behaviour {
  Journal* j = nullptr;
  void LateUpdate() override { j->push_back("late only"); }
};
struct NoFrameCalls : Behaviour {};
// Takes LateUpdate from its base, so inherited overrides must count as well as its own.
struct UpdatesAndLate : OnlyLate {
  void Update() override { j->push_back("update"); }
};
// Overrides nothing; it only stands between Behaviour and CallsUp.
struct Plain : Behaviour {};
// Calls up into a base that has no Update of its own: it still needs the walk.
struct CallsUp : Plain {
  Journal* j = nullptr;
  void Update() override {
    Plain::Update();
    j->push_back("calls up");
  }
};
// Worked out from the type at compile time, so a mistake here stops the build. The result is a set
// of bits: UpdatesAndLate has both, one of them through its base.
static_assert(FramePhasesOf<NoFrameCalls>() == 0);
static_assert(FramePhasesOf<OnlyLate>() == kRunsLateUpdate);
static_assert(FramePhasesOf<UpdatesAndLate>() == (kRunsUpdate | kRunsLateUpdate));
static_assert(FramePhasesOf<CallsUp>() == kRunsUpdate);

TEST(PlayerTest, AWalkTakesTheBehavioursWhoseTypeOverridesItsCall) {
  Journal j;
  Player player;
  GameObject* go = GameObject::Create("phases");
  go->AddComponent<NoFrameCalls>();
  go->AddComponent<OnlyLate>()->j = &j;
  go->AddComponent<CallsUp>()->j = &j;
  go->AddComponent<UpdatesAndLate>()->j = &j;
  player.StepFrame(0.1f);
  // The Update walk ends before the LateUpdate walk begins, and each keeps the order in which
  // components were added. "late only" appears twice, once from OnlyLate and once from
  // UpdatesAndLate.
  EXPECT_EQ(j, (Journal{"calls up", "update", "late only", "late only"}));
  // A copy runs as its original does.
  j.clear();
  // The copies carry the journal pointer along, so they write to the same journal. In each walk
  // two entries become four.
  Instantiate(go);
  player.StepFrame(0.1f);
  EXPECT_EQ(j, (Journal{"calls up", "update", "calls up", "update", "late only", "late only", "late only",
                        "late only"}));
}

TEST(PlayerTest, QuitFromInsideAFrameWaitsForTheFrameToEnd) {
  Journal j;
  Player player;
  struct Stopper : Behaviour {
    Journal* j = nullptr;
    void Update() override {
      j->push_back("update " + gameObject()->name());
      // Quits while "second" has yet to update; its update must still run in this frame.
      if (gameObject()->name() == "first") Player::Current()->Quit();
    }
    void OnApplicationQuit() override { j->push_back("quit " + gameObject()->name()); }
  };
  GameObject::Create("first")->AddComponent<Stopper>()->j = &j;
  GameObject::Create("second")->AddComponent<Stopper>()->j = &j;
  player.StepFrame(0.1f);
  EXPECT_TRUE(player.hasQuit());
  // OnApplicationQuit reaches the objects only after both updates, in the order they were created.
  EXPECT_EQ(j, (Journal{"update first", "update second", "quit first", "quit second"}));
}

}  // namespace
}  // namespace engine
