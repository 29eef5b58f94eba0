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

class Paths : public IBattleScripts {
 public:
  std::map<int, std::string> paths;
  std::optional<BattleSkillRow> getSkill(int) override { return std::nullopt; }
  const std::string* getActionScript(int) override { return nullptr; }
  std::string getEffectPath(int id) override {
    auto it = paths.find(id);
    return it == paths.end() ? std::string() : it->second;
  }
};

// An effect whose start-up asks for another effect (as a cloned effect's own code may).
class AsksForAnother : public engine::Behaviour {
 public:
  int other = 0;
  engine::Ref<engine::GameObject> answer;
  void Awake() override {
    if (other != 0) answer = EffectManager::Instance()->ShowSceneEffect(other, transform());
  }
};

class EffectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BattleServices::Set(&paths);
    manager = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
  }
  void TearDown() override {
    BattleServices::Set(static_cast<IBattleScripts*>(nullptr));
    for (const auto& [id, path] : paths.paths) engine::Resources::UnregisterPrefab(path);
    PoolManager::Instance().ClearPool();
    PoolManager::clearInstance();
  }
  // An effect prefab of `life` seconds; `builds` counts the prefab's loads.
  void Prefab(int id, float life, bool withBase = true, int asksFor = 0) {
    std::string path = "effects/test_" + std::to_string(id);
    paths.paths[id] = path;
    engine::Resources::RegisterPrefab(path, [this, id, life, withBase, asksFor] {
      ++builds[id];
      auto* go = engine::GameObject::Create("fx" + std::to_string(id));
      if (withBase) {
        auto* b = go->AddComponent<BaseEffect>();
        b->_effectTime = life;
        b->_position = {0, 1, 0};
      } else {
        auto* child = engine::GameObject::Create("sparks", go->transform());
        child->AddComponent<engine::ParticleSystem>()->duration = life;
      }
      if (asksFor != 0) go->AddComponent<AsksForAnother>()->other = asksFor;
      return go;
    });
  }
  static BaseEffect* EffectIn(engine::GameObject* holder) {
    return holder ? holder->GetComponentInChildren<BaseEffect>(true) : nullptr;
  }
  static int Live(const std::string& name) {
    int n = 0;
    for (auto* e : engine::FindObjectsOfType<BaseEffect>())
      if (e->name().rfind(name, 0) == 0 && e->transform()->parent() && e->transform()->parent()->name() != "PoolManager") ++n;
    return n;
  }

  Paths paths;
  std::map<int, int> builds;
  engine::QuietLog quiet;
  std::unique_ptr<engine::Player> player = std::make_unique<engine::Player>();
  EffectManager* manager = nullptr;
};

TEST_F(EffectManagerTest, EffectsGoBackToThePoolAtTheEndOfTheirLifeAndAreReusedWithoutLoading) {
  Prefab(EffectRes::Morale_Baoqi_s, 0.5f);
  auto* parent = engine::GameObject::Create("card");
  engine::Ref<engine::GameObject> first(manager->ShowSceneEffect(EffectRes::Morale_Baoqi_s, parent->transform(), {2, 0, 0}));
  engine::Ref<engine::GameObject> second(manager->ShowSceneEffect(EffectRes::Morale_Baoqi_s, parent->transform()));
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(first->name(), "effect_10003");
  EXPECT_EQ(first->transform()->parent(), parent->transform());
  EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(2, 0, 0));
  BaseEffect* a = EffectIn(first.get());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(EffectIn(second.get()), nullptr);
  EXPECT_EQ(a->Id(), EffectRes::Morale_Baoqi_s);
  EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(a->EffectTime(), 0.5f);

  player->RunFrames(5, 0.1f);
  EXPECT_TRUE(first) << "still alive at 0.4 s of 0.5";
  player->RunFrames(2, 0.1f);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(PoolManager::Instance().PooledCount(EffectRes::Morale_Baoqi_s), 2);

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

TEST_F(EffectManagerTest, AnEffectWithNoLifeIsPooledAtItsFirstUpdate) {
  Prefab(20, 0.0f);
  engine::Ref<engine::GameObject> holder(manager->ShowSceneEffect(20, nullptr));
  ASSERT_NE(EffectIn(holder.get()), nullptr);
  player->StepFrame(1.0f / 30);
  EXPECT_FALSE(holder);
  EXPECT_EQ(PoolManager::Instance().PooledCount(20), 1);
}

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

TEST_F(EffectManagerTest, MissingPiecesGiveEmptyHoldersAndAPrefabWithoutBaseEffectStillPlays) {
  engine::LogCapture log;
  engine::GameObject* unknown = manager->ShowSceneEffect(999, nullptr);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->name(), "effect_999");
  EXPECT_EQ(EffectIn(unknown), nullptr);

  paths.paths[998] = "effects/nowhere";
  EXPECT_EQ(EffectIn(manager->ShowSceneEffect(998, nullptr)), nullptr);

  Prefab(40, 1.5f, false);
  engine::GameObject* bare = manager->ShowSceneEffect(40, nullptr);
  BaseEffect* added = EffectIn(bare);
  ASSERT_NE(added, nullptr);
  EXPECT_FLOAT_EQ(added->_effectTime, 1.5f) << "the first particle system's duration";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Please add component BaseEffect on this effect : fx40"));
}

TEST_F(EffectManagerTest, TheNewestManagerReplacesTheEarlier) {
  engine::Ref<EffectManager> old(manager);
  auto* newer = engine::GameObject::Create("Other")->AddComponent<EffectManager>();
  EXPECT_EQ(EffectManager::Instance(), newer);
  EXPECT_FALSE(old);
}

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
  plain->AddComponent<ParticleEffectScaler>();
  player->StepFrame(0.1f);
  EXPECT_FLOAT_EQ(ps2->startSize, 3) << "no UI config: scale 1";
}

}  // namespace
