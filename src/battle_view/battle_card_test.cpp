#include "battle_view/battle_card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_art.h"
#include "battle_view/battle_card_prefab.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/card_registry.h"
#include "battle_view/fight_data.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/effect_scalers.h"
#include "battle_view/test_support/view_fixture.h"
#include "config/config_test_support.h"
#include "config/tables/audio_effect.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/npc.h"
#include "config/tables/skill.h"
#include "engine/animation_clip.h"
#include "engine/application.h"
#include "engine/assets.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/texture.h"
#include "player/model/player_data.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/render/image_3d.h"
#include "widgets/render/render_texture_atlas.h"
#include "widgets/render/sprite_3d.h"
#include "world/shading/merge_mesh_manager.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "uikit/ui_describe.h"

namespace {

using battle_view_test::BattleViewFixture;

constexpr int kHero = 101;
constexpr int kBoss = 1000020;

// A hero and an NPC boss with pictures, two buffs of one effect and a size correction for it.
class CardView : public BattleViewFixture, protected ConfigTestFolders, protected ConfigTestTables {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" Color: 5 ResId: 10001 OrientationId: 2 }\n");
    AddRows(ConfigFile::npc_hero_config,
            "row { NPCHeroID: 1000020 Name: \"Warlord\" Color: 4 Boss: 1 ResId: 10001 OrientationId: 2 }\n");
    AddRows(ConfigFile::hero_res_config, "row { ResId: 10001 BattleImg: \"b_any.png\" }\n");
    AddRows(ConfigFile::hero_orientation_config, "row { OrientationId: 2 OrientationIcon: \"type_wen\" }\n");
    AddRows(ConfigFile::buff_config,
            "row { BuffTplId: 7 EffectId: 501 }\n"
            "row { BuffTplId: 8 EffectId: 501 }\n"
            "row { BuffTplId: 9 EffectId: -1 }\n");
    AddRows(ConfigFile::effect_fix_config, "row { effectId: 501 scale: 2 offsetX: 0.25 offsetY: -0.5 }\n");
    ReadTables({WRAPPER_ENTRY(HeroConfig), WRAPPER_ENTRY(NPCHeroConfig), WRAPPER_ENTRY(HeroResConfig),
                WRAPPER_ENTRY(HeroOrientationConfig), WRAPPER_ENTRY(BuffConfig), WRAPPER_ENTRY(EffectFixConfig)});
    StartScene();
  }
  // A card of the resource manager, its picture in place.
  BattleCardModel* Card(int heroId, int index = 1, int colorLevel = 3) {
    ResType type;
    type.heroId = heroId;
    type.true_hero_id = heroId;
    type.index = index;
    type.colorLevel = colorLevel;
    bool loaded = false;
    BattleResManager::Instance().Preload({type}, [&loaded] { loaded = true; });
    RunUntil(loaded);
    EXPECT_TRUE(loaded) << "the picture's load reports its end";
    auto* card = dynamic_cast<BattleCardModel*>(BattleResManager::Instance().getBattleCard(type));
    EXPECT_NE(card, nullptr);
    return card;
  }
  static std::string NameOf(const engine::Ref<engine::Transform>& t) { return t ? t->gameObject()->name() : ""; }
  static bool NameInParts(const BattleCardModel& card) {
    for (const MeshData& d : card.partList())
      if (d.meshFilter && card._heroName && d.meshFilter.get() == card._heroName->ImageMesh()) return true;
    return false;
  }
};

TEST_F(CardView, ABossStandsLargerWithTheBossEffectsAndAnyOtherCardAtItsOwnSize) {
  struct Row {
    int heroId;
    float scale;
    const char* full;
    const char* charge;
  } rows[] = {
      {kBoss, BattleCardBase::BigCardScale, "effect_10004", "effect_10006"},
      {kHero, BattleCardBase::NormolCardScale, "effect_10003", "effect_10005"},
  };
  int index = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.heroId);
    BattleCardModel* card = Card(r.heroId, index++);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->isBoss(), r.heroId == kBoss);
    EXPECT_FLOAT_EQ(card->scaledTransform()->localScale().x, r.scale * BattleCardBase::FieldCardScale);
    EXPECT_FLOAT_EQ(card->scaledTransform()->localScale().y, r.scale * BattleCardBase::FieldCardScale);
    card->IsMoralFull(true);
    ASSERT_TRUE(card->Moral_full);
    EXPECT_EQ(card->Moral_full->name(), r.full);
    EXPECT_TRUE(card->Moral_full->activeSelf());
    card->playMoralEffect();
    EXPECT_EQ(NameOf(card->Moral_xuli), r.charge);
  }
}

TEST_F(CardView, ThePartsHangUnderTheRendererAndDrawAsOneMergedMesh) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  engine::Transform* self = card->transform();
  int direct = 0;
  for (int i = 0; i < self->childCount(); ++i)
    if (self->GetChild(i)->gameObject()->name() != "card" && self->GetChild(i) != card->shadow.get()) ++direct;
  EXPECT_EQ(direct, 0) << "only the renderer and the shadow stay under the card";
  ASSERT_TRUE(card->Bar1);
  EXPECT_EQ(card->Bar1->transform()->parent(), card->scaledTransform());
  // The frame and picture, both bars (background and fill), the circle and the class icon.
  EXPECT_EQ(card->partList().size(), 6u);
  ASSERT_NE(card->mergedMesh(), nullptr);
  EXPECT_EQ(card->_mesh(), card->mergedMesh());
  EXPECT_GT(card->mergedMesh()->vertexCount(), card->combinedMesh()->vertexCount());
  ASSERT_TRUE(card->Hero_Type);
  EXPECT_EQ(card->Hero_Type->spriteName(), "type_wen");
  ASSERT_NE(card->_renderer()->sharedMaterial(), nullptr);
  EXPECT_EQ(card->_renderer()->sharedMaterial(), card->_shadowRenderer()->sharedMaterial())
      << "the card and its shadow draw from the atlas";
}

TEST_F(CardView, ASecondHeroIdMapsTheUntouchedMeshAgain) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->combinedMesh(), nullptr);
  const std::vector<engine::Vector2> first = card->combinedMesh()->uv();
  bool again = false;
  card->OnFinish = [&again](BattleCardBase*) { again = true; };
  card->set_heroId(kHero);
  RunUntil(again);
  ASSERT_TRUE(again);
  EXPECT_EQ(card->combinedMesh()->uv(), first);
}

TEST_F(CardView, CardsOfOnePrefabReadOneCardMeshAndEachMapsOnlyItsOwnCopy) {
  // The mesh a new card stands with, before any picture: the one the prefab shares.
  engine::GameObject* bare = engine::GameObject::Create("bare_card");
  auto* fresh = bare->AddComponent<BattleCardModel>();
  battle_card_prefab::Build(bare, fresh, 3);
  engine::Mesh* shared = fresh->_mesh();
  ASSERT_NE(shared, nullptr);
  EXPECT_TRUE(battle_card_prefab::IsSharedCardMesh(shared));
  const std::vector<engine::Vector2> untouched = shared->uv();
  const std::vector<engine::Vector3> corners = shared->vertices();
  ASSERT_EQ(untouched.size(), 8u);

  // Frames of two colours, placed apart in the atlas, around one card mesh.
  BattleCardModel* hero = Card(kHero, 1, 3);
  BattleCardModel* boss = Card(kBoss, 2, 4);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(hero->combinedMesh(), nullptr);
  ASSERT_NE(boss->combinedMesh(), nullptr);
  EXPECT_NE(hero->combinedMesh(), boss->combinedMesh());
  EXPECT_NE(hero->combinedMesh(), shared);
  EXPECT_NE(hero->mergedMesh(), boss->mergedMesh());
  const std::vector<engine::Vector2> heroUV = hero->combinedMesh()->uv();
  const std::vector<engine::Vector2> bossUV = boss->combinedMesh()->uv();
  EXPECT_NE(heroUV, bossUV) << "the frames lie apart in the atlas";
  EXPECT_NE(heroUV, untouched) << "mapped into the atlas";

  // One card given the other's hero and its own again maps from the untouched mesh each time;
  // the other card keeps its picture.
  for (int id : {kBoss, kHero}) {
    bool again = false;
    hero->OnFinish = [&again](BattleCardBase*) { again = true; };
    hero->set_heroId(id);
    RunUntil(again);
    ASSERT_TRUE(again);
    hero->OnFinish = nullptr;
    EXPECT_EQ(boss->combinedMesh()->uv(), bossUV);
  }
  EXPECT_EQ(hero->combinedMesh()->uv(), heroUV);
  EXPECT_EQ(boss->combinedMesh()->uv(), bossUV);

  // A fall of each card: each maps its own copy of the falling mesh.
  BattleCardDead* heroFall = BattleResManager::Instance().getBattleCardDead(*hero, 3);
  BattleCardDead* bossFall = BattleResManager::Instance().getBattleCardDead(*boss, 4);
  ASSERT_NE(heroFall, nullptr);
  ASSERT_NE(bossFall, nullptr);
  Run(0.5f);
  ASSERT_NE(heroFall->_mesh(), bossFall->_mesh());
  EXPECT_EQ(heroFall->_mesh()->uv(), heroUV);
  EXPECT_EQ(bossFall->_mesh()->uv(), bossUV);
  EXPECT_TRUE(battle_card_prefab::IsSharedCardMesh(heroFall->_prefabMesh()));
  EXPECT_EQ(heroFall->_prefabMesh(), bossFall->_prefabMesh());
  EXPECT_NE(heroFall->_prefabMesh(), shared) << "the falling card's picture stands further out";
  EXPECT_EQ(heroFall->_prefabMesh()->uv(), untouched);

  EXPECT_EQ(shared->uv(), untouched);
  EXPECT_EQ(shared->vertices(), corners);
  EXPECT_EQ(fresh->_mesh(), shared);
  BattleResManager::Instance().ReturnBattleCardDead(heroFall);
  BattleResManager::Instance().ReturnBattleCardDead(bossFall);
  engine::Object::DestroyImmediate(bare);
}

