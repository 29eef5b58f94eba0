#include "battle_view/card_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/report/fight_report_provider.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_card.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/f_animation.h"
#include "battle_view/f_control.h"
#include "battle_view/f_tween.h"
#include "battle_view/fight_data.h"
#include "battle_view/test_support/view_fixture.h"
#include "config/config_test_support.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "engine/application.h"
#include "engine/assets.h"
#include "engine/atomic_file.h"
#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/mesh.h"
#include "engine/texture.h"
#include "fight/module_fight.pb.h"
#include "widgets/render/render_texture_atlas.h"

namespace {

using battle_view_test::BattleViewFixture;

// A hero row (Li, gold frame), an NPC boss (purple) and an NPC soldier (green).
class Registry : public BattleViewFixture, protected ConfigTestFolders, protected ConfigTestTables {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Li\" Color: 5 }\n"
            "row { HeroId: 300001 HeroName: \"Leader\" Color: 3 }\n"
            "row { HeroId: 390005 HeroName: \"Face\" Color: 4 }\n");
    AddRows(ConfigFile::npc_hero_config,
            "row { NPCHeroID: 1000020 Name: \"Warlord\" Color: 4 Boss: 1 }\n"
            "row { NPCHeroID: 1000021 Name: \"Guard\" Color: 2 Boss: 0 }\n"
            // Shipped NPC tables number some below the NPC range; a hero row of the same id wins.
            "row { NPCHeroID: 500002 Name: \"Gatekeeper\" Color: 3 Boss: 1 }\n"
            "row { NPCHeroID: 101 Name: \"Not Li\" Color: 1 Boss: 1 }\n");
    AddRows(ConfigFile::hero_res_config, "row { ResId: 10001 BattleImg: \"b_any.png\" }\n");
    ReadTables({WRAPPER_ENTRY(HeroConfig), WRAPPER_ENTRY(NPCHeroConfig), WRAPPER_ENTRY(HeroResConfig)});
    StartScene();
  }
  std::shared_ptr<FCard> Card(int index, int heroId, int side, int point) {
    auto c = AddCard(index, side, point, 0);
    c->hero_id = heroId;
    return c;
  }
  // The card views and dead cards of the scene not going: the views built ahead wait on the card
  // layer, the dead cards at the top.
  static std::vector<engine::GameObject*> CardObjects() {
    std::vector<engine::GameObject*> found;
    auto look = [&found](engine::GameObject* go) {
      if (go->name().starts_with("card/BattleCard") && !go->pending_destroy()) found.push_back(go);
    };
    for (const auto& root : engine::GameObject::SceneRoots()) look(root.get());
    if (Battle3DRoot* root = Battle3DRoot::Instance(); root && root->canvas1())
      for (int i = 0; i < root->canvas1()->childCount(); ++i) look(root->canvas1()->GetChild(i)->gameObject());
    return found;
  }
  // Builds the views of the cards added so far; true once their creation is done.
  bool CreateWave() {
    bool done = false;
    FCardRegistry::CreateCard(0, "Me", 0, "Them", [&] { done = true; });
    RunUntil(done);
    return done;
  }
};

// The art a wave's views take (the parts atlas and a frame a colour) is drawn ahead, from the
// frame after it is asked for.
TEST_F(Registry, TheWavesArtIsDrawnAheadFromTheNextFrame) {
  auto li = Card(1, 101, 1, 0);
  auto guard = Card(2, 1000021, -1, 0);
  auto sameColour = Card(3, 101, -1, 1);
  const int before = engine::Assets::LiveCount<engine::Texture2D>();
  FCardRegistry::PrepareArt({li, guard, sameColour}, 0, 0);
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), before) << "nothing is drawn in the frame that asks";
  Run(kFrame * 8);
  EXPECT_GE(engine::Assets::LiveCount<engine::Texture2D>(), before + 2);
  EXPECT_TRUE(CreateWave());
}

