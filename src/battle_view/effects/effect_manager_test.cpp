/*
 * Drives the effect manager with an in-memory table of id to path, prefabs built by lambdas and a
 * headless player whose frames are stepped by hand. The tests request effects in three ways: Show
 * hands out a holder that dies with its effect, Play leaves the holder to the manager, and Keep
 * lends it to the caller until GiveBack. They then step time and look at the holders, the pool's
 * count and the number of objects created. The services, the prefab registry and the pool outlive
 * a single test, so the fixture fills them in SetUp and the tests, and empties them in TearDown.
 */
#include "battle_view/effects/effect_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "battle_view/battle_services.h"
#include "battle_view/effects/effect_scalers.h"
#include "engine/debug.h"
#include "engine/player.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/test_support.h"

namespace {

// Answers effect paths only; skills and action scripts are absent here, as these tests ask for
// neither.
class Paths : public IBattleScripts {
 public:
  std::map<int, std::string> paths;
  // Counts lookups, found or not, so a test can prove that showing a holder again did not go back
  // to the table.
  int asks = 0;
  std::optional<BattleSkillRow> getSkill(int) override { return std::nullopt; }
  const std::string* getActionScript(int) override { return nullptr; }
  // An id without a row gives an empty path, which the manager reports as a missing row and not as
  // a missing prefab.
  std::string getEffectPath(int id) override {
    ++asks;
    auto it = paths.find(id);
    return it == paths.end() ? std::string() : it->second;
  }
};

// An effect whose start-up asks for another effect (as a cloned effect's own code may).
class AsksForAnother : public engine::Behaviour {
 public:
  int other = 0;
  engine::Ref<engine::GameObject> answer;
  // Zero asks for nothing. The prefab builder sets the id after AddComponent returns, so it is the
  // clone, which carries the value, that makes the request, from inside the manager's own call.
  void Awake() override {
    if (other != 0) answer = EffectManager::Instance()->ShowSceneEffect(other, transform());
  }
};

class EffectManagerTest : public ::testing::Test {
 protected:
  // The table goes in before the manager exists, so a lookup made from the manager's start onward
  // finds this test's rows.
  void SetUp() override {
    BattleServices::Set(&paths);
    manager = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
  }
  // The table doubles as the list of prefabs to unregister; rows a test added by hand without a
  // prefab pass through the same call. The service pointer is cleared while `paths` still lives,
  // and the pool is emptied before its instance is dropped, so no pooled effect reaches the next
  // test.
  void TearDown() override {
    BattleServices::Set(static_cast<IBattleScripts*>(nullptr));
    for (const auto& [id, path] : paths.paths) engine::Resources::UnregisterPrefab(path);
    PoolManager::Instance().ClearPool();
    PoolManager::clearInstance();
  }
  // An effect prefab of `life` seconds; `builds` counts the prefab's loads.
  void Prefab(int id, float life, bool withBase = true, int asksFor = 0) {
    // One id ties the pieces together: 21 gives the path "effects/test_21" in both the table and
    // the registry, and an object named "fx21".
    std::string path = "effects/test_" + std::to_string(id);
    paths.paths[id] = path;
    // The builder holds `this` and writes to `builds`, so it must be unregistered before the
    // fixture is gone; TearDown does that.
    engine::Resources::RegisterPrefab(path, [this, id, life, withBase, asksFor] {
      ++builds[id];
      auto* go = engine::GameObject::Create("fx" + std::to_string(id));
      // With a BaseEffect the life is stated on the prefab. Without one, the child's particle
      // duration is the one place it can be read from.
      if (withBase) {
        auto* b = go->AddComponent<BaseEffect>();
        b->_effectTime = life;
        // Not zero, so a test can tell the effect's own place inside its holder from the place
        // asked for the holder.
        b->_position = {0, 1, 0};
      } else {
        auto* child = engine::GameObject::Create("sparks", go->transform());
        child->AddComponent<engine::ParticleSystem>()->duration = life;
      }
      if (asksFor != 0) go->AddComponent<AsksForAnother>()->other = asksFor;
      return go;
    });
  }
  // Looks through inactive objects too, and takes a null holder, so a failed request shows as a
  // failed expectation and not as a crash.
  static BaseEffect* EffectIn(engine::GameObject* holder) {
    return holder ? holder->GetComponentInChildren<BaseEffect>(true) : nullptr;
  }
  // Counts effects shown in the scene: the name must begin with `name`, and there must be a parent
  // other than the pool's object. Being a prefix test, "fx3" would count both fx30 and fx31.
  static int Live(const std::string& name) {
    int n = 0;
    for (auto* e : engine::FindObjectsOfType<BaseEffect>())
      if (e->name().rfind(name, 0) == 0 && e->transform()->parent() && e->transform()->parent()->name() != "PoolManager") ++n;
    return n;
  }