TEST_F(CardView, ShowingOrHidingTheNameTwiceKeepsItSoAndAReusedCardShowsItAgain) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  struct Step {
    bool active;
    bool shown;
  } steps[] = {{false, false}, {true, true}, {true, true}, {false, false}, {false, false}, {true, true}};
  // Hidden at first (the player's switch is off): the merged mesh without the name.
  ASSERT_NE(card->mergedMesh(), nullptr);
  const std::vector<engine::Vector3> without = card->mergedMesh()->vertices();
  for (const Step& s : steps) {
    card->setHeroNameActive(s.active);
    EXPECT_EQ(card->nameActive(), s.shown);
    EXPECT_EQ(NameInParts(*card), s.shown);
    EXPECT_EQ(card->mergedMesh()->vertices() == without, !s.shown);
    size_t names = 0;
    for (const MeshData& d : card->partList())
      if (d.meshFilter.get() == card->_heroName->ImageMesh()) ++names;
    EXPECT_LE(names, 1u);
  }
  card->setHeroNameActive();  // the toggle
  EXPECT_FALSE(NameInParts(*card));
  // The next wave names the kept view again: the player's switch shows it.
  PlayerData::Instance().set_BattleIsShowName(1);
  card->setHeroName("Li", 5, false);
  Run(0.2f);
  EXPECT_TRUE(card->nameActive());
  EXPECT_TRUE(NameInParts(*card));
  PlayerData::Instance().set_BattleIsShowName(0);
  card->setHeroName("Li", 5, false);
  Run(0.2f);
  EXPECT_FALSE(NameInParts(*card));
}

TEST_F(CardView, AHiddenNameMergesTheCardAgainWhileItsNextHerosPictureIsOnItsWay) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->mergedMesh(), nullptr);
  const std::vector<engine::Vector2> shown = card->mergedMesh()->uv();
  // The boss's picture is not in the atlas at its size yet: the card starts again from its untouched mesh.
  bool loaded = false;
  card->OnFinish = [&loaded](BattleCardBase*) { loaded = true; };
  card->set_heroId(kBoss);
  ASSERT_FALSE(loaded) << "the picture comes later";
  card->setHeroNameActive(false);
  EXPECT_NE(card->mergedMesh()->uv(), shown) << "merged with what the card holds now, not the last hero's picture";
  RunUntil(loaded);
  ASSERT_TRUE(loaded);
  card->OnFinish = nullptr;
  const std::vector<engine::Vector2> boss = card->mergedMesh()->uv();
  // Merged with the boss now: hiding the hidden name again changes nothing.
  card->setHeroNameActive(false);
  EXPECT_EQ(card->mergedMesh()->uv(), boss);
  EXPECT_FALSE(NameInParts(*card));
}

// The slots answer as an ordered map of id to effect would: found, counted, erased and walked in id order.
TEST_F(CardView, EffectSlotsAnswerAsAnOrderedMapAndACopyKeepsThem) {
  engine::GameObject* a = engine::GameObject::Create("a");
  engine::GameObject* b = engine::GameObject::Create("b");
  EffectSlots slots;
  for (int id : {40, 7, 501, 7, -3}) {
    engine::Ref<engine::Transform>& slot = slots[id];
    if (!slot) slot = (id % 2 ? a : b)->transform();
  }
  std::vector<int> ids;
  for (const auto& [id, effect] : slots) {
    ids.push_back(id);
    EXPECT_TRUE(effect);
  }
  EXPECT_EQ(ids, (std::vector<int>{-3, 7, 40, 501}));
  EXPECT_EQ(slots.count(7), 1u);
  EXPECT_EQ(slots.count(8), 0u);
  EXPECT_EQ(slots.find(8), slots.end());
  ASSERT_NE(slots.find(40), slots.end());
  EXPECT_EQ(slots.find(40)->second.get(), b->transform());
  slots.erase(slots.find(40));
  EXPECT_EQ(slots.count(40), 0u);
  EXPECT_EQ(slots.size(), 3u);
  const EffectSlots copy = slots;
  slots.clear();
  EXPECT_TRUE(slots.empty());
  ASSERT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy.count(501), 1u);
  EXPECT_EQ(copy.begin()->first, -3);
}

TEST_F(CardView, OneEffectABuffAndStateEffectsOutliveStopAllBuff) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  card->playBuffEffect(7);
  engine::Ref<engine::Transform> first = card->BuffEffectsDict[501];
  ASSERT_TRUE(first);
  card->playBuffEffect(7);
  EXPECT_EQ(card->BuffEffectsDict.size(), 1u);
  Run(kFrame);
  ASSERT_TRUE(first) << "the older effect's holder shows the newer";
  EXPECT_EQ(card->BuffEffectsDict[501].get(), first.get());
  EXPECT_TRUE(first->gameObject()->activeSelf());
  card->playBuffEffect(9);  // a negative effect id shows nothing
  card->playBuffEffect(42);  // no row
  EXPECT_EQ(card->BuffEffectsDict.size(), 1u);
  card->playStatusEffect(33);
  card->stopAllBuff();
  EXPECT_TRUE(card->BuffEffectsDict.empty());
  ASSERT_EQ(card->StatusEffectsDict.count(33), 1u);
  EXPECT_TRUE(card->StatusEffectsDict[33]);
  EXPECT_TRUE(card->buffs().empty());
}

