/*
 * Plays battle sections through FTween and checks what leaves the card views: sounds, speech,
 * drops, pet icon updates, placed effects and trails. Recording doubles stand in for the HUD, the
 * view host and the report provider, so the tests mostly compare log strings instead of inspecting
 * a scene. SetUp installs the HUD and host before the scene starts and the cards are built, and
 * Play hands the provider to the tween before starting it. Game time is then advanced by a fixed
 * number of seconds, which has to cover every delayed effect a test expects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/report/fight_report_provider.h"
#include "battle_view/battle_view_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/f_tween.h"
#include "battle_view/test_support/view_fixture.h"
#include "drop/module_drop.pb.h"
#include "engine/resources.h"
#include "tween/action/action_player.h"
#include "fight/module_fight.pb.h"

namespace {

using battle_view_test::BattleViewFixture;

class TweenHost : public IBattleViewHost {
 public:
  // Gives a sound for any id, for example 20 gives 900020, so silence in a test means that none
  // was requested.
  std::optional<int> DieSound(int trueHeroId) override { return 900000 + trueHeroId; }
  std::string HeroTalk(int trueHeroId) override { return trueHeroId == 101 ? "talk_101" : ""; }
  void PlayAudio(int id) override { log.push_back("audio " + std::to_string(id)); }
  void PlayTalkSound(const std::string& name) override { log.push_back("talk " + name); }
  void PlayDrop(engine::Vector3, const module_drop::PBDropList& drops) override {
    // Logs 1 for a list with content and 0 for an empty one. The provider's list holds a single
    // blank entry, which is enough: an empty nested message still serializes to its tag and length
    // bytes.
    log.push_back("drop " + std::to_string(drops.ByteSizeLong() > 0 ? 1 : 0));
  }
  void AttachTailEffect(engine::GameObject* effect, int id) override {
    log.push_back("trail " + std::to_string(id) + " on " + effect->name());
  }
  // Matches at the start of an entry only, so "drop" counts both "drop 0" and "drop 1", while
  // "drop 1" counts just the filled ones.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : log) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  std::vector<std::string> log;
};

class ReplayDrops : public FightReportReplayProvider {
 public:
  ReplayDrops() : FightReportReplayProvider(module_fight::PBFightEndReportList()) { list.add_props_list(); }
  // Returns a pointer into this provider, so the provider has to outlive its use; the fixture's
  // shared_ptr sees to that.
  const module_drop::PBDropList* getHeroDrop(int index) const override { return index == 20 ? &list : nullptr; }
  module_drop::PBDropList list;
};

class PetHud : public battle_view_test::Recorder {
 public:
  void UpdatePetMoral(int heroIndex, int value) override {
    log.push_back("pet " + std::to_string(heroIndex) + " " + std::to_string(value));
  }
};

class SectionEffects : public BattleViewFixture {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    BattleServices::Set(static_cast<IBattleHud*>(&petHud));
    BattleViewServices::Set(&host);
    StartScene();
    attacker = AddCard(1, 1, 0, 0);
    target = AddCard(20, -1, 0, 0);
    second = AddCard(21, -1, 1, 0);
    pet = AddCard(7, 1, 6, 0, 2);
    // With 1000 each, the tests' damage of 1000 kills exactly and a damage of 10 leaves 990.
    for (auto* c : {attacker.get(), target.get(), second.get()}) c->army_count = c->army_max = 1000;
    BuildCards();
  }
  void TearDown() override {
    // The host is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    BattleViewServices::Set(nullptr);
    PoolManager::Instance().ClearPool();
    PoolManager::clearInstance();
    BattleViewFixture::TearDown();
  }
  std::shared_ptr<FTween> Play(FSectionList list, float seconds = 3) {
    auto tween = FTween::Create(std::move(list));
    tween->reportProvider = provider;
    tween->play([] {});
    Run(seconds);
    return tween;
  }
  TweenHost host;
  PetHud petHud;
  std::shared_ptr<ReplayDrops> provider = std::make_shared<ReplayDrops>();
  std::shared_ptr<FCard> attacker, target, second, pet;
};

TEST_F(SectionEffects, OnlyTheDeathThatEndsASideIsHeardAndADeadHeroShowsItsDrops) {
  FSection first;
  first.addDamage(20, 1000, false);
  first.addDeath(20, false, false, 0);
  Play({first});
  EXPECT_EQ(host.Count("audio"), 0) << "the other enemy still stands";
  EXPECT_EQ(host.Count("drop 1"), 1) << "hero 20 drops after its fall";

  FSection last;
  last.addDamage(21, 1000, false);
  last.addDeath(21, false, false, 0);
  Play({last});
  ASSERT_EQ(host.Count("audio"), 1);
  // Entry 0 is the drop of hero 20 from the first section, so the death sound comes second.
  EXPECT_EQ(host.log[1].substr(0, 6), "audio ");
  EXPECT_EQ(host.Count("drop"), 1) << "hero 21 has nothing to drop";
}

TEST_F(SectionEffects, AReliveIsSilentAndDropsNothing) {
  // Leaves card 20 as the last enemy standing. A real death would now be heard, so the silence is
  // owed to the revival flag.
  second->isDeath = true;
  FSection s;
  s.addDeath(20, false, true, 300);
  Play({s});
  EXPECT_EQ(host.Count("audio"), 0);
  EXPECT_EQ(host.Count("drop"), 0);
  // The section has no damage record, so the count is expected at its full 1000 and not at the 300
  // given with the revival.
  EXPECT_EQ(target->army_count, 1000);
}

TEST_F(SectionEffects, AnAdvisersAngerReachesItsPetIcon) {
  FSection s;
  s.addMoral(7, 2, false);
  // An ordinary card's moral in the same section must not reach the pet icon.
  s.addMoral(20, 50, false);
  Play({s});
  EXPECT_TRUE(petHud.Has("pet 7 2"));
  EXPECT_EQ(petHud.Count("pet 20"), 0);
}

TEST_F(SectionEffects, ScriptsSpeakPlaceSceneEffectsAndAttachTrails) {
  engine::Resources::RegisterPrefab("effect/34", [] {
    auto* go = engine::GameObject::Create("fireball");
    // Longer than the 3 s that Play runs, so the effect is still there to be found and to carry a
    // trail afterwards.
    go->AddComponent<BaseEffect>()->_effectTime = 5;
    return go;
  });
  rec.actions[1] = "Sequence(CallFunc(heroTalk),CallFunc(playEffectHere,34),Delay(0.2))";
  FSection s;
  s.attacker = 1;
  s.skillId = 0;
  s.addHiter(20);
  s.addDamage(20, 10, false);
  Play({s});
  EXPECT_EQ(host.Count("talk talk_101"), 1);
  BattleCardBase* model = FCardRegistry::getModel(1);
  ASSERT_NE(model, nullptr);
  // Under the card's parent (here the scene itself: the cards stand at the top level).
  engine::Transform* parent = model->transform()->parent();
  // The holder is named after the effect's id, while the prefab's own object below it keeps the
  // name "fireball", which the trail's log entry shows.
  engine::GameObject* found = engine::GameObject::Find("effect_34");
  ASSERT_NE(found, nullptr);
  engine::Transform* holder = found->transform();
  EXPECT_EQ(holder->parent(), parent);
  EXPECT_EQ(holder->localPosition(), model->transform()->localPosition());
  ASSERT_NE(holder->gameObject()->GetComponentInChildren<BaseEffect>(true), nullptr);

  auto tween = FTween::Create({});
  tween->playTailEffect(holder->gameObject(), "34");
  auto* plain = engine::GameObject::Create("plain");
  tween->playTailEffect(plain, "35");
  // The two runs bracket the wait: nothing after 0.4 s, the trail by 0.6 s.
  Run(0.4f);
  EXPECT_EQ(host.Count("trail"), 0) << "half a second later";
  Run(0.2f);
  EXPECT_EQ(host.Count("trail 34 on fireball"), 1);
  EXPECT_EQ(host.Count("trail 35"), 0) << "no effect on it: logged, no trail";
  engine::Resources::UnregisterPrefab("effect/34");
}


TEST_F(SectionEffects, ScriptsReadTheAttackersSideAndTheTargetsPlaceByName) {
  // Own attacker: up = 1; the bullet waits by the target's depth (0) and the script ends by then.
  rec.actions[1] = "Sequence(Delay(up*0.9))";
  rec.actions[2] = "Sequence(Delay(z1+0.15),CallFunc(attack))";
  FSection s;
  s.attacker = 1;
  s.skillId = 0;
  s.addHiter(20);
  s.addDamage(20, 10, false);
  auto tween = FTween::Create({s});
  float doneAt = -1, now = 0;
  tween->play([&] { doneAt = now; });
  // The limit of 90 frames keeps a lost completion from hanging the test; doneAt then stays -1 and
  // the check below fails.
  for (int i = 0; doneAt < 0 && i < 90; ++i) {
    Run(kFrame);
    now += kFrame;
  }
  // The clock is advanced after each Run, so doneAt can lag the true end by up to one frame.
  EXPECT_NEAR(doneAt, 0.9f, kFrame + 1e-4);
  EXPECT_EQ(target->army_count, 990);
  BattleCardBase* model = FCardRegistry::getModel(1);
  ASSERT_NE(model, nullptr);
  auto* player = model->gameObject()->GetComponent<ActionPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(static_cast<bool>(player->variableGetterFunction.get())) << "dropped when the script ended";
}

}  // namespace