  Paths paths;
  std::map<int, int> builds;
  engine::QuietLog quiet;
  // Declared after the table, the counts and the log guard, so it is destroyed before them and
  // whatever runs at its end still finds them.
  std::unique_ptr<engine::Player> player = std::make_unique<engine::Player>();
  EffectManager* manager = nullptr;
};

// Two effects of one id live at once, so the pool ends with two and the third request shows which
// of them it hands out.
TEST_F(EffectManagerTest, EffectsGoBackToThePoolAtTheEndOfTheirLifeAndAreReusedWithoutLoading) {
  Prefab(EffectRes::Morale_Baoqi_s, 0.5f);
  auto* parent = engine::GameObject::Create("card");
  // A Ref turns false once its object is destroyed, which is how these tests see a holder go.
  engine::Ref<engine::GameObject> first(manager->ShowSceneEffect(EffectRes::Morale_Baoqi_s, parent->transform(), {2, 0, 0}));
  engine::Ref<engine::GameObject> second(manager->ShowSceneEffect(EffectRes::Morale_Baoqi_s, parent->transform()));
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // The holder is named by the effect's id, 10003 here, and not by the prefab, whose object is
  // "fx10003".
  EXPECT_EQ(first->name(), "effect_10003");
  EXPECT_EQ(first->transform()->parent(), parent->transform());
  EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(2, 0, 0));
  BaseEffect* a = EffectIn(first.get());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(EffectIn(second.get()), nullptr);
  EXPECT_EQ(a->Id(), EffectRes::Morale_Baoqi_s);
  // The two offsets stay apart: the holder took the requested (2, 0, 0), the effect inside it
  // keeps the prefab's (0, 1, 0).
  EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(a->EffectTime(), 0.5f);

  // Five frames of 0.1 s count as 0.4 s of life, so two more reach 0.6 s, clear of the exact 0.5 s
  // boundary.
  player->RunFrames(5, 0.1f);
  EXPECT_TRUE(first) << "still alive at 0.4 s of 0.5";
  player->RunFrames(2, 0.1f);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(PoolManager::Instance().PooledCount(EffectRes::Morale_Baoqi_s), 2);

  // `a` is still valid here because the end of its life pooled the effect and destroyed only the
  // holder. It was shown first, so it is the oldest in the pool; taking it brings the count from 2
  // to 1.
  engine::Ref<BaseEffect> pooled(a);
  engine::GameObject* third = manager->ShowSceneEffect(EffectRes::Morale_Baoqi_s, parent->transform());
  EXPECT_EQ(EffectIn(third), pooled.get()) << "the oldest pooled effect comes back";
  EXPECT_FLOAT_EQ(EffectIn(third)->EffectTime(), 0.5f);
  EXPECT_EQ(PoolManager::Instance().PooledCount(EffectRes::Morale_Baoqi_s), 1);
}

