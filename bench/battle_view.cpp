// A whole client-computed fight as the player watches it: 3 waves, 6 heroes and
// an adviser a side (14 cards), automatic play at fight speed 1, played frame by
// frame at 30 frames a second until the fight ends (BENCH_LOG=1 shows the log).
// The fight has what a fight on the phone has: the battle screen (its HUD with the
// round counter, floating numbers and pets), the cards' effects built from prefabs
// (anger, charge and the skills' effects) and the heroes' pictures in the atlas.
// Reported per frame: the mean and the worst CPU time, and the heap allocations
// after the first three seconds (and how many of those frames allocate at all),
// and the objects (game objects and components) made per frame after them. The
// frames that make objects are the wave changes, which build the next wave's
// cards: their allocations are also reported apart (loading_frames,
// loading_allocations), and the other frames' alone (steady_allocations_per_frame,
// and how many of them allocate at all: steady_frames_allocating).
// The frame the fight ends in gathers the end report and starts the leaving, once
// a fight: its allocations are reported apart (end_frame_allocations).
// A steady frame is an event frame when the fight moved in it: the rules took a step
// or a push, or a card's army, anger, death, buffs or visibility changed. The others
// are frames where only time passes. Both are reported apart: event_frames with
// event_allocations_per_frame and event_frames_allocating, and time_frames_allocating
// with time_allocations_per_frame; steady_allocations_per_fight is both together.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "battle/report/fight_report_provider.h"
#include "battle/rules/battle_log.h"
#include "battle/rules/dice.h"
#include "battle/rules/fight_manager.h"
#include "battle/rules/skill_mgr.h"
#include "battle/test_support/sample_fight.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_card.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_control.h"
#include "battle_view/fight.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/fight_data.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/move_enemy_show.h"
#include "config/config_test_support.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "core/msg_manager.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/instantiate.h"
#include "engine/renderer.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "tools/config-pack/pack_builder.h"
#include "uikit/ui_label.h"
#include "widgets/render/render_texture_atlas.h"
#include "world/shading/merge_mesh_manager.h"

namespace {

// CPU time of this process, in milliseconds: what a frame costs, whatever else the machine runs.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr const char* kEffectPrefix = "bench/effects/";

// What an event changes, folded into one number; read outside the counted part of a frame.
uint64_t FightState() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
  const CFightManager& manager = CFightManager::Instance();
  mix(manager.StepCount());
  mix(static_cast<int64_t>(manager.Pushes().size()));
  for (const CardEntry& entry : FCardRegistry::entries()) {
    if (const FCard* card = entry.card.get()) {
      mix(card->army_count);
      mix(card->morale());
      mix(card->isDeath ? 1 : 0);
    }
    if (const BattleCardBase* view = entry.model.get()) {
      mix(view->visible() ? 1 : 0);
      if (const auto* model = dynamic_cast<const BattleCardModel*>(view)) {
        mix(model->dead() ? 1 : 0);
        mix(static_cast<int64_t>(model->buffs().size()));
        for (int buff : model->buffs()) mix(buff);
      }
    }
  }
  return h;
}

// An effect prefab as the battle's are: a particle system of its own length under a BaseEffect.
engine::GameObject* EffectPrefab() {
  engine::GameObject* go = engine::GameObject::Create("bench_effect");
  go->AddComponent<BaseEffect>()->_effectTime = 1.0f;
  auto* ps = engine::GameObject::Create("particles", go->transform())->AddComponent<engine::ParticleSystem>();
  ps->duration = 1.0f;
  return go;
}