TEST_F(CardView, ABossBuffTakesItsSizeCorrectionAndAnotherCardNone) {
  BattleCardModel* boss = Card(kBoss, 1);
  BattleCardModel* hero = Card(kHero, 2);
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(hero, nullptr);
  boss->playBuffEffect(8);
  hero->playBuffEffect(8);
  ASSERT_TRUE(boss->BuffEffectsDict[501]);
  ASSERT_TRUE(hero->BuffEffectsDict[501]);
  engine::Transform* big = boss->BuffEffectsDict[501].get();
  EXPECT_NE(big->gameObject()->GetComponent<ParticleEffectScaler>(), nullptr);
  EXPECT_FLOAT_EQ(big->localPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(big->localPosition().y, -0.5f);
  EXPECT_EQ(hero->BuffEffectsDict[501]->gameObject()->GetComponent<ParticleEffectScaler>(), nullptr);
  // Moving the card keeps its effects where they sit on it.
  boss->gameObject()->SetActive(true);
  boss->transform()->set_localPosition(boss->transform()->localPosition() + engine::Vector3(1, 1, 0));
  Run(kFrame);
  EXPECT_FLOAT_EQ(big->localPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(big->localPosition().y, -0.5f);
  boss->stopBuffEffect(8);
  EXPECT_EQ(boss->BuffEffectsDict.count(501), 0u);
}

TEST_F(CardView, HidingACardEndsItsChargeAndFullAngerAndShowingItBringsThemNotBack) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  card->IsMoralFull(true);
  card->playMoralEffect();
  card->playBuffEffect(7);
  engine::Ref<engine::Transform> charge = card->Moral_xuli;
  ASSERT_TRUE(charge);
  card->set_visible(false);
  EXPECT_FALSE(card->Moral_xuli);
  EXPECT_FALSE(card->Moral_full->activeSelf());
  EXPECT_FALSE(card->_renderer()->enabled());
  EXPECT_FALSE(card->shadow->gameObject()->activeSelf());
  EXPECT_FALSE(card->BuffEffectsDict[501]->gameObject()->activeSelf());
  Run(kFrame);
  ASSERT_TRUE(charge) << "given back, kept for the next charge";
  EXPECT_FALSE(charge->gameObject()->activeSelf());
  card->set_visible(true);
  EXPECT_FALSE(card->Moral_xuli);
  EXPECT_FALSE(card->Moral_full->activeSelf());
  EXPECT_TRUE(card->_renderer()->enabled());
  EXPECT_TRUE(card->BuffEffectsDict[501]->gameObject()->activeSelf());
}

// Cards whose effects have prefabs: a BaseEffect of one second with particle systems on it and below.
class CardEffects : public CardView {
 public:
  static constexpr int kStatus = 33;
  void SetUp() override {
    CardView::SetUp();
    for (int id : {501, kStatus, EffectRes::Morale_Baoqi_s, EffectRes::Morale_Baoqi_b, EffectRes::Morale_Xuli_s,
                   EffectRes::Morale_Xuli_b, EffectRes::Morale_Release_s})
      engine::Resources::RegisterPrefab("effect/" + std::to_string(id), [id] {
        auto* go = engine::GameObject::Create("fx" + std::to_string(id));
        go->AddComponent<BaseEffect>()->_effectTime = 1.0f;
        go->AddComponent<engine::ParticleSystem>()->startSize = 3;
        engine::GameObject::Create("sparks", go->transform())->AddComponent<engine::ParticleSystem>()->startSize = 3;
        return go;
      });
  }
  void TearDown() override {
    for (int id : {501, kStatus, EffectRes::Morale_Baoqi_s, EffectRes::Morale_Baoqi_b, EffectRes::Morale_Xuli_s,
                   EffectRes::Morale_Xuli_b, EffectRes::Morale_Release_s})
      engine::Resources::UnregisterPrefab("effect/" + std::to_string(id));
    CardView::TearDown();
  }
  static BaseEffect* EffectIn(const engine::Transform* holder) {
    return holder ? holder->gameObject()->GetComponentInChildren<BaseEffect>(true) : nullptr;
  }
  // The holders under the card, wherever they hang.
  static int Holders(const BattleCardModel* card) {
    int n = 0;
    for (engine::Transform* t : card->gameObject()->GetComponentsInChildren<engine::Transform>(true))
      n += t->gameObject()->name().rfind("effect_", 0) == 0 ? 1 : 0;
    return n;
  }
};

// Each of a card's kept effects shown, ended (taken off, or over by itself) and shown again takes
// its first holder back, which shows as a new one did.
TEST_F(CardEffects, AnEffectShownEndedAndShownAgainMakesNoObjectTheSecondTime) {
  struct Row {
    const char* what;
    std::function<void(BattleCardModel*)> show;
    std::function<void(BattleCardModel*)> end;
    std::function<engine::Transform*(BattleCardModel*)> holder;
  } rows[] = {
      {"buff", [](BattleCardModel* c) { c->playBuffEffect(7); }, [](BattleCardModel* c) { c->stopBuffEffect(7); },
       [](BattleCardModel* c) { return c->BuffEffectsDict.count(501) ? c->BuffEffectsDict[501].get() : nullptr; }},
      {"another buff of the effect", [](BattleCardModel* c) { c->playBuffEffect(8); },
       [](BattleCardModel* c) { c->stopAllBuff(); },
       [](BattleCardModel* c) { return c->BuffEffectsDict.count(501) ? c->BuffEffectsDict[501].get() : nullptr; }},
      {"state", [](BattleCardModel* c) { c->playStatusEffect(kStatus); }, [](BattleCardModel*) {},
       [](BattleCardModel* c) { return c->StatusEffectsDict[kStatus].get(); }},
      {"charge", [](BattleCardModel* c) { c->playMoralEffect(); }, [](BattleCardModel* c) { c->stopMoralEffect(); },
       [](BattleCardModel* c) { return c->Moral_xuli.get(); }},
      {"full anger", [](BattleCardModel* c) { c->IsMoralFull(true); }, [](BattleCardModel*) {},
       [](BattleCardModel* c) { return c->Moral_full ? c->Moral_full->transform() : nullptr; }},
  };
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.show(card);
    engine::Ref<engine::Transform> first(r.holder(card));
    ASSERT_TRUE(first);
    const engine::Vector3 placed = first->localPosition();
    BaseEffect* shown = EffectIn(first.get());
    ASSERT_NE(shown, nullptr);
    Run(0.5f);
    first->set_localScale({3, 3, 3});  // as a tween may leave it
    const engine::Particle spark{};
    shown->GetComponent<engine::ParticleSystem>()->SetParticles(&spark, 1);
    r.end(card);
    Run(1.0f);  // the rows that are not taken off end by themselves
    const int holders = Holders(card);
    const int64_t made = engine::Object::CreatedCount();
    r.show(card);
    EXPECT_EQ(engine::Object::CreatedCount(), made) << "no object the second time";
    EXPECT_EQ(Holders(card), holders);
    ASSERT_EQ(r.holder(card), first.get());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->localPosition(), placed);
    EXPECT_EQ(first->localScale(), engine::Vector3::one());
    BaseEffect* effect = EffectIn(first.get());
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->EffectTime(), 1.0f) << "its life restarted";
    for (engine::ParticleSystem* ps : effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      EXPECT_TRUE(ps->isPlaying()) << ps->gameObject()->name();
      EXPECT_EQ(ps->particleCount(), 0) << "restarted";
    }
    r.end(card);
  }
}

// A charge over by itself counts as gone, as a destroyed one did: the next charge plays again.
TEST_F(CardEffects, AChargeOverByItselfIsGoneAndTheNextPlaysOnItsHolder) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  card->playMoralEffect();
  engine::Ref<engine::Transform> charge = card->Moral_xuli;
  ASSERT_TRUE(card->moralEffect());
  Run(1.5f);
  EXPECT_FALSE(card->moralEffect());
  ASSERT_TRUE(charge);
  EXPECT_FALSE(charge->gameObject()->activeSelf());
  card->set_visible(false);
  card->set_visible(true);
  EXPECT_FALSE(charge->gameObject()->activeSelf()) << "an ended effect is not shown again with its card";
  card->playMoralEffect();
  EXPECT_TRUE(card->moralEffect());
  EXPECT_EQ(card->Moral_xuli.get(), charge.get());
  EXPECT_TRUE(charge->gameObject()->activeSelf());
  EXPECT_NE(EffectIn(charge.get()), nullptr);
}

// A boss's buff shown again keeps the one scaler its holder got and fits the effect in it once.
TEST_F(CardEffects, ABossBuffShownAgainKeepsOneScalerAndItsEffectGoesBackAtItsOwnSize) {
  BattleCardModel* boss = Card(kBoss, 1);
  ASSERT_NE(boss, nullptr);
  boss->playBuffEffect(7);
  engine::Ref<engine::Transform> holder = boss->BuffEffectsDict[501];
  ASSERT_TRUE(holder);
  Run(kFrame);
  engine::Ref<engine::ParticleSystem> sparks(holder->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true));
  ASSERT_TRUE(sparks);
  EXPECT_FLOAT_EQ(sparks->startSize, 6);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    boss->stopBuffEffect(7);
    EXPECT_FLOAT_EQ(sparks->startSize, 3) << "pooled at its own size";
    boss->playBuffEffect(round % 2 ? 7 : 8);
    Run(kFrame);
    ASSERT_EQ(boss->BuffEffectsDict[501].get(), holder.get());
    EXPECT_EQ(holder->gameObject()->GetComponents<ParticleEffectScaler>().size(), 1u);
    EXPECT_FLOAT_EQ(sparks->startSize, 6);
    EXPECT_FLOAT_EQ(holder->localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(holder->localPosition().y, -0.5f);
  }
  boss->stopAllBuff();
  BattleCardModel* hero = Card(kHero, 2);
  ASSERT_NE(hero, nullptr);
  hero->playBuffEffect(7);
  ASSERT_TRUE(hero->BuffEffectsDict[501]);
  EXPECT_EQ(hero->BuffEffectsDict[501]->gameObject()->GetComponent<ParticleEffectScaler>(), nullptr)
      << "the boss's holder stays the boss's";
  Run(kFrame);
  EXPECT_FLOAT_EQ(hero->BuffEffectsDict[501]->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)->startSize, 3);
}