// A caller that keeps no hold of the holder: the holder waits with its effect and both come back.
TEST_F(EffectManagerTest, AHolderNobodyHoldsWaitsForTheNextEffectOfItsIdAndMakesNoObject) {
  Prefab(21, 0.2f);
  auto* card = engine::GameObject::Create("card");
  auto* other = engine::GameObject::Create("other");
  manager->PlaySceneEffect(21, card->transform(), {3, 0, 0}, {});
  // The holder is found by its name under the card, as a caller of PlaySceneEffect would not hold
  // it.
  engine::Transform* found = card->transform()->Find("effect_21");
  ASSERT_NE(found, nullptr);
  engine::Ref<engine::GameObject> holder(found->gameObject());
  engine::Ref<BaseEffect> effect(EffectIn(holder.get()));
  ASSERT_TRUE(effect);
  EXPECT_EQ(holder->transform()->localPosition(), engine::Vector3(3, 0, 0));

  player->RunFrames(3, 0.1f);
  ASSERT_TRUE(holder) << "kept once its effect ended";
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(holder->transform()->childCount(), 0) << "its effect is back in the pool";

  // Taken after the first effect ended: an equal count afterwards proves that both holder and
  // effect were reused, though the parent and the offset differ.
  const int64_t made = engine::Object::CreatedCount();
  manager->PlaySceneEffect(21, other->transform(), {0, 5, 0}, {});
  EXPECT_EQ(engine::Object::CreatedCount(), made);
  EXPECT_EQ(holder->transform()->parent(), other->transform());
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(holder->transform()->localPosition(), engine::Vector3(0, 5, 0));
  EXPECT_EQ(EffectIn(holder.get()), effect.get());
  EXPECT_FLOAT_EQ(effect->EffectTime(), 0.2f);

  // A holder handed to its caller still goes with its effect's end.
  engine::Ref<engine::GameObject> shown(manager->ShowSceneEffect(21, card->transform()));
  player->RunFrames(3, 0.1f);
  EXPECT_FALSE(shown);
}