// The views themselves come after the parts atlas, two a frame and hidden; the wave takes them and builds
// none in its own frame. An ask the wave came before builds nothing afterwards.
TEST_F(Registry, TheWavesViewsAreBuiltAheadAndTheWaveTakesThem) {
  BattleResManager& views = BattleResManager::Instance();
  struct Row {
    const char* name;
    float waited;  // between the ask and the wave
    int builtBeforeTheWave;
  } rows[] = {
      {"all ready", kFrame * 40, 3},
      {"the wave comes first", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FCardRegistry::Clear();
    views.DestroyAll();
    Run(kFrame);
    auto li = Card(1, 101, 1, 0);
    auto guard = Card(2, 1000021, -1, 0);
    auto boss = Card(3, 1000020, -1, 1);
    const int before = views.builtCount();
    FCardRegistry::PrepareArt({li, guard, boss}, 0, 0);
    EXPECT_EQ(views.builtCount(), before) << "nothing is built in the frame that asks";
    if (row.waited > 0) {
      Run(kFrame);
      EXPECT_EQ(views.builtCount(), before) << "the parts atlas comes first";
      Run(row.waited);
    }
    EXPECT_EQ(views.builtCount(), before + row.builtBeforeTheWave);
    int waiting = 0, dead = 0;
    for (engine::GameObject* root : CardObjects()) {
      ++(root->name().starts_with("card/BattleCardDead") ? dead : waiting);
      EXPECT_FALSE(root->activeSelf()) << root->name() << " waits hidden";
    }
    EXPECT_EQ(waiting, row.builtBeforeTheWave);
    EXPECT_EQ(dead, row.builtBeforeTheWave) << "a dead card for each, built ahead too";
    ASSERT_TRUE(CreateWave());
    EXPECT_EQ(views.builtCount(), before + 3) << "each view built once";
    const struct {
      int index;
      const char* prefab;
      const char* name;
    } cards[] = {{1, "card/BattleCardGold", "Li"}, {2, "card/BattleCardGreen", "Guard"}, {3, "card/BattleCardPurple", "Warlord"}};
    for (const auto& c : cards) {
      BattleCardBase* view = FCardRegistry::getModel(c.index);
      ASSERT_NE(view, nullptr) << c.index;
      EXPECT_EQ(view->gameObject()->name(), c.prefab);
      EXPECT_EQ(view->HeroName(), c.name);
      EXPECT_TRUE(view->loaded());
      EXPECT_TRUE(view->mergedMesh() != nullptr) << "merged with its name when the wave took it";
    }
    Run(kFrame * 40);
    EXPECT_EQ(views.builtCount(), before + 3) << "what was still asked builds nothing once the wave came";
  }
}

// Counts the switches of the object it sits on.
class Switches : public engine::Behaviour {
 public:
  void OnEnable() override { ++on; }
  void OnDisable() override { ++off; }
  int on = 0, off = 0;
};

// A view built ahead waits switched off through its wave's build, merged with its name there, and
// is first switched on by its show-in.
TEST_F(Registry, AViewBuiltAheadIsFirstSwitchedOnByItsShowIn) {
  auto li = Card(1, 101, 1, 0);
  auto guard = Card(2, 1000021, -1, 0);
  FCardRegistry::PrepareArt({li, guard}, 0, 0);
  Run(kFrame * 40);
  std::vector<engine::Ref<Switches>> probes;
  for (engine::GameObject* root : CardObjects())
    if (!root->name().starts_with("card/BattleCardDead")) probes.emplace_back(root->AddComponent<Switches>());
  ASSERT_EQ(probes.size(), 2u);
  ASSERT_TRUE(CreateWave());
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    BattleCardBase* view = FCardRegistry::getModel(index);
    ASSERT_NE(view, nullptr);
    auto* probe = view->GetComponent<Switches>();
    ASSERT_NE(probe, nullptr) << "the wave took the view built ahead";
    EXPECT_EQ(probe->on, 0);
    EXPECT_EQ(probe->off, 0);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(view->transform()->parent(), Battle3DRoot::Instance()->canvas1()) << "on the card layer";
    ASSERT_NE(view->mergedMesh(), nullptr);
    EXPECT_EQ(view->_mesh(), view->mergedMesh());
  }
  EXPECT_EQ(FCardRegistry::getModel(1)->mergedMesh()->name(), "card_merged_101_Li_Gold");
  FCardRegistry::ShowSelf(true);
  FCardRegistry::ShowEnemy(true);
  for (const auto& probe : probes) {
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->on, 1);
    EXPECT_EQ(probe->off, 0);
  }
}