// A card destroyed while it holds effects (some shown, some given back) takes its holders with it.
TEST_F(CardEffects, ACardDestroyedWhileHoldingEffectsLeavesNoneBehind) {
  BattleCardModel* card = Card(kHero, 1);
  ASSERT_NE(card, nullptr);
  card->IsMoralFull(true);
  card->playMoralEffect();
  card->playBuffEffect(7);
  card->playStatusEffect(kStatus);
  card->stopMoralEffect();
  std::vector<engine::Ref<engine::Transform>> holders{card->Moral_full->transform(), card->BuffEffectsDict[501],
                                                      card->StatusEffectsDict[kStatus]};
  engine::Object::Destroy(card->gameObject());
  Run(kFrame);
  for (const auto& h : holders) EXPECT_FALSE(h);
  for (BaseEffect* e : engine::FindObjectsOfType<BaseEffect>()) ADD_FAILURE() << e->name() << " still shows";
  // Another card of the fight shows the same effects on holders of its own.
  BattleCardModel* next = Card(kHero, 2);
  ASSERT_NE(next, nullptr);
  next->playBuffEffect(7);
  next->playMoralEffect();
  ASSERT_TRUE(next->BuffEffectsDict[501]);
  EXPECT_EQ(next->BuffEffectsDict[501]->parent(), next->transform());
  EXPECT_NE(EffectIn(next->BuffEffectsDict[501].get()), nullptr);
  next->stopAllBuff();
  next->stopMoralEffect();
  Run(kFrame);
}

// Cards whose effects are made ahead, a block's mark with a prefab as well.
class CardEffectsAhead : public CardEffects {
 public:
  void SetUp() override {
    CardEffects::SetUp();
    PoolManager::Instance().ClearPool();
    engine::Resources::RegisterPrefab("effect/" + std::to_string(EffectRes::Status_Block), [] {
      auto* go = engine::GameObject::Create("fxblock");
      go->AddComponent<BaseEffect>()->_effectTime = 1.0f;
      go->AddComponent<engine::ParticleSystem>()->startSize = 3;
      return go;
    });
  }
  void TearDown() override {
    engine::Resources::UnregisterPrefab("effect/" + std::to_string(EffectRes::Status_Block));
    CardEffects::TearDown();
  }
  // What a player sees of a holder and its effect.
  struct Shown {
    bool underCard = false;
    bool active = false;
    engine::Vector3 position;
    engine::Vector3 scale;
    bool effect = false;
    engine::Vector3 effectPosition;
    engine::Vector3 effectScale;
    float life = 0;
    bool playing = false;
    bool operator==(const Shown&) const = default;
  };
  static Shown Look(const BattleCardModel* card, const engine::Transform* holder) {
    Shown s;
    if (holder == nullptr) return s;
    s.underCard = holder->parent() == card->transform() || holder->parent() == card->scaledTransform();
    s.active = holder->gameObject()->activeInHierarchy();
    s.position = holder->localPosition();
    s.scale = holder->localScale();
    BaseEffect* effect = EffectIn(holder);
    s.effect = effect != nullptr;
    if (effect == nullptr) return s;
    s.effectPosition = effect->transform()->localPosition();
    s.effectScale = effect->transform()->localScale();
    s.life = effect->EffectTime();
    auto* ps = effect->GetComponent<engine::ParticleSystem>();
    s.playing = ps != nullptr && ps->isPlaying();
    return s;
  }
  static int ShowingEffects() {
    int n = 0;
    for (BaseEffect* e : engine::FindObjectsOfType<BaseEffect>()) n += e->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
  }
};

// After its set-up a card's first buff, block, charge and full anger make no object, and each shows
// as it does on a card that made its holder on demand; nothing made ahead shows before its time.
TEST_F(CardEffectsAhead, ACardsFirstEffectsAfterItsSetUpMakeNoObjectAndShowAsOnesMadeOnDemand) {
  struct Row {
    const char* what;
    std::function<void(BattleCardModel*)> show;
    std::function<engine::Transform*(BattleCardModel*)> holder;
  } rows[] = {
      {"buff", [](BattleCardModel* c) { c->playBuffEffect(7); },
       [](BattleCardModel* c) { return c->BuffEffectsDict.count(501) ? c->BuffEffectsDict[501].get() : nullptr; }},
      {"block", [](BattleCardModel* c) { c->playStatusEffect(EffectRes::Status_Block); },
       [](BattleCardModel* c) { return c->StatusEffectsDict[EffectRes::Status_Block].get(); }},
      {"charge", [](BattleCardModel* c) { c->playMoralEffect(); }, [](BattleCardModel* c) { return c->Moral_xuli.get(); }},
      {"full anger", [](BattleCardModel* c) { c->IsMoralFull(true); },
       [](BattleCardModel* c) { return c->Moral_full ? c->Moral_full->transform() : nullptr; }},
  };
  BattleCardModel* onDemand = Card(kHero, 1);
  BattleCardModel* ahead = Card(kHero, 2);
  ASSERT_NE(onDemand, nullptr);
  ASSERT_NE(ahead, nullptr);
  ahead->MakeEffectsAhead({501});
  Run(0.5f);
  EXPECT_EQ(ShowingEffects(), 0) << "nothing made ahead shows";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The card made ahead first: the other takes no effect pooled for it.
    const int64_t made = engine::Object::CreatedCount();
    r.show(ahead);
    EXPECT_EQ(engine::Object::CreatedCount(), made) << "no object after the set-up";
    r.show(onDemand);
    ASSERT_NE(r.holder(ahead), nullptr);
    EXPECT_TRUE(Look(ahead, r.holder(ahead)).effect);
    EXPECT_TRUE(Look(ahead, r.holder(ahead)) == Look(onDemand, r.holder(onDemand)));
    Run(kFrame);
    EXPECT_TRUE(Look(ahead, r.holder(ahead)) == Look(onDemand, r.holder(onDemand))) << "after their start";
  }
  // The release played with the charge took the card's own holder.
  int releases = 0;
  for (engine::Transform* t : ahead->gameObject()->GetComponentsInChildren<engine::Transform>(true))
    releases += t->gameObject()->name() == "effect_" + std::to_string(EffectRes::Morale_Release_s) ? 1 : 0;
  EXPECT_EQ(releases, 1);
}