// A caller that keeps its holder (a card's buff) gives it back: the next effect of the id under
// the same parent takes it, looking as a new one, and makes no object.
TEST_F(EffectManagerTest, AKeptHolderGivenBackIsTheNextOfItsIdUnderItsParentAndMakesNoObject) {
  Prefab(22, 1.0f);
  auto* card = engine::GameObject::Create("card");
  auto* other = engine::GameObject::Create("other");
  engine::Ref<engine::GameObject> holder(manager->KeepSceneEffect(22, card->transform(), {3, 0, 0}));
  ASSERT_TRUE(holder);
  engine::Ref<BaseEffect> effect(EffectIn(holder.get()));
  ASSERT_TRUE(effect);
  // Uses up half of the life before the holder goes back, so the EffectTime check after reuse is
  // made on an effect that had already run.
  player->RunFrames(5, 0.1f);
  holder->transform()->set_localScale({2, 2, 2});  // as its caller may have left it
  manager->GiveBackSceneEffect(holder.get());
  ASSERT_TRUE(holder) << "kept for the next effect of its id";
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(holder->transform()->childCount(), 0);
  EXPECT_EQ(PoolManager::Instance().PooledCount(22), 1) << "its effect back in the pool";
  manager->GiveBackSceneEffect(holder.get());  // twice is once
  EXPECT_EQ(PoolManager::Instance().PooledCount(22), 1);

  const int64_t made = engine::Object::CreatedCount();
  engine::GameObject* again = manager->KeepSceneEffect(22, card->transform(), {0, 5, 0});
  // Reuse must wipe what the last caller did: the new offset replaces (3, 0, 0) and the scale of 2
  // is back to 1, with no object made.
  EXPECT_EQ(engine::Object::CreatedCount(), made);
  EXPECT_EQ(again, holder.get());
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(holder->transform()->localPosition(), engine::Vector3(0, 5, 0));
  EXPECT_EQ(holder->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(EffectIn(holder.get()), effect.get());
  EXPECT_FLOAT_EQ(effect->EffectTime(), 1.0f) << "its life restarted";
  EXPECT_EQ(effect->transform()->localPosition(), engine::Vector3(0, 1, 0));

  // Neither another parent's request nor one that keeps no holder takes a kept one.
  manager->GiveBackSceneEffect(holder.get());
  // A kept holder is reserved by its parent as well as its id, so the other card gets a different
  // one.
  engine::GameObject* elsewhere = manager->KeepSceneEffect(22, other->transform(), {});
  EXPECT_NE(elsewhere, holder.get());
  manager->PlaySceneEffect(22, card->transform(), {}, {});
  // PlaySceneEffect on the same card found its holder elsewhere too; this one still waits, hidden,
  // for the next Keep request.
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(holder->transform()->parent(), card->transform());
}

// A kept holder whose effect ends by itself is hidden and empty, but still its caller's.
TEST_F(EffectManagerTest, AKeptHolderWhoseEffectEndsStaysItsCallersUntilGivenBack) {
  Prefab(23, 0.2f);
  auto* card = engine::GameObject::Create("card");
  engine::Ref<engine::GameObject> holder(manager->KeepSceneEffect(23, card->transform(), {}));
  ASSERT_NE(EffectIn(holder.get()), nullptr);
  EXPECT_FALSE(manager->SceneEffectEnded(holder.get()));
  player->RunFrames(3, 0.1f);
  ASSERT_TRUE(holder);
  // The effect is already in the pool while the holder remains with its caller, who learns of the
  // end by asking here.
  EXPECT_TRUE(manager->SceneEffectEnded(holder.get()));
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(holder->transform()->childCount(), 0);
  EXPECT_EQ(PoolManager::Instance().PooledCount(23), 1);
  // Same id and same parent, yet a different holder: one that is empty but not given back must not
  // be handed to a second caller.
  EXPECT_NE(manager->KeepSceneEffect(23, card->transform(), {}), holder.get()) << "not given back yet";

  // Giving back an already empty holder clears its ended mark and frees it for the next request,
  // which fills it again.
  manager->GiveBackSceneEffect(holder.get());
  EXPECT_FALSE(manager->SceneEffectEnded(holder.get()));
  EXPECT_EQ(manager->KeepSceneEffect(23, card->transform(), {}), holder.get());
  EXPECT_NE(EffectIn(holder.get()), nullptr);
  EXPECT_FALSE(manager->SceneEffectEnded(nullptr));
}

// A size correction on a kept holder fits the effect in it and gives it back at its own size.
TEST_F(EffectManagerTest, AHolderScalerGivesItsEffectBackAtItsOwnSizeAndFitsTheNext) {
  // Five seconds of life, so the effect outlasts the checks below and ends only when the test runs
  // the frames for it. With no BaseEffect, the prefab is a bare child particle system.
  Prefab(24, 5.0f, false);
  auto* card = engine::GameObject::Create("card");
  engine::GameObject* holder = manager->KeepSceneEffect(24, card->transform(), {});
  auto* ps = holder->GetComponentInChildren<engine::ParticleSystem>(true);
  ASSERT_NE(ps, nullptr);
  // Set on the shown effect and not on the prefab. The pool returns this same object, so 3 is its
  // own size from here on.
  ps->startSize = 3;
  auto* scaler = holder->AddComponent<ParticleEffectScaler>();
  scaler->SetAbsoluteScale(2);
  // The scaler resizes in its Start, which runs with this frame: 3 * 2 = 6.
  player->StepFrame(0.1f);
  EXPECT_FLOAT_EQ(ps->startSize, 6);
  manager->GiveBackSceneEffect(holder);
  EXPECT_FLOAT_EQ(ps->startSize, 3) << "pooled as it came";
  ASSERT_EQ(manager->KeepSceneEffect(24, card->transform(), {}), holder);
  // The scaler has started already and its Start will not run again by itself, so the refilled
  // holder has to be fitted by hand.
  scaler->Refit();
  EXPECT_FLOAT_EQ(ps->startSize, 6);
  // Refit puts back 3 before it scales, so the second call gives 6 again and not 12.
  scaler->Refit();
  EXPECT_FLOAT_EQ(ps->startSize, 6) << "fitted once, not twice";
  // Six seconds against a life of five. The natural end has to restore the size just as giving
  // back does, and the single scaler stays on the holder for its next effect.
  player->RunFrames(60, 0.1f);  // its effect ends by itself
  EXPECT_TRUE(manager->SceneEffectEnded(holder));
  EXPECT_FLOAT_EQ(ps->startSize, 3);
  EXPECT_EQ(holder->GetComponents<ParticleEffectScaler>().size(), 1u);
}

// A kept holder of an id without a prefab stays empty when shown again, without asking for it.
TEST_F(EffectManagerTest, AKeptHolderWithoutItsPrefabAsksForItOnce) {
  // The id has a row but no prefab is registered at its path, so the lookup succeeds and the load
  // fails.
  paths.paths[26] = "effects/nowhere";
  auto* card = engine::GameObject::Create("card");
  engine::GameObject* holder = manager->KeepSceneEffect(26, card->transform(), {});
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(EffectIn(holder), nullptr);
  EXPECT_EQ(paths.asks, 1);
  // Three rounds of reuse leave the count at 1: the holder remembers that its effect could not be
  // loaded.
  for (int i = 0; i < 3; ++i) {
    manager->GiveBackSceneEffect(holder);
    ASSERT_EQ(manager->KeepSceneEffect(26, card->transform(), {}), holder);
    EXPECT_TRUE(holder->activeSelf());
  }
  EXPECT_EQ(paths.asks, 1);
  EXPECT_EQ(EffectIn(holder), nullptr);
  // Another card's holder asks again.
  manager->KeepSceneEffect(26, engine::GameObject::Create("other")->transform(), {});
  EXPECT_EQ(paths.asks, 2);
}

// Holders that go with their parent leave nothing behind: the next request makes a new one.
TEST_F(EffectManagerTest, KeptHoldersGoneWithTheirParentAreForgotten) {
  // One holder waits hidden and one is in use when the card goes, so both kinds of bookkeeping are
  // covered.
  Prefab(25, 1.0f);
  auto* card = engine::GameObject::Create("card");
  engine::Ref<engine::GameObject> waiting(manager->KeepSceneEffect(25, card->transform(), {}));
  engine::Ref<engine::GameObject> shown(manager->KeepSceneEffect(25, card->transform(), {}));
  manager->GiveBackSceneEffect(waiting.get());
  engine::Object::Destroy(card);
  // The destruction is checked after a frame has been stepped, when the card and what hung below
  // it are gone.
  player->StepFrame(0.1f);
  EXPECT_FALSE(waiting);
  EXPECT_FALSE(shown);
  EXPECT_EQ(Live("fx25"), 0);
  auto* next = engine::GameObject::Create("next");
  engine::GameObject* fresh = manager->KeepSceneEffect(25, next->transform(), {});
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->transform()->parent(), next->transform());
  EXPECT_NE(EffectIn(fresh), nullptr);
  // The forgotten holders must not disturb later ones: giving back and asking again works as usual
  // under the new parent.
  manager->GiveBackSceneEffect(fresh);
  EXPECT_EQ(manager->KeepSceneEffect(25, next->transform(), {}), fresh);
}