// A full wave's views and dead cards are ready within a walk's dozen frames: the wave's own frame
// builds none, and still finds a dead card for each card that can die.
TEST_F(Registry, AFullWavesViewsAndDeadCardsAreReadyWithinAWalk) {
  std::vector<std::shared_ptr<FCard>> wave;
  for (int point = 0; point < 6; ++point) {
    wave.push_back(Card(1 + point, 101, 1, point));
    wave.push_back(Card(7 + point, 1000021, -1, point));
  }
  auto deadCards = [] {
    int n = 0;
    for (engine::GameObject* root : CardObjects())
      if (root->name().starts_with("card/BattleCardDead")) {
        ++n;
        EXPECT_FALSE(root->activeSelf()) << root->name() << " waits hidden";
      }
    return n;
  };
  FCardRegistry::PrepareArt(wave, 0, 0);
  EXPECT_EQ(deadCards(), 0) << "nothing is built in the frame that asks";
  BattleResManager& views = BattleResManager::Instance();
  const int before = views.builtCount();
  Run(kFrame * 11);
  EXPECT_EQ(views.builtCount(), before + 12);
  EXPECT_EQ(deadCards(), 12);
  ASSERT_TRUE(CreateWave());
  EXPECT_EQ(views.builtCount(), before + 12) << "the wave built no view";
  EXPECT_EQ(deadCards(), 12) << "nor a dead card";
  for (int index = 1; index <= 12; ++index) EXPECT_NE(FCardRegistry::getModel(index), nullptr) << index;
}

// The views of a full wave are named, and so merged, as they are built ahead, and given their
// effects' holders once their pictures are in (the parts then move under the picture's renderer):
// the wave's own frame makes no merged mesh, no holder, no object at all for them, and each shows
// the name and colour, merged, that a view built in that frame shows.
TEST_F(Registry, AFullWavesViewsAreNamedMergedAndGivenTheirEffectsAheadOfTheWavesFrame) {
  std::vector<std::shared_ptr<FCard>> wave;
  for (int point = 0; point < 6; ++point) {
    wave.push_back(Card(1 + point, 101, 1, point));
    wave.push_back(Card(7 + point, point % 2 ? 1000021 : 1000020, -1, point));
  }
  FCardRegistry::PrepareArt(wave, 0, 0);
  Run(kFrame * 11);
  const int assets = engine::Assets::LiveCount<engine::Asset>();
  const int meshes = engine::Assets::LiveCount<engine::Mesh>();
  const int64_t objects = engine::Object::CreatedCount();
  ASSERT_TRUE(CreateWave());
  EXPECT_EQ(engine::Assets::LiveCount<engine::Mesh>() - meshes, 0) << "meshes made in the wave's frame";
  EXPECT_EQ(engine::Assets::LiveCount<engine::Asset>() - assets, 0) << "assets made in the wave's frame";
  EXPECT_EQ(engine::Object::CreatedCount() - objects, 0) << "objects made in the wave's frame";
  for (int index = 1; index <= 12; ++index) {
    SCOPED_TRACE(index);
    BattleCardBase* view = FCardRegistry::getModel(index);
    ASSERT_NE(view, nullptr);
    const bool li = index <= 6, warlord = index > 6 && (index - 7) % 2 == 0;
    EXPECT_EQ(view->HeroName(), li ? "Li" : warlord ? "Warlord" : "Guard");
    EXPECT_EQ(view->nameColor(), li ? 5 : warlord ? 4 : 2);
    ASSERT_NE(view->mergedMesh(), nullptr);
    EXPECT_EQ(view->_mesh(), view->mergedMesh());
    EXPECT_EQ(view->mergedMesh()->name(), li ? "card_merged_101_Li_Gold"
                                             : warlord ? "card_merged_1000020_Warlord_Purple" : "card_merged_1000021_Guard_Green");
  }
}