// Made ahead again (the card of a later wave) it makes nothing; each card's holders have an effect
// of their own in the pool, so cards showing one effect at once make none either.
TEST_F(CardEffectsAhead, MadeAheadAgainMakesNothingAndEachCardHasItsOwnPooledEffect) {
  BattleCardModel* first = Card(kHero, 1);
  BattleCardModel* second = Card(kHero, 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->MakeEffectsAhead({501});
  second->MakeEffectsAhead({501});
  EXPECT_EQ(PoolManager::Instance().PooledCount(501), 2);
  EXPECT_EQ(PoolManager::Instance().PooledCount(EffectRes::Morale_Xuli_s), 2);
  int64_t made = engine::Object::CreatedCount();
  first->MakeEffectsAhead({501});
  EXPECT_EQ(engine::Object::CreatedCount(), made);
  EXPECT_EQ(PoolManager::Instance().PooledCount(501), 2);
  made = engine::Object::CreatedCount();
  first->playBuffEffect(7);
  second->playBuffEffect(8);
  first->playMoralEffect();
  second->playMoralEffect();
  EXPECT_EQ(engine::Object::CreatedCount(), made);
  EXPECT_NE(EffectIn(first->BuffEffectsDict[501].get()), nullptr);
  EXPECT_NE(EffectIn(second->BuffEffectsDict[501].get()), nullptr);
  // Given back and made ahead again while shown elsewhere: the effects cover the holders.
  first->stopAllBuff();
  made = engine::Object::CreatedCount();
  first->MakeEffectsAhead({501});
  EXPECT_EQ(engine::Object::CreatedCount(), made);
  EXPECT_EQ(PoolManager::Instance().PooledCount(501), 1);
  second->stopAllBuff();
  first->stopMoralEffect();
  second->stopMoralEffect();
  Run(kFrame);
}

// A whole fight whose cards' anger, charge and block effects have prefabs of a second's life.
class FightCardEffects : public BattleViewFixture {
 public:
  static constexpr int kIds[] = {EffectRes::Morale_Baoqi_s, EffectRes::Morale_Baoqi_b, EffectRes::Morale_Xuli_s,
                                 EffectRes::Morale_Xuli_b, EffectRes::Morale_Release_s, EffectRes::Morale_Release_b,
                                 20002 /* a block */};
  void SetUp() override {
    BattleViewFixture::SetUp();
    for (int id : kIds)
      engine::Resources::RegisterPrefab("effect/" + std::to_string(id), [id] {
        auto* go = engine::GameObject::Create("fx" + std::to_string(id));
        go->AddComponent<BaseEffect>()->_effectTime = 1.0f;
        engine::GameObject::Create("sparks", go->transform())->AddComponent<engine::ParticleSystem>();
        return go;
      });
  }
  void TearDown() override {
    for (int id : kIds) engine::Resources::UnregisterPrefab("effect/" + std::to_string(id));
    BattleViewFixture::TearDown();
  }
};

// Through a whole fight each card shows each of its kept effects on the one holder it made
// first, and every holder it shows holds its effect, placed and sized as a new one.
TEST_F(FightCardEffects, EachCardShowsEachEffectOnOneHolderThroughTheFight) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  PlayFight(SampleProvider(2, 3, 7), true);
  // Every holder seen, by the card's view and the holder's name.
  std::map<std::pair<const BattleCardModel*, std::string>, std::vector<engine::Ref<engine::GameObject>>> seen;
  int shownFrames = 0;
  auto look = [&](const BattleCardModel* card, engine::GameObject* holder) {
    if (holder == nullptr) return;
    auto& list = seen[{card, holder->name()}];
    if (std::none_of(list.begin(), list.end(), [holder](const auto& h) { return h.get() == holder; }))
      list.emplace_back(holder);
    if (!holder->activeInHierarchy() || EffectManager::Instance()->SceneEffectEnded(holder)) return;
    ++shownFrames;
    EXPECT_NE(holder->GetComponentInChildren<BaseEffect>(true), nullptr) << holder->name() << " shows nothing";
    EXPECT_EQ(holder->transform()->localScale(), engine::Vector3::one()) << holder->name();
  };
  bool ended = false;
  for (float t = 0; t < 900 && !ended; t += kFrame) {
    ended = !fight || fight->IsQuitFight;
    Step(kFrame);
    for (const CardEntry& entry : FCardRegistry::entries()) {
      const auto* card = dynamic_cast<const BattleCardModel*>(entry.model.get());
      if (card == nullptr) continue;
      look(card, card->Moral_full.get());
      look(card, card->Moral_xuli ? card->Moral_xuli->gameObject() : nullptr);
      for (const auto* dict : {&card->BuffEffectsDict, &card->StatusEffectsDict})
        for (const auto& [id, holder] : *dict) look(card, holder ? holder->gameObject() : nullptr);
    }
  }
  ASSERT_TRUE(ended);
  EXPECT_GT(shownFrames, 100);
  bool charged = false;
  for (const auto& [key, list] : seen) {
    charged = charged || key.second.rfind("effect_1000", 0) == 0;
    EXPECT_EQ(list.size(), 1u) << key.second << " of a card made again";
  }
  EXPECT_TRUE(charged);
}

TEST_F(CardView, TheShadowFollowsTheLightOnlyWhenTheCardMoved) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  card->gameObject()->SetActive(true);
  Run(kFrame);
  const int fixes = card->shadowFixes();
  Run(5 * kFrame);
  EXPECT_EQ(card->shadowFixes(), fixes) << "unmoved, nothing is recomputed";
  card->transform()->set_localPosition(card->transform()->localPosition() + engine::Vector3(0.5f, 0, 0));
  Run(kFrame);
  EXPECT_EQ(card->shadowFixes(), fixes + 1);
}

TEST_F(CardView, AtDepthZeroTheShadowScalesByItsDistanceOverThePlanes) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  struct Row {
    engine::Vector3 at;
    float zs, D;
    engine::Vector3 expectPos;
    float expectScale;
  } rows[] = {
      // At z = 0: k = 1 and m = (D + zs) / D, so the shadow moves by (m - 1) of the card's place.
      {{0, 0, 0}, 0.5f, 10, {0, 0, 0.5f}, 1.05f},
      {{2, -1, 0}, 1.0f, 10, {0.2f, -0.1f, 1.0f}, 1.1f},
      {{0, 0, 0}, 0.5f, 5, {0, 0, 0.5f}, 1.1f},
      // Halfway to the light: k = 2, m = 0.05.
      {{0, 0, -10}, 0.5f, 10, {0.3f, -0.4f, 0.5f}, 0.1f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.D);
    card->transform()->set_localPosition(r.at);
    card->shadow->set_localPosition({0, 0, r.zs});
    card->baseCameraDistance = r.D;
    card->fixShadow();
    const engine::Vector3 p = card->shadow->localPosition();
    EXPECT_NEAR(p.x, r.expectPos.x, 1e-4);
    EXPECT_NEAR(p.y, r.expectPos.y, 1e-4);
    EXPECT_NEAR(p.z, r.expectPos.z, 1e-4);
    EXPECT_NEAR(card->shadow->localScale().x, r.expectScale, 1e-4);
  }
}

TEST_F(CardView, ACardHostsItsFallAndLetsItGoBackToThePool) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  BattleCardDead* dead = BattleResManager::Instance().getBattleCardDead(*card, 3);
  ASSERT_NE(dead, nullptr);
  card->setCardDead(dead);
  EXPECT_EQ(card->hostedDeadCard(), dead);
  EXPECT_EQ(dead->transform()->parent(), card->transform());
  EXPECT_EQ(dead->transform()->localScale(), card->scaledTransform()->localScale());
  EXPECT_FALSE(card->visible());
  card->removeCardDead();
  EXPECT_EQ(card->hostedDeadCard(), nullptr);
  EXPECT_NE(dead->transform()->parent(), card->transform());
  EXPECT_TRUE(card->visible());
  BattleResManager::Instance().ReturnBattleCardDead(dead);
}