// A life of zero does not end inside the request: the holder still comes back with its effect, and
// the first frame pools it. The null parent is accepted.
TEST_F(EffectManagerTest, AnEffectWithNoLifeIsPooledAtItsFirstUpdate) {
  Prefab(20, 0.0f);
  engine::Ref<engine::GameObject> holder(manager->ShowSceneEffect(20, nullptr));
  ASSERT_NE(EffectIn(holder.get()), nullptr);
  player->StepFrame(1.0f / 30);
  EXPECT_FALSE(holder);
  EXPECT_EQ(PoolManager::Instance().PooledCount(20), 1);
}

// The clone of 30 asks for 31 in its Awake, while the request for 30 is still running. The inner
// request is answered with a holder at once and its effect follows when the outer one is done. An
// empty queue and a cleared effectBlock show that later requests are not held up.
TEST_F(EffectManagerTest, ANestedRequestGetsItsHolderAtOnceAndShowsItsEffectOnce) {
  Prefab(31, 1.0f);
  Prefab(30, 1.0f, true, 31);
  auto* parent = engine::GameObject::Create("scene");
  engine::GameObject* outer = manager->ShowSceneEffect(30, parent->transform());
  auto* asker = outer->GetComponentInChildren<AsksForAnother>(true);
  ASSERT_NE(asker, nullptr);
  ASSERT_TRUE(asker->answer);
  EXPECT_EQ(asker->answer->name(), "effect_31");
  EXPECT_NE(EffectIn(asker->answer.get()), nullptr) << "filled once the outer request was done";
  EXPECT_EQ(Live("fx31"), 1);
  EXPECT_EQ(builds[31], 1);
  EXPECT_EQ(manager->queued(), 0u);
  EXPECT_FALSE(manager->effectBlock);
}