// The heroes' and enemies' rows with battle pictures (the shipped ones, copied into the
// benchmark's data folder) and the screens of a fight.
struct FightArt {
  engine::ScopedAppFolders folders;
  FightArt() {
    const std::filesystem::path shipped = std::filesystem::path(BATTLE_VIEW_DATA_DIR).parent_path() / "Raw" / "textures" / "heros";
    const std::filesystem::path pictures = std::filesystem::path(engine::Application::dataPath()) / "Raw" / "textures" / "heros";
    std::error_code ec;
    std::filesystem::create_directories(pictures, ec);
    for (const char* name : {"battle_10001.png", "battle_10002.png", "battle_10003.png"})
      std::filesystem::copy_file(shipped / name, pictures / name, std::filesystem::copy_options::overwrite_existing, ec);
    // The battle screen's art.
    const std::filesystem::path hudArt = std::filesystem::path(engine::Application::dataPath()) / "Raw" / "textures" / "battle_hud";
    std::filesystem::create_directories(hudArt, ec);
    for (const char* name : {"battle_hud.png", "battle_hud.txt"})
      std::filesystem::copy_file(shipped.parent_path() / "battle_hud" / name, hudArt / name,
                                 std::filesystem::copy_options::overwrite_existing, ec);
    config_pack::PackBuilder pack;
    std::string rows, npcs, art, error;
    for (int i = 1; i <= 6; ++i)
      rows += "row { HeroId: " + std::to_string(10000 + i) + " HeroName: \"Hero " + std::to_string(i) +
              "\" Color: " + std::to_string(1 + i % 5) + " ResId: " + std::to_string(10001 + i % 3) + " }\n";
    for (int w = 1; w <= 3; ++w)
      for (int slot = 0; slot < 6; ++slot) {
        const int id = 1000000 + 20 * w + slot;
        npcs += "row { NPCHeroID: " + std::to_string(id) + " Name: \"Foe " + std::to_string(id % 100) + "\" Color: " +
                std::to_string(1 + slot % 5) + " Boss: " + (slot == 4 ? "1" : "0") + " ResId: " +
                std::to_string(10001 + slot % 3) + " }\n";
      }
    for (int r = 1; r <= 3; ++r)
      art += "row { ResId: " + std::to_string(10000 + r) + " BattleImg: \"battle_" + std::to_string(10000 + r) + "\" }\n";
    if (!config_pack::AddTableSource(pack, ConfigFile::hero_config, rows, &error) ||
        !config_pack::AddTableSource(pack, ConfigFile::npc_hero_config, npcs, &error) ||
        !config_pack::AddTableSource(pack, ConfigFile::hero_res_config, art, &error) ||
        !pack.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error))
      std::fprintf(stderr, "fight art: %s\n", error.c_str());
    ConfigTestFolders::ReadAllSteps({WRAPPER_ENTRY(HeroConfig), WRAPPER_ENTRY(NPCHeroConfig), WRAPPER_ENTRY(HeroResConfig)});
    FightUIPopup::RegisterPrefab();
    MoveEnemyShow::RegisterPrefab();
    // The names drawn into the atlas, and the card parts placed in it, as the client installs them.
    engine::Resources::RegisterPrefab(RenderTextureAtlas::kLabelPrefab, [] {
      auto* go = engine::GameObject::Create("Name");
      go->AddComponent<uikit::UILabel>()->SetDimensions(200, 30);
      return go;
    });
    MergeMeshManager::SetTextureAtlas([](engine::Texture* texture) {
      if (texture == nullptr) return engine::Rect(0, 0, 1, 1);
      const engine::Rect place = RenderTextureAtlas::Instance()->addTexture(texture);
      return place.width > 0 && place.height > 0 ? place : engine::Rect(0, 0, 1, 1);
    });
    for (int id : {EffectRes::Morale_Baoqi_s, EffectRes::Morale_Baoqi_b, EffectRes::Morale_Xuli_s, EffectRes::Morale_Xuli_b,
                   EffectRes::Morale_Release_s, EffectRes::Morale_Release_b, 1, 2, 3, 501})
      engine::Resources::RegisterPrefab(kEffectPrefix + std::to_string(id), EffectPrefab);
  }
};

FightArt& Art() {
  static FightArt art;
  return art;
}

// A player on the benchmark's folders (a player's own settings would point it elsewhere).
engine::PlayerSettings Folders() {
  engine::PlayerSettings settings;
  settings.data_path = engine::Application::dataPath();
  settings.documents_path = engine::Application::persistentDataPath();
  settings.cache_path = engine::Application::temporaryCachePath();
  return settings;
}

class Scripts : public IBattleScripts {
 public:
  std::optional<BattleSkillRow> getSkill(int skillId) override { return BattleSkillRow{skillId, "", 1, 2, 3}; }
  const std::string* getActionScript(int id) override {
    static const std::string kAttacker = "Sequence(Delay(0.2),Delay(0.3))";
    static const std::string kBullet = "Sequence(Delay(0.15),CallFunc(attack))";
    static const std::string kHit = "Sequence(CallFunc(playDamage),Delay(0.2))";
    switch (id) {
      case 1: return &kAttacker;
      case 2: return &kBullet;
      case 3: return &kHit;
      default: return nullptr;
    }
  }
  std::string getEffectPath(int id) override { return kEffectPrefix + std::to_string(id); }
};