TEST_F(CardView, TheDeathCardCarriesTheCardMeshTheFallsClipAndItsFirstPose) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  BattleCardDead* dead = BattleResManager::Instance().getBattleCardDead(*card, 3);
  ASSERT_NE(dead, nullptr);
  ASSERT_TRUE(dead->skinnedMeshRenderer);
  Run(kFrame);
  // Its own copy of the card mesh (frame and picture), drawn by the skinned renderer with the atlas.
  engine::Mesh* mesh = dead->_mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(dead->skinnedMeshRenderer->sharedMesh.get(), mesh);
  EXPECT_EQ(mesh->name(), "dead_101");
  EXPECT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->vertexCount(), 8);
  EXPECT_EQ(mesh->GetIndices(1), (std::vector<int>{4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(mesh->uv(), card->combinedMesh()->uv()) << "the same hero picture as the card";
  EXPECT_EQ(dead->skinnedMeshRenderer->sharedMaterial(), RenderTextureAtlas::Instance()->material1());
  ASSERT_TRUE(dead->_animation);
  engine::AnimationClip* clip = dead->_animation->GetClip("cardroot_death");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.6f);
  ASSERT_TRUE(dead->curves);
  EXPECT_FLOAT_EQ(dead->curves->durationBoss(), 0.9f);
  // Started: the first pose, standing.
  EXPECT_FLOAT_EQ(dead->fallen(), 0);
  EXPECT_EQ(dead->skinnedMeshRenderer->transform()->localRotation(), engine::Quaternion::identity());
  // Given another hero, it shows that one's picture, named after it, in the same mesh.
  BattleCardModel* boss = Card(kBoss, 2);
  ASSERT_NE(boss, nullptr);
  dead->set_heroId(kBoss);
  Run(kFrame);
  EXPECT_EQ(dead->_mesh(), mesh);
  EXPECT_EQ(mesh->name(), "dead_1000020");
  // Kept in the string's own buffer: renaming a dead card at a death allocates nothing.
  const std::string& name = mesh->name();
  const auto* at = reinterpret_cast<const char*>(&name);
  EXPECT_TRUE(name.data() >= at && name.data() < at + sizeof(name));
  EXPECT_EQ(mesh->uv(), boss->combinedMesh()->uv()) << "the boss's picture, placed at its size";
  BattleResManager::Instance().ReturnBattleCardDead(dead);
}

TEST_F(CardView, TheDeathCardFallsBackwardsOverItsLengthAndARevivalStandsItUp) {
  struct Row {
    const char* name;
    BattleCardDead::DeathType type;
    bool reverse, revive;
    float seconds;
    float startPose, endPose;
  } rows[] = {
      {"normal", BattleCardDead::DeathType::Normal, false, false, 0.6f, 0, 1},
      {"boss", BattleCardDead::DeathType::Boss, false, false, 0.9f, 0, 1},
      {"final", BattleCardDead::DeathType::Final, false, false, 1.2f, 0, 1},
      {"fast revival", BattleCardDead::DeathType::Normal, false, true, 0.12f, 0, 1},
      {"standing up again", BattleCardDead::DeathType::Normal, true, true, 0.12f, 1, 0},
  };
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BattleCardDead* dead = BattleResManager::Instance().getBattleCardDead(*card, 3);
    ASSERT_NE(dead, nullptr);
    int ended = 0;
    float at = -1, now = 0, half = -1;
    dead->play(card, [&](BattleCardDead*) { ++ended, at = now; }, r.type, r.reverse, r.revive);
    engine::Transform* bone = dead->skinnedMeshRenderer->transform();
    for (int i = 0; i < 90 && ended == 0; ++i) {
      Run(kFrame);
      now += kFrame;
      if (half < 0 && now >= r.seconds / 2) half = dead->fallen();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(at, r.seconds, 2 * kFrame);
    EXPECT_GT(half, 0.05f) << "half way it is on its way";
    EXPECT_LT(half, 0.95f);
    EXPECT_FLOAT_EQ(dead->fallen(), r.endPose);
    Run(kFrame);
    // Down, the top edge lies away from the camera and the bottom edge stays where it stood.
    const engine::Vector3 top = bone->TransformPoint({0, 1.3f, 0});
    const engine::Vector3 bottom = bone->TransformPoint({0, -1.3f, 0});
    if (r.endPose == 1) {
      EXPECT_GT(top.z - bottom.z, 2.0f);
      EXPECT_LT(top.y - bottom.y, 0.6f);
    } else {
      EXPECT_NEAR(top.z, bottom.z, 1e-3f);
      EXPECT_NEAR(top.y - bottom.y, 2.6f, 1e-3f);
    }
    Run(0.5f);
    EXPECT_EQ(ended, 1) << "called once";
    BattleResManager::Instance().ReturnBattleCardDead(dead);
  }
}

TEST_F(CardView, ADeathCardStartedAfterItsFallBeganKeepsFalling) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  BattleCardDead* dead = BattleResManager::NewDeadCard(3);
  dead->set_heroId(kHero);
  dead->play(card, nullptr, BattleCardDead::DeathType::Normal, false, false);
  Run(0.3f);
  EXPECT_GT(dead->fallen(), 0.1f) << "the start did not put it back to its first pose";
  engine::Object::DestroyImmediate(dead->gameObject());
}

// The frame's picture as the atlas holds it: the texture placed under the prefab's frame name.
const engine::Texture2D* FramePicture(const std::string& colour) {
  for (const auto& [key, d] : RenderTextureAtlas::Instance()->images())
    if (key.rfind("card_frame_" + colour + "_", 0) == 0) return dynamic_cast<const engine::Texture2D*>(d.texture.get());
  return nullptr;
}

bool Near(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

TEST_F(CardView, EachColourLevelsPrefabDrawsItsFrameInItsColour) {
  const BattleArt& art = BattleArt::Instance();
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    BattleCardModel* card = Card(kHero, level, level);
    ASSERT_NE(card, nullptr);
    const std::string& colour = art.ColourName(level);
    EXPECT_EQ(card->gameObject()->name(), art.card_prefab + colour);
    const engine::Texture2D* frame = FramePicture(colour);
    ASSERT_NE(frame, nullptr) << "the frame went into the atlas with its pixels";
    ASSERT_TRUE(frame->pixelsStored());
    // The band beside the picture, shaded down from the top (the middle row: 87 of 176 from the top).
    const engine::Color band = frame->GetPixel(3, frame->height() / 2);
    EXPECT_TRUE(Near(band, art.FrameColour(level) * (1.0f - 0.25f * 87 / 176)))
        << band.r << "," << band.g << "," << band.b;
    const engine::Color ground = frame->GetPixel(frame->width() / 2, frame->height() / 2);
    EXPECT_LT(ground.r + ground.g + ground.b, 0.5f);
  }
  EXPECT_FALSE(Near(FramePicture("Blue")->GetPixel(3, 88), FramePicture("Gold")->GetPixel(3, 88)));
  // An unknown level takes the first one's colour.
  EXPECT_EQ(art.FrameColour(0), art.FrameColour(1));
  EXPECT_EQ(art.FrameColour(9), art.FrameColour(1));
}

TEST_F(CardView, CardsOfOneColourShareTheirFrameAndShadowMaterialsUntilThePictureComes) {
  // Built as the pool builds them, before any hero is given.
  auto build = [](int level) {
    engine::GameObject* go = engine::GameObject::Create("shared_material_card");
    auto* model = go->AddComponent<BattleCardModel>();
    battle_card_prefab::Build(go, model, level);
    return model;
  };
  BattleCardModel* a = build(2);
  BattleCardModel* b = build(2);
  BattleCardModel* other = build(4);
  ASSERT_NE(a->_renderer()->sharedMaterial(), nullptr);
  ASSERT_NE(a->_shadowRenderer()->sharedMaterial(), nullptr);
  EXPECT_EQ(a->_renderer()->sharedMaterial(), b->_renderer()->sharedMaterial());
  EXPECT_EQ(a->_shadowRenderer()->sharedMaterial(), b->_shadowRenderer()->sharedMaterial());
  EXPECT_NE(a->_renderer()->sharedMaterial(), other->_renderer()->sharedMaterial());
  EXPECT_NE(a->_shadowRenderer()->sharedMaterial(), other->_shadowRenderer()->sharedMaterial());
  EXPECT_NE(a->_renderer()->sharedMaterial(), a->_shadowRenderer()->sharedMaterial());
  // Each draws from its colour's frame; the shadow is tinted dark.
  engine::Material* frame = a->_renderer()->sharedMaterial();
  engine::Material* shade = a->_shadowRenderer()->sharedMaterial();
  EXPECT_EQ(frame->mainTexture(), shade->mainTexture());
  EXPECT_NE(frame->mainTexture(), other->_renderer()->sharedMaterial()->mainTexture());
  EXPECT_EQ(shade->color().r + shade->color().g + shade->color().b, 0.0f);
  EXPECT_NEAR(shade->color().a, 0.45f, 1e-6f);
  // A picture given to one card leaves the other's shared frame as it was.
  bool loaded = false;
  a->OnFinish = [&loaded](BattleCardBase*) { loaded = true; };
  a->set_heroId(kHero);
  RunUntil(loaded);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(a->_renderer()->sharedMaterial(), RenderTextureAtlas::Instance()->material1());
  EXPECT_EQ(b->_renderer()->sharedMaterial(), frame);
  EXPECT_EQ(b->_shadowRenderer()->sharedMaterial(), shade);
  EXPECT_EQ(frame->mainTexture(), shade->mainTexture());
  EXPECT_NEAR(shade->color().a, 0.45f, 1e-6f);
  a->OnFinish = nullptr;
  for (BattleCardModel* card : {a, b, other}) engine::Object::DestroyImmediate(card->gameObject());
}

TEST_F(CardView, TheShadowIsDarkWhateverTheFrameItIsDrawnFrom) {
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  engine::MeshFilter* shadow = card->_shadowMesh();
  ASSERT_NE(shadow, nullptr);
  ASSERT_TRUE(shadow->sharedMesh);
  const std::vector<engine::Color>& colours = shadow->sharedMesh->colors();
  ASSERT_EQ(colours.size(), shadow->sharedMesh->vertices().size());
  for (const engine::Color& c : colours) {
    EXPECT_EQ(c.r + c.g + c.b, 0.0f);
    EXPECT_GT(c.a, 0.2f);
    EXPECT_LT(c.a, 0.8f);
  }
}