// A request that cannot be met still returns a holder named by its id, so callers need no null
// check for a bad row. The two failures differ in their message: 999 has no row, 998 has a row
// whose path leads to no prefab.
TEST_F(EffectManagerTest, MissingPiecesGiveEmptyHoldersAndAPrefabWithoutBaseEffectStillPlays) {
  engine::LogCapture log;
  engine::GameObject* unknown = manager->ShowSceneEffect(999, nullptr);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->name(), "effect_999");
  EXPECT_EQ(EffectIn(unknown), nullptr);

  paths.paths[998] = "effects/nowhere";
  EXPECT_EQ(EffectIn(manager->ShowSceneEffect(998, nullptr)), nullptr);
  // Each is said, by the id and what it lacks.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no scene effect 999: the effect table has no row"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no scene effect 998: no prefab effects/nowhere"));
  // And when made ahead for a card.
  paths.paths[997] = "effects/nowhere";
  manager->MakeSceneEffectAhead(997, engine::GameObject::Create("card")->transform(), true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no scene effect 997: no prefab effects/nowhere"));

  // The manager adds the absent BaseEffect itself and takes 1.5 s from the particle system. It
  // plays, but the prefab is named in an error.
  Prefab(40, 1.5f, false);
  engine::GameObject* bare = manager->ShowSceneEffect(40, nullptr);
  BaseEffect* added = EffectIn(bare);
  ASSERT_NE(added, nullptr);
  EXPECT_FLOAT_EQ(added->_effectTime, 1.5f) << "the first particle system's duration";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Please add component BaseEffect on this effect : fx40"));
}

// The earlier manager is gone as soon as the new one is added, with no frame stepped in between.
TEST_F(EffectManagerTest, TheNewestManagerReplacesTheEarlier) {
  engine::Ref<EffectManager> old(manager);
  auto* newer = engine::GameObject::Create("Other")->AddComponent<EffectManager>();
  EXPECT_EQ(EffectManager::Instance(), newer);
  EXPECT_FALSE(old);
}

// Works on the scaler alone, without the manager. The inactive child is scaled with the rest, from
// 1 to 2, as hidden systems may be shown later.
TEST_F(EffectManagerTest, ParticleScalersFitStartSizes) {
  auto* go = engine::GameObject::Create("fx");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->startSize = 3;
  auto* child = engine::GameObject::Create("child", go->transform());
  auto* inactive = child->AddComponent<engine::ParticleSystem>();
  inactive->startSize = 1;
  child->SetActive(false);
  auto* scaler = go->AddComponent<ParticleEffectScaler>();
  scaler->SetAbsoluteScale(2);
  EXPECT_FLOAT_EQ(ps->startSize, 3) << "not resized until it starts";
  player->StepFrame(0.1f);
  EXPECT_FLOAT_EQ(ps->startSize, 6);
  EXPECT_FLOAT_EQ(inactive->startSize, 2);

  auto* plain = engine::GameObject::Create("plain");
  auto* ps2 = plain->AddComponent<engine::ParticleSystem>();
  ps2->startSize = 3;
  // No absolute scale is set and no UIConfig sits above, so the fallback of 1 leaves the size as
  // it was.
  plain->AddComponent<ParticleEffectScaler>();
  player->StepFrame(0.1f);
  EXPECT_FLOAT_EQ(ps2->startSize, 3) << "no UI config: scale 1";
}

}  // namespace
