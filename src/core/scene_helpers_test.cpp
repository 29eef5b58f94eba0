/*
 * Runs the scene-side helpers on real game objects, with an engine::Player stepping frames by hand
 * so that deferred work happens at known points. The fixture owns the player and, after each test,
 * clears the registries and singletons that the helpers share. Objects that may be destroyed
 * during a test are watched through engine::Ref, which turns false when its target is gone, while
 * raw pointers are kept for objects still alive. The later tests check in which frame something
 * happens: prefab preloading, delayed messages and deferred destruction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/life_circle_callback.h"
#include "core/main_state.h"
#include "core/mono_base.h"
#include "core/msg_handler_behaviour.h"
#include "core/prefab_pool.h"
#include "core/res.h"
#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

namespace {

constexpr float kPlayerFrame = 1.0f / 30.0f;

class SceneTest : public ::testing::Test {
 protected:
  // These are process-wide, so whatever stays here reaches the next test: a registered prefab
  // would still load, a kept object's name would still be taken, and pooled objects or message
  // handlers would still be listed.
  void TearDown() override {
    engine::Resources::ClearRegistry();
    engine::SceneManager::Unregister("next");
    DontDestroyComponent::ResetForTests();
    PoolManager::clearInstance();
    MsgManager::clearInstance();
  }
  engine::Player player;
};

TEST_F(SceneTest, MonoBaseCachesItsTransformAndObject) {
  auto* go = engine::GameObject::Create("panel");
  auto* b = go->AddComponent<MonoBase>();
  EXPECT_EQ(b->cachedGameObject(), go);
  EXPECT_EQ(b->cachedTransform(), go->transform());
  EXPECT_EQ(b->cachedTransform(), b->cachedTransform());
}

// Both caches are filled before the copy is made. If Instantiate carried the cached pointers over,
// the copy would answer with the original's object and transform.
TEST_F(SceneTest, MonoBaseCopyCachesItsOwnObject) {
  auto* go = engine::GameObject::Create("panel");
  auto* b = go->AddComponent<MonoBase>();
  b->cachedGameObject();
  b->cachedTransform();
  auto* copy = engine::Instantiate(go);
  ASSERT_NE(copy, nullptr);
  auto* cb = copy->GetComponent<MonoBase>();
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->cachedGameObject(), copy);
  EXPECT_EQ(cb->cachedTransform(), copy->transform());
}

// The tree is root with the children a and hidden, each holding an object named "x". Since hidden
// is inactive, it is found only when inactive objects are included.
TEST_F(SceneTest, TransformLookupByName) {
  auto* root = engine::GameObject::Create("root");
  auto* a = engine::GameObject::Create("a", root->transform());
  auto* hidden = engine::GameObject::Create("hidden", root->transform());
  auto* deep = engine::GameObject::Create("x", a->transform());
  auto* x2 = engine::GameObject::Create("x", hidden->transform());
  hidden->SetActive(false);
  struct Case {
    const char* name;
    std::string lookup;
    bool include_inactive;
    engine::GameObject* expected;
  } cases[] = {
      {"the root itself", "root", false, root},
      {"depth first: the first x", "x", false, deep},
      {"inactive skipped", "hidden", false, nullptr},
      {"inactive included", "hidden", true, hidden},
      {"no match", "nothing", true, nullptr},
      {"exact names only", "ro", true, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TransformUtil::GetGameObjectByNameInChildren(root, c.lookup, c.include_inactive), c.expected) << c.name;
  }
  // The search may also start at an inactive object: with inactive ones included, the "x" below
  // hidden is found instead of the one below a.
  EXPECT_EQ(TransformUtil::GetTransformByNameInChildren(hidden->transform(), "x", true), x2->transform());
  EXPECT_THROW(TransformUtil::GetTransformByNameInChildren(nullptr, "x"), std::invalid_argument);
}

TEST(TransformUtilTest, PositionIn3DScene) {
  // fov 90: tan 45 = 1; y = (pos.y / 960 - 0.5) * 2z * 960 / height.
  engine::Vector3 p = TransformUtil::getPositionIn3DScene(960, 90, engine::Vector2(640, 960), 10);
  EXPECT_NEAR(p.y, 10, 1e-4);
  EXPECT_NEAR(p.x, 10 * 320.0f / 480.0f, 1e-4);
  EXPECT_NEAR(p.z, 10, 0);
  // A point at half the height gives y = (480 / 960 - 0.5) * ... = 0. x must then be exactly 0 as
  // well, although pos.x is 100, and not the NaN that a division by the zero height offset would
  // give.
  engine::Vector3 centre_line = TransformUtil::getPositionIn3DScene(960, 60, engine::Vector2(100, 480), 5);
  EXPECT_EQ(centre_line.x, 0);
  EXPECT_EQ(centre_line.y, 0);
  EXPECT_FALSE(std::isnan(centre_line.x));
}

TEST_F(SceneTest, DontDestroyComponentKeepsTheFirstOfEachName) {
  engine::SceneManager::Register("next", [] {});
  auto* first = engine::GameObject::Create("AudioManager");
  first->AddComponent<DontDestroyComponent>();
  engine::Ref<engine::GameObject> kept = first;
  auto* second = engine::GameObject::Create("AudioManager");
  // The duplicate is destroyed inside AddComponent, so `second` dangles after that call and only
  // this reference may be asked about it.
  engine::Ref<engine::GameObject> doomed = second;
  second->AddComponent<DontDestroyComponent>();
  EXPECT_FALSE(doomed);
  EXPECT_TRUE(kept);
  engine::SceneManager::LoadScene("next");
  // The scene change gets frames to run in before the kept object is checked again.
  player.StepFrame(kPlayerFrame);
  player.StepFrame(kPlayerFrame);
  EXPECT_TRUE(kept);
  // The name stays taken after the kept object is gone.
  engine::Object::DestroyImmediate(kept.get());
  auto* third = engine::GameObject::Create("AudioManager");
  engine::Ref<engine::GameObject> third_ref = third;
  third->AddComponent<DontDestroyComponent>();
  EXPECT_FALSE(third_ref);
}

// The hooks are set after the component exists, so its first enabling is not recorded and the list
// begins with "start". Switching the object off and on adds "disable" and "enable" but no second
// "start". After Destroy the last frame adds no update, just "disable" and then "destroy".
TEST_F(SceneTest, LifeCircleCallbackRelaysTheLifeCycle) {
  std::vector<std::string> calls;
  auto* go = engine::GameObject::Create("atlas");
  auto* cb = LifeCircleCallback::Get(go);
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(LifeCircleCallback::Get(go), cb);
  auto note = [&](const char* what) {
    return [&calls, what, cb](LifeCircleCallback* self) {
      EXPECT_EQ(self, cb);
      calls.push_back(what);
    };
  };
  cb->onStart = note("start");
  cb->onUpdate = note("update");
  cb->onLateUpdate = note("late");
  cb->onEnable = note("enable");
  cb->onDisable = note("disable");
  cb->onDestroy = note("destroy");
  player.StepFrame(kPlayerFrame);
  go->SetActive(false);
  go->SetActive(true);
  player.StepFrame(kPlayerFrame);
  engine::Object::Destroy(go);
  player.StepFrame(kPlayerFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "late", "disable", "enable", "update", "late",
                                             "disable", "destroy"}));
}

// One component on the animation's object serves every event of its clips. Each clip event calls
// the same function and carries an index that picks the callback, so callbacks with and without an
// argument can share a clip.
TEST_F(SceneTest, AnimationEventsCallTheirOwnCallbacks) {
  auto* go = engine::GameObject::Create("cat");
  auto* anim = go->AddComponent<engine::Animation>();
  auto* clip = engine::AnimationClip::Create("draw", 2.0f, 30.0f);
  anim->AddClip(clip, "draw");
  auto* util = AnimationEventUtil::Get(anim);
  ASSERT_NE(util, nullptr);
  EXPECT_EQ(AnimationEventUtil::Get(anim), util);
  std::vector<std::string> calls;
  // A time of -1 means the end of the clip, placed one clip frame early: 2.0 - 1/30 = about 1.967
  // seconds.
  util->AddEvent("draw", -1, [&] { calls.push_back("end"); });
  util->AddEvent<int>("draw", 0.5f, [&](int v) { calls.push_back("half " + std::to_string(v)); }, 7);
  util->AddEvent("draw", 1.0f, AnimationEventUtilDelegate());  // empty: nothing added
  EXPECT_EQ(util->eventCount(), 2);
  ASSERT_EQ(clip->events().size(), 2u);
  EXPECT_NEAR(clip->events().back().time, 2.0f - 1.0f / 30.0f, 1e-6);
  // The clip lists its events by time, not by the order they were added: the event at 0.5 comes
  // first although it was added second. Its intParameter of 1 is therefore its zero-based place
  // among the added callbacks.
  EXPECT_EQ(clip->events().front().intParameter, 1);
  EXPECT_EQ(clip->events().front().functionName, "onAnimationEvent");
  EXPECT_THROW(util->AddEvent("missing", 0, [] {}), std::runtime_error);
  try {
    util->AddEvent("missing", 0, [] {});
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "animation clip not found");
  }
  anim->Play("draw");
  // 70 frames of 1/30 second are about 2.33 seconds, enough to pass both events and the end of the
  // 2 second clip; each callback is expected once.
  player.RunFrames(70, kPlayerFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"half 7", "end"}));
}

// No frame is stepped here, so the callbacks can only have run inside the calls. `called` tells a
// callback that received null apart from one that never ran.
TEST_F(SceneTest, ResLoadsBeforeReturning) {
  engine::Resources::RegisterPrefab("effects/UI/UI_shaizi", [] { return engine::GameObject::Create("UI_shaizi"); });
  engine::GameObject* got = nullptr;
  bool called = false;
  Res::Load<engine::GameObject>("effects/UI/UI_shaizi", [&](engine::GameObject* go) {
    called = true;
    got = go;
  });
  EXPECT_TRUE(called);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->name(), "UI_shaizi");
  called = false;
  // `got` still holds the first asset at this point, so finding it null afterwards shows that the
  // callback was handed null for the unknown path.
  Res::LoadProtect<engine::GameObject>("effects/none", [&](engine::GameObject* go) {
    called = true;
    got = go;
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(Res::Unload(nullptr));
  EXPECT_FALSE(Res::Unload(got));
  Res::UnloadAll();
  Res::UnloadAll();
}

// The config tables start not read; the flag is put back however the test ends.
struct TablesNotReadyYet {
  // Members are initialised before the constructor body runs, so `were` has saved the old value by
  // the time the flag is cleared here.
  TablesNotReadyYet() { MainState::g_isProtoInited = false; }
  ~TablesNotReadyYet() { MainState::g_isProtoInited = were; }
  const bool were = MainState::g_isProtoInited;
};

// A stand-in hero team popup that counts its builds.
void RegisterCountedTeamPopup(int& builds) {
  // The registered factory holds a reference to the caller's counter, so the prefab must not be
  // loaded once that variable is gone.
  engine::Resources::RegisterPrefab("panels/HeroTeamPopup", [&builds] {
    ++builds;
    return engine::GameObject::Create("HeroTeamPopup");
  });
}

// Follows one pool through start-up: no preloading while the tables are unread, none for
// kSettleFrames frames after they are ready, then one prefab per frame. With two of the prefabs
// registered, the count goes 0, 1, 2 and stays at 2.
TEST_F(SceneTest, PrefabPoolPreloadsOnePerFrameOnceStartUpHasSettled) {
  TablesNotReadyYet tables;
  int builds = 0;
  RegisterCountedTeamPopup(builds);
  engine::Resources::RegisterPrefab("panels/TaskPopup", [] { return engine::GameObject::Create("TaskPopup"); });
  // "panels/frame_tpl/ScrollFrame" is missing and skipped.
  auto* main = engine::GameObject::Create("Main");
  auto* pool = main->AddComponent<PrefabPool>();
  EXPECT_EQ(PrefabPool::Instance(), pool);
  auto* second_object = engine::GameObject::Create("Other");
  engine::Ref<engine::GameObject> second_ref = second_object;
  // The new component's object is gone when this returns, so the result is not kept.
  second_object->AddComponent<PrefabPool>();
  EXPECT_FALSE(second_ref);  // a second pool destroys its own object at once
  EXPECT_EQ(PrefabPool::Instance(), pool);

  // The start-up's frames: nothing is preloaded while the config tables are read.
  player.RunFrames(10, kPlayerFrame);
  EXPECT_EQ(pool->loadedCount(), 0);
  // Not preloaded yet: loaded from the resources on each call, not pooled.
  EXPECT_NE(pool->GetProto("panels/TaskPopup"), nullptr);
  EXPECT_EQ(pool->loadedCount(), 0);
  MainState::g_isProtoInited = true;
  player.RunFrames(PrefabPool::kSettleFrames, kPlayerFrame);
  EXPECT_EQ(pool->loadedCount(), 0) << "the frames after the tables are left to the start-up";
  player.StepFrame(kPlayerFrame);
  EXPECT_EQ(pool->loadedCount(), 1);
  player.StepFrame(kPlayerFrame);
  EXPECT_EQ(pool->loadedCount(), 2);
  player.RunFrames(3, kPlayerFrame);
  EXPECT_EQ(pool->loadedCount(), 2);
  engine::GameObject* team = pool->GetProto("panels/HeroTeamPopup");
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->name(), "HeroTeamPopup");
  EXPECT_EQ(pool->GetProto("panels/frame_tpl/ScrollFrame"), nullptr);
  // One build in total: the preload made the template, and GetProto handed that one out instead of
  // building again.
  EXPECT_EQ(builds, 1);
}

TEST_F(SceneTest, PrefabPoolKeepsThePrefabAPopupOpenedBeforeThePreloadBuilt) {
  TablesNotReadyYet tables;
  int builds = 0;
  RegisterCountedTeamPopup(builds);
  auto* pool = engine::GameObject::Create("Main")->AddComponent<PrefabPool>();
  // Well past the settle time, yet the tables are still unread, so the request below comes before
  // any preloading.
  player.RunFrames(PrefabPool::kSettleFrames + 2, kPlayerFrame);
  // Opened early, the popup builds its prefab; the preload later takes the same
  // template instead of building another.
  engine::GameObject* early = pool->GetProto("panels/HeroTeamPopup");
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(pool->loadedCount(), 0);
  MainState::g_isProtoInited = true;
  // After the settle frames, the three extra ones give the preload time to go through its paths.
  // Only the team popup is registered here, hence a count of 1.
  player.RunFrames(PrefabPool::kSettleFrames + 3, kPlayerFrame);
  EXPECT_EQ(pool->loadedCount(), 1);
  EXPECT_EQ(pool->GetProto("panels/HeroTeamPopup"), early);
  EXPECT_EQ(builds, 1);
}

// The wait for the tables has a limit, counted in frames. Reaching it does not start the preload
// at once: the settle frames still follow, so the count is 0 after kMaxStartupWait frames and 1
// only after the second run.
TEST_F(SceneTest, PrefabPoolPreloadsAnywayWhenTheConfigTablesNeverComeReady) {
  TablesNotReadyYet tables;
  engine::Resources::RegisterPrefab("panels/TaskPopup", [] { return engine::GameObject::Create("TaskPopup"); });
  auto* pool = engine::GameObject::Create("Main")->AddComponent<PrefabPool>();
  player.RunFrames(PrefabPool::kMaxStartupWait, kPlayerFrame);
  EXPECT_EQ(pool->loadedCount(), 0);
  player.RunFrames(PrefabPool::kSettleFrames + 3, kPlayerFrame);
  EXPECT_EQ(pool->loadedCount(), 1);
  EXPECT_EQ(pool->GetProto("panels/TaskPopup")->name(), "TaskPopup");
}

class Effect : public MonoBase, public ICachableObject {
 public:
  // The call has to name MonoBase: unqualified, it would reach this same override and recurse
  // without end.
  engine::GameObject* cachedGameObject() override { return MonoBase::cachedGameObject(); }
  engine::Transform* cachedTransform() override { return MonoBase::cachedTransform(); }
  int Id() const override { return id; }
  void SetId(int v) override { id = v; }
  void ResetStatus() override { ++resets; }
  int id = 0;
  int resets = 0;
};

Effect* MakeEffect(const char* name, int id) {
  auto* e = engine::GameObject::Create(name)->AddComponent<Effect>();
  e->id = id;
  return e;
}

// Objects come back in the order they were given, separately for each id: a before b for 7, while
// the object with id 8 is never handed out for 7. An id that is used up or unknown gives null.
TEST_F(SceneTest, ObjectPoolFirstInFirstOutPerId) {
  auto& pool = PoolManager::Instance();
  Effect* a = MakeEffect("a", 7);
  Effect* b = MakeEffect("b", 7);
  Effect* other = MakeEffect("c", 8);
  pool.PushInPool(a);
  pool.PushInPool(b);
  pool.PushInPool(other);
  ASSERT_NE(pool.Root(), nullptr);
  EXPECT_EQ(pool.Root()->gameObject()->name(), "PoolManager");
  // The inactive root hides what is parked under it: a pooled object is inactive in the hierarchy
  // through its parent.
  EXPECT_FALSE(pool.Root()->gameObject()->activeSelf());
  EXPECT_FALSE(a->gameObject()->activeInHierarchy());
  EXPECT_EQ(a->transform()->parent(), pool.Root());
  EXPECT_EQ(pool.GetFromPool(7), a);
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(pool.GetFromPool(7), b);
  EXPECT_EQ(pool.GetFromPool(7), nullptr);
  EXPECT_EQ(pool.GetFromPool(99), nullptr);
  EXPECT_EQ(a->transform()->parent(), pool.Root());  // the caller moves it
}

// Each object made to come back makes its place at once, in the list of its id and under the
// root, so that giving back as many as were made, of any ids, allocates nothing.
TEST_F(SceneTest, ObjectPoolMakesRoomUnderItsRootForEveryObjectMade) {
  auto& pool = PoolManager::Instance();
  std::vector<Effect*> made;
  // Ids run 20, 21, 22 and round again, three objects for each, so the room under the root has to
  // add up across ids: nine places.
  for (int i = 0; i < 9; ++i) {
    made.push_back(MakeEffect("made", 20 + i % 3));
    pool.RoomForOneMore(made.back()->id);
  }
  const auto& under = pool.Root()->gameObject()->children();
  ASSERT_GE(under.capacity(), made.size());
  // A vector that grows past its capacity moves its elements to new storage, so an unchanged
  // address after the pushes means that no reallocation took place.
  const void* room = under.data();
  for (Effect* e : made) pool.PushInPool(e);
  EXPECT_EQ(under.size(), made.size());
  EXPECT_EQ(static_cast<const void*>(under.data()), room) << "the root's list did not move";
}

TEST_F(SceneTest, ObjectPoolRefusesBadIdsAndClears) {
  engine::LogCapture capture;
  // The error is expected, so it is kept off the test output; the capture still receives it.
  engine::Debug::SetEchoToStderr(false);
  auto& pool = PoolManager::Instance();
  Effect* bad = MakeEffect("bad", -1);
  pool.PushInPool(bad);
  engine::Debug::SetEchoToStderr(true);
  EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Please check the CachableObject id."));
  // A refused object is left where it was and is not moved under the root, so it stays with the
  // caller.
  EXPECT_EQ(bad->transform()->parent(), nullptr);
  EXPECT_EQ(pool.GetFromPool(-1), nullptr);

  Effect* e = MakeEffect("e", 3);
  engine::Ref<engine::GameObject> e_go = e->gameObject();
  pool.PushInPool(e);
  ASSERT_NE(pool.Root(), nullptr);
  engine::Ref<engine::GameObject> old_root = pool.Root()->gameObject();
  // Clearing destroys the root together with the objects parked under it. The frame that follows
  // lets the destruction finish, and the next push builds a new root under the same name.
  pool.ClearPool();
  player.StepFrame(kPlayerFrame);
  EXPECT_FALSE(old_root);
  EXPECT_FALSE(e_go);
  EXPECT_EQ(pool.GetFromPool(3), nullptr);
  Effect* f = MakeEffect("f", 3);
  pool.PushInPool(f);
  ASSERT_NE(pool.Root(), nullptr);
  EXPECT_EQ(pool.Root()->gameObject()->name(), "PoolManager");
}

// The pool does not own its objects exclusively: one may be destroyed while parked. Its entry is
// then left out of the count and passed over on the way to the next live object, so b is returned
// although a was pushed first.
TEST_F(SceneTest, PooledObjectDestroyedElsewhereIsSkipped) {
  auto& pool = PoolManager::Instance();
  Effect* a = MakeEffect("a", 1);
  Effect* b = MakeEffect("b", 1);
  pool.PushInPool(a);
  pool.PushInPool(b);
  engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(pool.PooledCount(1), 1);
  EXPECT_EQ(pool.GetFromPool(1), b);
}

// The bus pumped by a behaviour's Update, as the start-up object does, with
// events queued by behaviours updated before it, after it, and in LateUpdate.
class BusPump : public engine::Behaviour {
 public:
  void Update() override { MsgManager::Instance().Update(engine::Time::deltaTime()); }
};
class Sender : public engine::Behaviour {
 public:
  // `late` chooses the callback that sends: Update, which runs before or after the pump by
  // creation order, or LateUpdate, which runs after every Update of the frame.
  Sender(int id, float delay, bool late) : id_(id), delay_(delay), late_(late) {}
  void Update() override {
    if (!late_) Send();
  }
  void LateUpdate() override {
    if (late_) Send();
  }

 private:
  void Send() {
    // A single message per sender, so the recorded frame belongs to the send of frame 1.
    if (sent_) return;
    sent_ = true;
    MsgManager::Instance().SendMsg(id_, nullptr, delay_);
  }
  int id_;
  float delay_;
  bool late_;
  bool sent_ = false;
};

// A zero delay is delivered by the next bus update after the send; a positive one by the update
// after that. The 0.01 second delay is shorter than the 1/30 second frame, so the extra frame
// comes from this rule and not from the length. Id 3, for example, is sent after the pump of frame
// 1, passed over in frame 2 and delivered in frame 3.
TEST_F(SceneTest, DelayRuleWithTheFrameLoop) {
  // Update runs in creation order: "before" senders are created before the pump.
  struct Row {
    int id;
    const char* name;
    bool before_pump, late;
    float delay;
    int frame;  // delivered in this frame; every sender sends in frame 1
  } rows[] = {
      {1, "positive, before the bus update", true, false, 0.01f, 2},
      {2, "zero, before the bus update", true, false, 0.0f, 1},
      {3, "positive, after it", false, false, 0.01f, 3},
      {4, "zero, after it", false, false, 0.0f, 2},
      {5, "positive, in LateUpdate", false, true, 0.01f, 3},
      {6, "zero, in LateUpdate", false, true, 0.0f, 2},
  };
  int frame = 0;
  std::map<int, int> delivered;
  // The handler reads `frame` by reference, so it notes the loop's current value at the moment of
  // delivery.
  FuncMsgHandler record([&](int id, const BundlePtr&) { delivered[id] = frame; });
  auto* root = engine::GameObject::Create("Main");
  for (const auto& r : rows) {
    MsgManager::Instance().AddMsgHandler(r.id, &record);
    if (r.before_pump) root->AddComponent<Sender>(r.id, r.delay, r.late);
  }
  root->AddComponent<BusPump>();
  for (const auto& r : rows) {
    if (!r.before_pump) root->AddComponent<Sender>(r.id, r.delay, r.late);
  }
  for (frame = 1; frame <= 5; ++frame) player.StepFrame(1.0f / 30.0f);
  // A message that never arrived reads as frame 0 here, which matches no row.
  for (const auto& r : rows) EXPECT_EQ(delivered[r.id], r.frame) << r.name;
}

class PanelHandler : public MsgHandlerBehaviour {
 public:
  void HandleMessage(int, const BundlePtr&) override { ++calls; }
  int calls = 0;
};

// Destroy takes effect at the end of the frame, so the handler still receives a message sent right
// after it. Once the frame has run, the bus finds the handler's object gone, drops the handler and
// reports false because nobody took the message. `h` must not be read after that frame.
TEST_F(SceneTest, BusDropsAHandlerWhoseObjectWasDestroyed) {
  auto* go = engine::GameObject::Create("panel");
  auto* h = go->AddComponent<PanelHandler>();
  MsgManager::Instance().AddMsgHandler(30, h);
  EXPECT_TRUE(MsgManager::Instance().SendMsg(30));
  EXPECT_EQ(h->calls, 1);
  engine::Object::Destroy(go);
  EXPECT_TRUE(MsgManager::Instance().SendMsg(30));  // still there until the end of the frame
  player.StepFrame(kPlayerFrame);
  EXPECT_FALSE(MsgManager::Instance().SendMsg(30));
  EXPECT_FALSE(MsgManager::Instance().HasHandlers(30));
}

// These are static values checked as the program starts with them, so tests that change them must
// put them back, as TablesNotReadyYet does. UIRoot does not keep its object alive: it reads as
// empty once the object is destroyed.
TEST_F(SceneTest, MainStateStartsLoggedOutAndNotReady) {
  EXPECT_EQ(MainState::g_isLogin, EM_LOGOUT);
  EXPECT_FALSE(MainState::g_isProtoInited);
  EXPECT_FALSE(MainState::g_isIconInited);
  EXPECT_EQ(MainState::last_userId, 0);
  EXPECT_EQ(MainState::last_username, "");
  EXPECT_FALSE(MainState::UIRoot);
  auto* root = engine::GameObject::Create("UIRoot");
  MainState::UIRoot = root;
  EXPECT_EQ(MainState::UIRoot.get(), root);
  engine::Object::DestroyImmediate(root);
  EXPECT_FALSE(MainState::UIRoot);
}

}  // namespace