TEST_F(CardView, EachClassIconHasACellWithItsPictureAndAMissingOneAnEmptyCell) {
  // A red badge for one class; none for the other.
  engine::Texture2D badge(24, 24);
  badge.SetPixels(std::vector<engine::Color>(24 * 24, engine::Color(1, 0, 0, 1)));
  badge.Apply();
  const std::filesystem::path folder = std::filesystem::path(engine::Application::dataPath()) / "Raw" / "textures" /
                                       "battle_card";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::WriteFileAtomically(folder / "type_red.png", badge.EncodeToPNG()));
  BattleCardModel* card = Card(kHero);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->Hero_Type);
  engine::LogCapture log;
  card->setHeroType("type_red");
  card->setHeroType("type_none");
  uikit::UIAtlas* atlas = card->Hero_Type->atlas();
  ASSERT_NE(atlas, nullptr);
  const uikit::UISpriteData* red = atlas->GetSprite("type_red");
  const uikit::UISpriteData* none = atlas->GetSprite("type_none");
  const uikit::UISpriteData* wen = atlas->GetSprite("type_wen");
  const uikit::UISpriteData* circle = atlas->GetSprite("hero_type_circle");
  ASSERT_TRUE(red && none && wen && circle);
  std::set<std::pair<int, int>> cells;
  for (const uikit::UISpriteData* s : {red, none, wen, circle}) cells.insert({s->x, s->y});
  EXPECT_EQ(cells.size(), 4u) << "every icon in a cell of its own, none on the circle";
  auto* parts = dynamic_cast<engine::Texture2D*>(atlas->texture());
  ASSERT_NE(parts, nullptr);
  // Sprite rectangles count rows from the top, pixels from the bottom.
  auto at = [parts](const uikit::UISpriteData* s) {
    return parts->GetPixel(s->x + s->width / 2, parts->height() - 1 - (s->y + s->height / 2));
  };
  EXPECT_TRUE(Near(at(red), engine::Color(1, 0, 0, 1)));
  EXPECT_EQ(at(none).a, 0.0f) << "nothing drawn for an icon without its picture";
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no picture for the class icon type_none"));
  EXPECT_GT(at(circle).a, 0.5f) << "the circle is drawn";
  EXPECT_EQ(card->Hero_Type->spriteName(), "type_none");
}

// The card as its picture shows it: the atlas's cells handed to the renderer as the client
// does, the shipped picture standing for the file it was loaded from.
TEST_F(CardView, ThePictureShowsTheFrameInItsColourTheHeroAndTheNameOnlyWhenSwitchedOn) {
  const engine::Color robe(0.9f, 0.1f, 0.6f, 1);
  engine::Texture2D shipped(8, 8);
  shipped.SetPixels(std::vector<engine::Color>(64, robe));
  shipped.Apply();
  const std::filesystem::path heroes = std::filesystem::path(engine::Application::dataPath()) / "Raw" / "textures" /
                                       "heros";
  std::filesystem::create_directories(heroes);
  ASSERT_TRUE(engine::WriteFileAtomically(heroes / "b_any.png", shipped.EncodeToPNG()));
  snapshot::SetTextureRegions([&shipped](const engine::Texture& t) {
    std::vector<snapshot::TextureRegion> regions;
    RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
    if (atlas->renderTexture() != &t) return regions;
    for (const auto& [key, d] : atlas->images())
      regions.push_back({d.uv, key, d.texture ? d.texture.get() : &shipped, "", engine::Color::white()});
    for (const auto& [key, d] : atlas->labels())
      regions.push_back({d.uv, key, nullptr, d.text, engine::Color(0.2f, 1, 0.2f, 1)});
    return regions;
  });
  // The parts go into the atlas as the client's wiring puts them; both hooks are removed however the test ends.
  MergeMeshManager::SetTextureAtlas([](engine::Texture* t) { return RenderTextureAtlas::Instance()->addTexture(t); });
  struct Unhook {
    ~Unhook() {
      snapshot::SetTextureRegions(nullptr);
      MergeMeshManager::SetTextureAtlas(nullptr);
    }
  } unhook;
  BattleCardModel* card = Card(kHero, 1, 3);
  ASSERT_NE(card, nullptr);
  card->gameObject()->SetActive(true);
  card->set_position(engine::Vector3(320, 480, 0));
  card->set_FloodMax(100);
  card->setBloodValue(100, 0);
  Run(kFrame);
  const engine::Camera* camera = uikit::CameraSeeing(card->cardRenderer->gameObject());
  engine::Transform* face = card->scaledTransform();
  // A point of the card (in its units) on the picture, from the bottom left.
  auto on = [&](float x, float y) { return uikit::ScreenPointThrough(camera, face->TransformPoint({x, y, 0})); };
  engine::TempFolder folder;
  auto draw = [&](const char* name) {
    engine::Texture2D read(2, 2);
    const std::filesystem::path png = folder.path() / name;
    EXPECT_TRUE(snapshot::RenderPng({Battle3DRoot::Instance()->gameObject()}, png));
    const std::optional<std::string> bytes = engine::ReadWholeFile(png);
    EXPECT_TRUE(bytes && read.LoadImage(*bytes));
    return read;
  };
  auto inkIn = [](const engine::Texture2D& pic, engine::Vector2 a, engine::Vector2 b) {
    int ink = 0;
    for (int y = static_cast<int>(std::min(a.y, b.y)); y <= static_cast<int>(std::max(a.y, b.y)); ++y)
      for (int x = static_cast<int>(std::min(a.x, b.x)); x <= static_cast<int>(std::max(a.x, b.x)); ++x)
        if (const engine::Color c = pic.GetPixel(x, y); c.g > 0.8f && c.r < 0.5f) ++ink;
    return ink;
  };
  PlayerData::Instance().set_BattleIsShowName(1);
  card->setHeroName("Li", 3, false);
  Run(0.2f);
  const engine::Texture2D named = draw("named.png");
  ASSERT_TRUE(named.pixelsStored());
  auto at = [](const engine::Texture2D& pic, engine::Vector2 p) {
    return pic.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const engine::Color blue = BattleArt::Instance().FrameColour(3);
  // The band is a few pixels wide between the card's outline and its picture: its bluest pixel.
  engine::Color band = at(named, on(-0.93f, 0));
  for (float x = -0.99f; x <= -0.88f; x += 0.01f)
    if (const engine::Color c = at(named, on(x, 0)); c.b - c.r > band.b - band.r) band = c;
  EXPECT_GT(band.b, band.r + 0.3f) << "the frame's band is blue: " << band.r << "," << band.g << "," << band.b;
  EXPECT_GT(band.b, blue.b * 0.7f);
  EXPECT_TRUE(Near(at(named, on(0, 0)), robe)) << "the hero's picture fills the picture's place";
  const engine::Color bar = at(named, on(0, -1.45f));
  EXPECT_GT(bar.r, bar.g + 0.4f) << "the hit points' bar is red";
  EXPECT_GT(inkIn(named, on(-0.9f, 1.4f), on(0.9f, 1.6f)), 5) << "the name over the card";

  PlayerData::Instance().set_BattleIsShowName(0);
  card->setHeroName("Li", 3, false);
  Run(0.2f);
  const engine::Texture2D plain = draw("plain.png");
  ASSERT_TRUE(plain.pixelsStored());
  EXPECT_EQ(inkIn(plain, on(-0.9f, 1.4f), on(0.9f, 1.6f)), 0) << "no name with the switch off";
  EXPECT_TRUE(Near(at(plain, on(0, 0)), robe));
}

// A card's mesh is merged again at every step of its bars into the buffers of
// the last merge: after a run of steps, with its name shown and hidden on the
// way, it is the mesh of a card whose bars went to the same values at once.
TEST_F(CardView, AMeshMergedAtEveryBarStepIsTheMeshOfACardSetAtOnce) {
  MergeMeshManager::SetTextureAtlas([](engine::Texture* t) { return RenderTextureAtlas::Instance()->addTexture(t); });
  struct Unhook {
    ~Unhook() { MergeMeshManager::SetTextureAtlas(nullptr); }
  } unhook;
  BattleCardModel* stepped = Card(kHero, 1);
  BattleCardModel* once = Card(kHero, 2);
  ASSERT_TRUE(stepped && once);
  for (BattleCardModel* card : {stepped, once}) {
    card->set_FloodMax(1000);
    card->set_FloodCurrent(1000);
    card->set_MoralMax(100);
    card->set_MoralCurrent(0);
  }
  Run(0.1f);
  stepped->setBloodValue(400, 0.5f);
  stepped->setMoralValue(60, 0.5f);
  Run(0.2f);
  stepped->setHeroNameActive(true);
  Run(0.1f);
  stepped->setHeroNameActive(false);
  Run(0.5f);
  once->setBloodValue(400, 0);
  once->setMoralValue(60, 0);
  Run(0.1f);
  const engine::Mesh* a = stepped->mergedMesh();
  const engine::Mesh* b = once->mergedMesh();
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);
  EXPECT_GT(a->vertexCount(), 0);
  EXPECT_EQ(a->vertices(), b->vertices());
  EXPECT_EQ(a->uv(), b->uv());
  EXPECT_EQ(a->uv2(), b->uv2());
  EXPECT_EQ(a->colors(), b->colors());
  EXPECT_EQ(a->subMeshCount(), b->subMeshCount());
  EXPECT_EQ(a->triangles(), b->triangles());
  ASSERT_TRUE(stepped->Bar1);
  EXPECT_FLOAT_EQ(stepped->Bar1->bar->fillAmount(), 0.4f) << "the bar ran to its end";
}