TEST_F(Registry, ViewsTakeColourNameAndBossFromTheRowsAndWaitInactive) {
  Card(1, 101, 1, 0);
  auto boss = Card(2, 1000020, -1, 1);
  auto guard = Card(3, 1000021, -1, 0);
  auto unknown = Card(4, 777, 1, 1);
  auto gatekeeper = Card(5, 500002, -1, 2);
  ASSERT_TRUE(CreateWave());
  struct Row {
    int index;
    const char* prefab;
    const char* name;
    bool boss;
  } rows[] = {
      {1, "card/BattleCardGold", "Li", false},
      {2, "card/BattleCardPurple", "Warlord", true},
      {3, "card/BattleCardGreen", "Guard", false},
      {4, "card/BattleCardWhite", "", false},  // no row: colour 1, no name
      {5, "card/BattleCardBlue", "Gatekeeper", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    BattleCardBase* view = FCardRegistry::getModel(r.index);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject()->name(), r.prefab);
    EXPECT_EQ(view->HeroName(), r.name);
    EXPECT_EQ(FCardRegistry::getCardHeroByIndex(r.index)->isBoss, r.boss);
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "the show-ins reveal it";
    EXPECT_FLOAT_EQ(view->FloodMax(), 20000);
    EXPECT_FLOAT_EQ(view->MoralMax(), 100);
  }
  EXPECT_EQ(unknown->hero_color, 1);
  EXPECT_EQ(FCardRegistry::getModel(2)->nameColor(), 4);
  FCardRegistry::ShowEnemy(true);
  EXPECT_TRUE(FCardRegistry::getModel(2)->gameObject()->activeSelf());
  EXPECT_FALSE(FCardRegistry::getModel(1)->gameObject()->activeSelf()) << "own cards wait for their own show-in";
}

// A wave's card merges with its name before its show-in and again when its bars first step: what it
// shows is what a merge now makes, named after its hero, name and colour.
TEST_F(Registry, AWavesCardsShowTheirMergedMeshAsTheirBarsAndNamesStand) {
  Card(1, 101, 1, 0);
  Card(2, 1000021, -1, 0);
  ASSERT_TRUE(CreateWave());
  struct Row {
    int index;
    const char* label;
  } rows[] = {{1, "card_merged_101_Li_Gold"}, {2, "card_merged_1000021_Guard_Green"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    auto* view = dynamic_cast<BattleCardModel*>(FCardRegistry::getModel(r.index));
    ASSERT_NE(view, nullptr);
    engine::Mesh* merged = view->mergedMesh();
    ASSERT_NE(merged, nullptr) << "merged before its show-in";
    EXPECT_EQ(view->_mesh(), merged);
    EXPECT_EQ(merged->name(), r.label);
    EXPECT_GT(merged->vertexCount(), view->combinedMesh()->vertexCount()) << "the parts are in";
  }
  // Shown: the bars draw their set lengths at their first step and the card merges again in
  // that frame, so what shows is what a merge of its parts makes now.
  FCardRegistry::ShowEnemy(true);
  for (const Row& r : rows) FCardRegistry::getModel(r.index)->gameObject()->SetActive(true);
  Run(3 * kFrame);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    auto* view = dynamic_cast<BattleCardModel*>(FCardRegistry::getModel(r.index));
    ASSERT_NE(view, nullptr);
    engine::Mesh* merged = view->mergedMesh();
    ASSERT_NE(merged, nullptr);
    const std::vector<engine::Vector3> vertices(merged->vertices().begin(), merged->vertices().end());
    const std::vector<engine::Vector2> uv(merged->uv().begin(), merged->uv().end());
    view->Refresh();
    ASSERT_EQ(view->mergedMesh(), merged);
    EXPECT_TRUE(std::equal(vertices.begin(), vertices.end(), merged->vertices().begin(), merged->vertices().end(),
                           [](engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude() < 1e-12f; }))
        << "the bars and name as they stand are in the mesh shown";
    EXPECT_TRUE(std::equal(uv.begin(), uv.end(), merged->uv().begin(), merged->uv().end(),
                           [](engine::Vector2 a, engine::Vector2 b) { return a.x == b.x && a.y == b.y; }));
  }
}

TEST_F(Registry, AWavesEndPutsOutChargeFullAngerAndBuffsOfEveryCard) {
  Card(1, 101, 1, 0);
  Card(2, 1000021, -1, 0);
  bool done = false;
  FCardRegistry::CreateCard([&] { done = true; });
  RunUntil(done);
  ASSERT_TRUE(done);
  FCardRegistry::ShowSelf(true);
  FCardRegistry::ShowEnemy(true);
  std::vector<BattleCardModel*> views;
  for (int index : {1, 2}) {
    auto* view = dynamic_cast<BattleCardModel*>(FCardRegistry::getModel(index));
    ASSERT_NE(view, nullptr);
    view->IsMoralFull(true);
    view->playMoralEffect();
    view->playBuffEffect(7);
    ASSERT_TRUE(view->Moral_xuli);
    ASSERT_TRUE(view->moralFullShown());
    views.push_back(view);
  }
  FCardRegistry::ClearAllStatus();
  for (BattleCardModel* view : views) {
    EXPECT_FALSE(view->Moral_xuli) << "the charge is stopped";
    EXPECT_FALSE(view->moralFullShown());
    ASSERT_TRUE(view->Moral_full);
    EXPECT_FALSE(view->Moral_full->activeSelf()) << "the full-anger glow is out";
    EXPECT_TRUE(view->buffs().empty());
    EXPECT_TRUE(view->visible()) << "the card itself stays";
  }
}