void BM_WholeFightFrames(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(getenv("BENCH_LOG") != nullptr);
  battle_log::SetSink([](battle_log::Level, const std::string&) {});
  Art();
  Scripts scripts;
  BattleServices::Set(&scripts);
  double meanMs = 0, worstMs = 0, allocsPerFrame = 0, endFrameAllocs = 0, allocatingFrames = 0, objectsPerFrame = 0;
  double loadingFrames = 0, loadingAllocs = 0, steadyPerFrame = 0, steadyAllocating = 0;
  double eventFrames = 0, eventPerFrame = 0, eventAllocating = 0;
  double timePerFrame = 0, timeAllocating = 0, steadyPerFight = 0;
  int frames = 0;
  // One manager and its templates for every fight, as the client keeps them from fight to fight.
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  CSkillMgr::SetLineSource({});
  CFightManager::Instance();  // its creation loads the (empty) template source: load the fight's after it
  TemplateLoadResult loaded = CSkillMgr::Instance().OnJsonLoadSkill(battle_test::SampleTemplates());
  if (!loaded.ok) state.SkipWithError(("templates: " + loaded.error).c_str());
  for (auto _ : state) {
    state.PauseTiming();
    if (!loaded.ok) break;
    CFightManager::Instance().SetDice(std::make_shared<SeededDice>(7));
    battle_test::SampleFightOptions options;
    options.waves = 3;
    options.heroesPerSide = 6;
    auto provider = std::make_shared<FightReportProvider>(battle_test::SampleFight(options), std::nullopt);
    auto player = std::make_unique<engine::Player>(Folders());
    FightData::ResetInstance();
    FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
    Fight* fight = Battle3DRoot::Create()->gameObject()->GetComponent<Fight>();
    // The battle screen over the field, as the fight entry opens it.
    engine::GameObject* hud = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FightUIPopup::kPath));
    fight->setAuto(true);
    fight->InitFightData(provider, nullptr);
    state.ResumeTiming();
    double total = 0, worst = 0;
    long allocsAfterWarmUp = 0, endFrame = 0;
    int n = 0, measured = 0, allocating = 0, loading = 0, loadingAllocating = 0;
    long loadingAllocsNow = 0, eventAllocsNow = 0, timeAllocsNow = 0;
    int events = 0, eventsAllocating = 0, timesAllocating = 0;
    int64_t objectsAfterWarmUp = 0;
    while (!fight->IsQuitFight && n < 30 * 60 * 20) {
      const uint64_t stateBefore = FightState();
      bench::TraceAllocations(n >= 90);
      if (bench::g_tracing) std::fprintf(stderr, "FRAME %d\n", n);  // marks the frames in a trace
      long before = bench::AllocationCount();
      int64_t objectsBefore = engine::Object::CreatedCount();
      const double t0 = CpuMs();
      player->StepFrame(1.0f / 30.0f);
      MsgManager::Instance().Update(engine::Time::deltaTime());
      const double ms = CpuMs() - t0;
      total += ms;
      if (ms > worst) worst = ms;
      long made = bench::AllocationCount() - before;
      if (fight->IsQuitFight) {
        endFrame = made;
      } else if (n >= 90) {
        allocsAfterWarmUp += made;
        ++measured;
        if (made > 0) ++allocating;
        int64_t objects = engine::Object::CreatedCount() - objectsBefore;
        // Closes the frame in a trace, so a loading frame's allocations can be told from a steady one's.
        if (bench::g_tracing) std::fprintf(stderr, "FRAME_MADE %lld\n", static_cast<long long>(objects));
        objectsAfterWarmUp += objects;
        if (objects > 0) {
          ++loading;
          loadingAllocsNow += made;
          if (made > 0) ++loadingAllocating;
        } else if (FightState() != stateBefore) {
          ++events;
          eventAllocsNow += made;
          if (made > 0) ++eventsAllocating;
        } else {
          timeAllocsNow += made;
          if (made > 0) ++timesAllocating;
        }
      }
      ++n;
    }
    bench::TraceAllocations(false);
    state.PauseTiming();
    frames = n;
    meanMs = n ? total / n : 0;
    worstMs = worst;
    allocsPerFrame = measured ? static_cast<double>(allocsAfterWarmUp) / measured : 0;
    endFrameAllocs = endFrame;
    allocatingFrames = allocating;
    steadyAllocating = allocating - loadingAllocating;
    objectsPerFrame = measured ? static_cast<double>(objectsAfterWarmUp) / measured : 0;
    loadingFrames = loading;
    loadingAllocs = static_cast<double>(loadingAllocsNow);
    steadyPerFrame = measured > loading ? static_cast<double>(allocsAfterWarmUp - loadingAllocsNow) / (measured - loading) : 0;
    steadyPerFight = static_cast<double>(eventAllocsNow + timeAllocsNow);
    eventFrames = events;
    eventPerFrame = events ? static_cast<double>(eventAllocsNow) / events : 0;
    eventAllocating = eventsAllocating;
    const int timeFrames = measured - loading - events;
    timePerFrame = timeFrames > 0 ? static_cast<double>(timeAllocsNow) / timeFrames : 0;
    timeAllocating = timesAllocating;
    FCardRegistry::Clear();
    if (hud) engine::Object::DestroyImmediate(hud);
    player.reset();
    MsgManager::clearInstance();
    FControl::ResetStatics();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["mean_ms_per_frame"] = meanMs;
  state.counters["worst_ms_per_frame"] = worstMs;
  state.counters["allocations_per_frame"] = allocsPerFrame;
  state.counters["end_frame_allocations"] = endFrameAllocs;
  state.counters["frames_allocating"] = allocatingFrames;
  state.counters["objects_made_per_frame"] = objectsPerFrame;
  state.counters["loading_frames"] = loadingFrames;
  state.counters["loading_allocations"] = loadingAllocs;
  state.counters["steady_allocations_per_frame"] = steadyPerFrame;
  state.counters["steady_frames_allocating"] = steadyAllocating;
  state.counters["steady_allocations_per_fight"] = steadyPerFight;
  state.counters["event_frames"] = eventFrames;
  state.counters["event_allocations_per_frame"] = eventPerFrame;
  state.counters["event_frames_allocating"] = eventAllocating;
  state.counters["time_allocations_per_frame"] = timePerFrame;
  state.counters["time_frames_allocating"] = timeAllocating;
  BattleServices::Set(static_cast<IBattleScripts*>(nullptr));
}
BENCHMARK(BM_WholeFightFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// A wave of 14 meshed cards (picture, bars, icons and name merged into one mesh a card) built
// through the resource manager, then 10 s of play: every card is hit and charged in turn, so its
// bars run and its mesh is merged again each frame they move. Reported per frame as above.
void BM_MeshedCardWave(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(getenv("BENCH_LOG") != nullptr);
  constexpr int kCards = 14;
  constexpr int kFrames = 300;
  double meanMs = 0, worstMs = 0, buildMs = 0, allocsPerFrame = 0, objectsPerFrame = 0, merges = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Art();
    auto player = std::make_unique<engine::Player>(Folders());
    Battle3DRoot::Create();
    std::vector<ResType> types;
    for (int i = 0; i < kCards; ++i) {
      ResType t;
      t.index = i + 1;
      t.heroId = i < 6 ? 10001 + i : 1000020 + i % 6;  // heroes and enemies with their pictures
      t.square_point = i % 7;
      t.colorLevel = i % 5;
      types.push_back(t);
    }
    state.ResumeTiming();
    const double b0 = CpuMs();
    bool built = false;
    BattleResManager::Instance().Preload(types, [&built] { built = true; });
    std::vector<BattleCardBase*> cards;
    for (const ResType& t : types) {
      BattleCardBase* c = BattleResManager::Instance().getBattleCard(t);
      c->set_FloodMax(1000);
      c->set_FloodCurrent(1000);
      c->set_MoralMax(100);
      c->set_MoralCurrent(0);
      c->setHeroName("Hero " + std::to_string(t.index), t.colorLevel, false);
      c->set_position({static_cast<float>(60 * (t.index % 7)), static_cast<float>(t.index > 7 ? 700 : 200), 0});
      cards.push_back(c);
    }
    buildMs = CpuMs() - b0;
    double total = 0, worst = 0;
    long allocs = 0;
    int64_t objects = 0;
    int measured = 0;
    for (int n = 0; n < kFrames; ++n) {
      // Two cards a frame start a hit; each bar runs 0.3 s.
      BattleCardBase* hit = cards[static_cast<size_t>(n) % cards.size()];
      if (n % 3 == 0) {
        hit->setBloodValue(static_cast<float>(1000 - (n % 900)), 0.3f);
        hit->setMoralValue(static_cast<float>(n % 100), 0.3f);
      }
      bench::TraceAllocations(n >= 90);
      long before = bench::AllocationCount();
      int64_t objectsBefore = engine::Object::CreatedCount();
      const double t0 = CpuMs();
      player->StepFrame(1.0f / 30.0f);
      const double ms = CpuMs() - t0;
      total += ms;
      worst = std::max(worst, ms);
      if (n >= 90) {
        allocs += bench::AllocationCount() - before;
        objects += engine::Object::CreatedCount() - objectsBefore;
        ++measured;
      }
    }
    bench::TraceAllocations(false);
    state.PauseTiming();
    meanMs = total / kFrames;
    worstMs = worst;
    allocsPerFrame = measured ? static_cast<double>(allocs) / measured : 0;
    objectsPerFrame = measured ? static_cast<double>(objects) / measured : 0;
    merges = 0;
    for (BattleCardBase* c : cards)
      if (c->mergedMesh() != nullptr) ++merges;
    if (!built) state.SkipWithError("the wave's cards never reported their load");
    BattleResManager::Instance().DestroyAll();
    player.reset();
    state.ResumeTiming();
  }
  state.counters["build_ms"] = buildMs;
  state.counters["mean_ms_per_frame"] = meanMs;
  state.counters["worst_ms_per_frame"] = worstMs;
  state.counters["allocations_per_frame"] = allocsPerFrame;
  state.counters["objects_made_per_frame"] = objectsPerFrame;
  state.counters["meshed_cards"] = merges;
}
BENCHMARK(BM_MeshedCardWave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