TEST_F(CardView, TheMergedMeshIsNamedAfterTheHeroAndColourItShows) {
  BattleCardModel* card = Card(kHero, 1, 5);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->mergedMesh(), nullptr);
  EXPECT_EQ(card->mergedMesh()->name(), "card_merged_101");
  card->setHeroName("Lady Li", 5, false);
  EXPECT_EQ(card->mergedMesh()->name(), "card_merged_101_Lady_Li_Gold");
}

}  // namespace

namespace {

TEST(BattleArtFile, FrameColoursAreReadAndABrokenListKeepsTheDefaults) {
  engine::LogCapture log;
  struct Case {
    const char* text;
    bool read;
    engine::Color blue;
  } cases[] = {
      {R"({"frame_colours": [[0, 0, 0], [0, 0, 0], [0, 0, 255]]})", true, engine::Color(0, 0, 1, 1)},
      {R"({"frame_colours": [[300, -5, 0]]})", true, engine::Color(1, 0, 0, 1)},  // clamped; level 3 takes level 1's
      {R"({"frame_colours": [[0, 0]]})", false, BattleArt().FrameColour(3)},
      {R"({"frame_colours": "blue"})", false, BattleArt().FrameColour(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    BattleArt art;
    EXPECT_EQ(art.LoadText(c.text), c.read);
    EXPECT_EQ(art.FrameColour(3), c.blue);
  }
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "battle art: "));
  BattleArt none;
  none.frame_colours.clear();
  EXPECT_EQ(none.FrameColour(2), engine::Color::white());
}

// A class icon's picture read on the worker ahead, whether done by the card's frame or not, fills
// its cell with the very pixels a read in that frame gives; a damaged one leaves the cell empty.
TEST_F(CardView, AClassIconReadAheadFillsItsCellAsAReadInItsFrameDoes) {
  // Uneven sizes and a pattern, so that the sampling shows.
  engine::Texture2D badge(20, 30);
  std::vector<engine::Color> px;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 20; ++x) px.emplace_back(x / 20.0f, y / 30.0f, (x * y % 7) / 7.0f, (x + y) % 3 ? 1.0f : 0.5f);
  badge.SetPixels(px);
  badge.Apply();
  const std::filesystem::path folder = std::filesystem::path(engine::Application::dataPath()) / "Raw" / "textures" /
                                       "battle_card";
  std::filesystem::create_directories(folder);
  const std::string png = badge.EncodeToPNG();
  for (const char* name : {"type_now", "type_ahead", "type_soon"})
    ASSERT_TRUE(engine::WriteFileAtomically(folder / (std::string(name) + ".png"), png));
  ASSERT_TRUE(engine::WriteFileAtomically(folder / "type_broken.png", png.substr(0, png.size() / 2)));
  uikit::UIAtlas* atlas = battle_card_prefab::PartsAtlas();
  auto* parts = dynamic_cast<engine::Texture2D*>(atlas->texture());
  ASSERT_NE(parts, nullptr);
  // The cell's pixels as the atlas holds them right after the icon is added.
  auto cell = [&](const std::string& icon) {
    battle_card_prefab::AddClassIcon(atlas, icon);
    std::vector<engine::Color> got;
    const uikit::UISpriteData* s = atlas->GetSprite(icon);
    if (s == nullptr) return got;
    for (int y = 0; y < s->height; ++y)
      for (int x = 0; x < s->width; ++x) got.push_back(parts->GetPixel(s->x + x, parts->height() - 1 - (s->y + y)));
    return got;
  };
  const std::vector<engine::Color> now = cell("type_now");
  ASSERT_FALSE(now.empty());
  EXPECT_GT(std::count_if(now.begin(), now.end(), [](const engine::Color& c) { return c.a > 0; }), 0);

  battle_card_prefab::ReadClassIconAhead("type_ahead");
  engine::BackgroundJobs::Finish();  // read by now
  EXPECT_EQ(cell("type_ahead"), now);
  battle_card_prefab::ReadClassIconAhead("type_soon");  // perhaps still reading: read in its frame then
  EXPECT_EQ(cell("type_soon"), now);

  engine::LogCapture log;
  battle_card_prefab::ReadClassIconAhead("type_broken");
  engine::BackgroundJobs::Finish();
  const std::vector<engine::Color> broken = cell("type_broken");
  ASSERT_FALSE(broken.empty()) << "the icon keeps its cell";
  EXPECT_TRUE(std::all_of(broken.begin(), broken.end(), [](const engine::Color& c) { return c.a == 0; }));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no picture for the class icon type_broken"));
}

// Frames drawn on the worker ahead, whether done by their card or not, are the frames of their
// colours, as one drawn in the card's frame: the rim in the colour's dark shade, the dark ground.
TEST_F(CardView, AFrameDrawnAheadIsTheFrameOfItsColour) {
  battle_card_prefab::DrawFramesAhead({2, 3});
  engine::BackgroundJobs::Finish();  // drawn by now
  battle_card_prefab::DrawFramesAhead({4});  // perhaps still drawing: drawn in its frame then
  std::vector<engine::Color32> ground;
  for (const int level : {5, 2, 3, 4}) {  // 5: drawn in its frame
    SCOPED_TRACE(level);
    engine::GameObject* bare = engine::GameObject::Create("bare_card");
    auto* card = bare->AddComponent<BattleCardModel>();
    battle_card_prefab::Build(bare, card, level);
    ASSERT_TRUE(card->cardRenderer);
    auto* tex = dynamic_cast<engine::Texture2D*>(card->cardRenderer->sharedMaterial()->mainTexture());
    ASSERT_NE(tex, nullptr);
    const engine::Color c = BattleArt::Instance().FrameColour(level);
    const engine::Color32 rim = engine::Color32::FromColor(engine::Color(c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, c.a));
    const std::span<const engine::Color32> px = tex->pixels32();
    ASSERT_EQ(px.size(), static_cast<size_t>(tex->width() * tex->height()));
    EXPECT_EQ(px.front(), rim);
    EXPECT_EQ(px.back(), rim);
    ground.push_back(px[static_cast<size_t>(tex->height() / 2 * tex->width() + tex->width() / 2)]);
  }
  EXPECT_EQ(std::count(ground.begin(), ground.end(), ground.front()), 4) << "one dark ground in every frame";
}

// The art description read on the worker is the one read on the main thread.
TEST_F(CardView, TheArtDescriptionReadAheadIsTheShippedOne) {
  BattleArt::ReadAhead();
  engine::BackgroundJobs::Finish();
  BattleArt read;
  read.LoadFile(std::string(BATTLE_VIEW_DATA_DIR) + "/battle_art.json");
  const BattleArt& art = BattleArt::Instance();
  EXPECT_EQ(art.colour_names, read.colour_names);
  EXPECT_EQ(art.frame_colours, read.frame_colours);
  EXPECT_EQ(art.card_prefab, read.card_prefab);
  EXPECT_EQ(art.dead_clip, read.dead_clip);
  EXPECT_EQ(art.death_boss, read.death_boss);
}

// A fight's heroes, known before its first wave: the parts atlas, each colour's frame and each
// class icon are drawn from the next frame on, and the wave's views then find them.
TEST_F(CardView, AFightsHeroesArtIsDrawnAheadFromTheirIds) {
  engine::LogCapture log;  // no picture file for the class icon in this test
  const int before = engine::Assets::LiveCount<engine::Texture2D>();
  FCardRegistry::PrepareArtOf({kHero, kBoss, kHero, 777});
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), before) << "nothing is drawn in the frame that asks";
  Run(kFrame * 8);
  // The parts, the gold frame, the purple one and the plain one of an id without a row.
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), before + 4);
  EXPECT_NE(battle_card_prefab::PartsAtlas()->GetSprite("type_wen"), nullptr) << "the class icon is in the atlas";
  BattleCardModel* card = Card(kHero, 1, 5);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Hero_Type->spriteName(), "type_wen");
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), before + 4) << "the view draws none of it again";
}

}  // namespace