TEST_F(Registry, ALeaderShowsItsSidesVipFaceAndPlayerName) {
  struct Case {
    int heroId;
    int selfFace;
    int look;
    const char* name;
  } cases[] = {
      {300001, 390005, 390005, "Me"},  // a VIP face
      {300001, 0, 300001, "Me"},       // no face: the leader, still the player's name
      {300001, 200, 300001, "Me"},     // not a VIP face
      {101, 390005, 101, "Li"},        // not a leader
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selfFace);
    FCardRegistry::Clear();
    auto card = Card(1, c.heroId, 1, 0);
    bool built = false;
    FCardRegistry::CreateCard(c.selfFace, "Me", 390005, "Them", [&built] { built = true; });
    RunUntil(built);
    EXPECT_EQ(card->face_change_hero_id, c.look);
    ASSERT_NE(FCardRegistry::getModel(1), nullptr);
    EXPECT_EQ(FCardRegistry::getModel(1)->HeroName(), c.name);
  }
  // The enemy side reads the enemy's face and name.
  FCardRegistry::Clear();
  auto enemy = Card(5, 300001, -1, 0);
  bool built = false;
  FCardRegistry::CreateCard(0, "Me", 390005, "Them", [&built] { built = true; });
  RunUntil(built);
  EXPECT_EQ(enemy->face_change_hero_id, 390005);
  EXPECT_EQ(FCardRegistry::getModel(5)->HeroName(), "Them");
}

TEST_F(Registry, ZeroIdsAreRefusedAndAnIndexIsRegisteredOnce) {
  engine::LogCapture log;
  auto zero = std::make_shared<FCard>();
  zero->hero_index = 3;
  FCardRegistry::addCardHero(zero);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "CardHero's index or heroid is zero"));
  EXPECT_EQ(FCardRegistry::getCardHeroByIndex(3), nullptr);
  auto first = Card(1, 101, 1, 0);
  auto second = std::make_shared<FCard>(*first);
  second->hero_id = 777;
  FCardRegistry::addCardHero(second);
  EXPECT_EQ(FCardRegistry::getAllCardHeros().size(), 1u);
  EXPECT_EQ(FCardRegistry::getCardHeroByIndex(1)->hero_id, 101) << "the first card stays";
}

TEST_F(Registry, TheGuideGoesToTheHighestReadySlotAndNeverInAutoMode) {
  Card(1, 101, 1, 0)->set_morale(100);
  Card(2, 101, 1, 4)->set_morale(100);
  Card(3, 101, 1, 5);  // not ready
  Card(9, 1000021, -1, 0);
  BuildCards();
  FightData::Instance().fightType = FightData::BattleType::Normal;
  FBattleControl::IsMoralReleaseGuide = false;
  FTween::autoFight = true;
  rec.offerGuideFor = 2;
  FCardRegistry::GuideTrigger();
  EXPECT_FALSE(FBattleControl::IsMoralReleaseGuide) << "auto mode";
  FTween::autoFight = false;
  rec.offerGuideFor = 1;
  FCardRegistry::GuideTrigger();
  EXPECT_FALSE(FBattleControl::IsMoralReleaseGuide) << "slot 4 is asked first; its refusal ends the try";
  rec.offerGuideFor = 2;
  FCardRegistry::GuideTrigger();
  EXPECT_TRUE(FBattleControl::IsMoralReleaseGuide);
  EXPECT_EQ(FBattleControl::guidedIndex, 2);
  FBattleControl::IsMoralReleaseGuide = false;
}

TEST_F(Registry, TheScriptedFirstBattleWaitsForItsTurnAndItsQueuedSlot) {
  Card(1, 101, 1, 0)->set_morale(100);
  Card(2, 101, 1, 2)->set_morale(100);
  auto enemy = Card(9, 1000021, -1, 0);
  BuildCards();
  FightData& data = FightData::Instance();
  data.fightType = FightData::BattleType::FirstBattle;
  data.decId = FControl::specialDecid;
  const std::vector<int> kept = FControl::firstBattleSkillQuene;
  FControl::firstBattleSkillQuene = {1, 0};  // slot 1 is empty: dropped
  FBattleControl::IsMoralReleaseGuide = false;
  FTween::autoFight = false;
  data.loop = 1;
  FCardRegistry::GuideTrigger();
  EXPECT_EQ(rec.Count("scripted guide"), 0) << "before turn 2";
  data.loop = 2;
  enemy->set_morale(100);
  FCardRegistry::GuideTrigger();
  EXPECT_EQ(rec.Count("scripted guide"), 0) << "an enemy's super skill is ready";
  enemy->set_morale(0);
  rec.acceptScriptedGuide = 1001;
  FCardRegistry::GuideTrigger();
  EXPECT_TRUE(rec.Has("scripted guide 1001")) << "slot 2 waits: the queue's first living slot is 0";
  EXPECT_EQ(rec.Count("scripted guide"), 1);
  EXPECT_TRUE(FBattleControl::IsMoralReleaseGuide);
  EXPECT_EQ(FBattleControl::guidedIndex, 1);
  EXPECT_EQ(FControl::firstBattleSkillQuene, (std::vector<int>{0}));
  FBattleControl::IsMoralReleaseGuide = false;
  FControl::firstBattleSkillQuene = kept;
  data.fightType = FightData::BattleType::Normal;
  data.decId = -1;
  data.loop = 0;
}

// A replay whose heroes the test names.
class Heroes : public FightReportReplayProvider {
 public:
  explicit Heroes(std::vector<int> ids) : FightReportReplayProvider(module_fight::PBFightEndReportList()), ids_(std::move(ids)) {}
  const std::vector<int>& heroIds() const override { return ids_; }

 private:
  std::vector<int> ids_;
};

TEST_F(Registry, TheFightStartsOnceEveryCardPictureIsInTheAtlas) {
  // Li and the boss have pictures (the art of a picture id without its own row); 777 has no row at all.
  auto animation = FAnimation::Create(std::make_shared<Heroes>(std::vector<int>{101, 1000020, 777}));
  int started = 0;
  animation->initAnimation([&] { ++started; });
  EXPECT_EQ(started, 0) << "the pictures load in later frames";
  Run(1);
  EXPECT_EQ(started, 1);
  Run(1);
  EXPECT_EQ(started, 1) << "called once";

  // A shipped enemy numbered below the NPC range is preloaded from its NPC row, a boss at 512.
  // Its picture is in the test's own data folder.
  engine::Texture2D picture(8, 8);
  picture.SetPixels(std::vector<engine::Color>(64, engine::Color(0.2f, 0.4f, 0.6f, 1)));
  picture.Apply();
  const std::filesystem::path heroes =
      std::filesystem::path(engine::Application::dataPath()) / "Raw" / "textures" / "heros";
  std::filesystem::create_directories(heroes);
  ASSERT_TRUE(engine::WriteFileAtomically(heroes / "b_any.png", picture.EncodeToPNG()));
  RenderTextureAtlas::Instance()->clear();
  auto shipped = FAnimation::Create(std::make_shared<Heroes>(std::vector<int>{500002}));
  int shippedStarted = 0;
  shipped->initAnimation([&] { ++shippedStarted; });
  EXPECT_EQ(shippedStarted, 0) << "its picture is asked for";
  Run(1);
  EXPECT_EQ(shippedStarted, 1);
  bool boss = false;
  for (const auto& [key, image] : RenderTextureAtlas::Instance()->images())
    boss = boss || key.find("b_any.png_512x512") != std::string::npos;
  EXPECT_TRUE(boss) << "the boss picture at 512";
  EXPECT_NE(RenderTextureAtlas::Instance()->label("Gatekeeper_3"), nullptr);

  auto none = FAnimation::Create(std::make_shared<Heroes>(std::vector<int>{777}));
  int at = 0;
  none->initAnimation([&] { ++at; });
  EXPECT_EQ(at, 1) << "nothing to load: at once";
}

}  // namespace
