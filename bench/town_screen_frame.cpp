// One frame of the town screen opened as the client opens it (the panel
// manager, the town scene with the team's heroes, the main HUD), with 1,000
// bus handlers, 50 named timers none of which is due, an idle connected
// network client and panels filled up to 20. The goal: under 0.15 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "config/config_store.h"
#include "config_start_up.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/msg_manager.h"
#include "core/wq_time.h"
#include "engine/application.h"
#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "hero/module_hero.pb.h"
#include "net/net_test_support.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "town/main_menu_panel.h"
#include "town/scene_items.h"
#include "town/town_prefabs.h"
#include "tools/config-pack/pack_builder.h"
#include "hud/base_ui_panel.h"
#include "hud/hud_prefabs.h"
#include "ui/framework_services.h"
#include "ui/panel_manager.h"
#include "ui/prefabs/framework_prefabs.h"
#include "ui/ui_config.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "world/scene_manager.h"

namespace {

// A total that includes the panels the town opens itself. The 25 widgets below apply to the filler
// panels only.
constexpr int kPanels = 20;
constexpr int kWidgetsPerPanel = 25;
constexpr int kHandlers = 1000;
constexpr int kTimers = 50;
// Hero ids run from 1001 to 1000 + kTeam, and ReadConfig packs rows for 1001 to 1003, so a larger
// team needs more rows there.
constexpr int kTeam = 3;
constexpr float kDt = 1.0f / 30.0f;

class Handler : public IMsgHandler {
 public:
  void HandleMessage(int, const BundlePtr&) override { ++calls; }
  int64_t calls = 0;
};

// Looks the manager up on each frame instead of keeping a pointer, so it holds nothing that could
// outlive a cleared instance.
class PanelPump : public engine::Behaviour {
 protected:
  void Update() override { PanelManager::Instance().Update(engine::Time::deltaTime()); }
};

// Construction can fail without throwing: it fills error, leaves ok false and returns early. The
// caller must check ok before stepping frames, and the destructor still runs on such a half-built
// Town.
class Town {
 public:
  Town() {
    engine::Debug::SetEchoToStderr(false);
    if (!ReadConfig()) {
      error = "config start-up failed";
      return;
    }
    LanguageUtil::Instance().Init(
        "Common_Open_Soon=Coming soon\nCharge_First_Charge=First charge\nAlert_Chongzhi=Recharge\n"
        "MainMenu_Top_UnGetAward=A stage award waits\nHeroLevel=Lv.{0}\n");
    // A fresh player state: the old one may hold tables of an earlier read.
    PlayerData::clearInstance();
    // Bound after the clear above; a reference taken before it would belong to the old instance.
    PlayerData& player = PlayerData::Instance();
    // Higher than both levels in the tables ReadConfig packs, 15 and 20.
    player.level = 25;
    module_hero::PBHeroTeamList team;
    // Pack positions count from 1, team and square positions from 0. For i = 1, hero 1002 is
    // stored under pack position 2, and the team entry at position 1 names that same 2 to refer to
    // it.
    for (int i = 0; i < kTeam; ++i) {
      auto hero = std::make_shared<module_hero::PBHero>();
      hero->set_pack_pos(i + 1);
      hero->mutable_base_info()->set_hero_id(1001 + i);
      hero->mutable_base_info()->set_hero_level(10);
      player.heroPackage.Set(i + 1, hero);
      module_hero::PBHeroTeam* entry = team.add_hero_team();
      entry->set_team_pos(i);
      entry->set_pack_pos(i + 1);
      entry->set_square_pos(i);
    }
    player.heroTeam = std::make_unique<HeroTeam>(&team);
    player.equipTeam = std::make_unique<EquipTeam>(&team);

    PanelManager::clearInstance();
    engine::Screen::SetResolution(640, 960);
    uikit::UICamera::Reset();
    // The registrations come ahead of the Load calls below, which ask for framework prefabs by
    // path.
    FrameworkPrefabs::Register();
    FrameworkServices::Install();
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    town_prefabs::Register();
    engine::GameObject::Create("Main")->AddComponent<PanelPump>();
    engine::GameObject* uiRoot =
        engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kUIRoot));
    // The masks hang under the alert canvas, found through the root's UIConfig, so the root has to
    // be instantiated first.
    engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kGameMasks),
                        uiRoot->GetComponent<UIConfig>()->alertCanvas.get());
    SceneManager::ResetForTests();
    engine::GameObject::Create("SceneManager")->AddComponent<SceneManager>();
    // Runs once the lasting objects exist and before the town is opened, so that a scene change
    // does not destroy them. FillPanels uses uiRoot afterwards and depends on this.
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
    world.ConnectNow();

    // The panel is not expected to be there when this returns: eight frames are run before the
    // check below looks for it.
    PanelManager::Instance().ChangePanel(MainMenuPanel::kPath, nullptr);
    world.Frames(8, kDt);
    // Without this check a town that failed to open would be timed as a very cheap frame.
    if (!engine::FindObjectOfType<MainMenuPanel>() || !engine::FindObjectOfType<BaseUIPanel>()) {
      error = "the town or its HUD did not open";
      return;
    }
    // Counted before the fillers are added, so it holds only what the town opened.
    townPanels = static_cast<int>(engine::FindObjectsOfType<uikit::UIPanel>().size());
    FillPanels(uiRoot);
    // Resized before the addresses are handed to the bus, and not again after that.
    handlers.resize(kHandlers);
    for (size_t i = 0; i < handlers.size(); ++i)
      MsgManager::Instance().AddMsgHandler(100000 + static_cast<int>(i % 100), &handlers[i]);
    for (int i = 0; i < kTimers; ++i) WQTime::Register("meter" + std::to_string(i), 86400000 + i, [] {}, nullptr);
    // Past every Start, first fill and buffer growth.
    world.Frames(5, kDt);
    // Set as the last step, so every early return leaves it false.
    ok = true;
  }

  // These are process-wide, so they are reset for the next Town, built when the library calls the
  // benchmark again. The world is still alive here, as members go after the body.
  ~Town() {
    PanelManager::clearInstance();
    SceneManager::ResetForTests();
    uikit::UICamera::Reset();
    engine::Screen::Reset();
  }

  // Up to 20 panels in all: the rest are lists of sprites with a label per row.
  void FillPanels(engine::GameObject* uiRoot) {
    // If the town opened 6 panels, this adds 14, numbered 6 to 19 with depths 106 to 119. If it
    // opened 20 or more, nothing is added and the frame simply has that many.
    for (int p = townPanels; p < kPanels; ++p) {
      auto* go = engine::GameObject::Create("Filler" + std::to_string(p), uiRoot->transform());
      go->AddComponent<uikit::UIPanel>()->set_depth(100 + p);
      for (int i = 0; i < kWidgetsPerPanel; ++i) {
        auto* child = engine::GameObject::Create("w" + std::to_string(i), go->transform());
        // Five columns, with the row from integer division: i = 13 is column 3, row 2, at x 210
        // and y -160.
        child->transform()->set_localPosition({static_cast<float>(i % 5) * 70, static_cast<float>(i / 5) * -80, 0});
        uikit::UIWidget* w;
        // Column 4 holds the label, giving 20 sprites and 5 labels a panel.
        if (i % 5 == 4) {
          auto* l = child->AddComponent<uikit::UILabel>();
          l->set_text("[ffcc00]Lv.[-]12 Hero");
          w = l;
        } else {
          auto* s = child->AddComponent<uikit::UISprite>();
          s->set_spriteName("cell");
          w = s;
        }
        w->SetDimensions(64, 64);
        w->set_depth(i);
      }
    }
  }

  net::NetTestWorld world;
  std::vector<Handler> handlers;
  int townPanels = 0;
  bool ok = false;
  std::string error;

 private:
  // Packs three small tables, writes them where the client looks for its configuration and starts
  // the configuration from there. The conditions short-circuit, so the first table that fails to
  // parse ends the work before anything is written.
  bool ReadConfig() {
    config_pack::PackBuilder builder;
    std::string err;
    if (!config_pack::AddTableSource(builder, ConfigFile::module_unlock_config,
                                     R"(row { ModuleKey: "FRIENDS_OPEN" OpenLevel: 15 })", &err) ||
        !config_pack::AddTableSource(builder, ConfigFile::game_config,
                                     R"(row { Name: "GameEntryMenuLevel" Value: 20 })", &err) ||
        !config_pack::AddTableSource(builder, ConfigFile::hero_config,
                                     "row { HeroId: 1001 SeriesId: 1 }\nrow { HeroId: 1002 SeriesId: 2 }\n"
                                     "row { HeroId: 1003 SeriesId: 3 }",
                                     &err))
      return false;
    builder.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &err);
    // The names correspond to the three tables packed above; a table added there needs its wrapper
    // named here too.
    return bench::StartConfig({"HeroConfig", "ModuleUnlockConfig", "GameConfig"});
  }

  // Members are built before the constructor's body, so the folders are in place by the time
  // ReadConfig writes into them.
  engine::ScopedAppFolders folders_;
};

void BM_TownScreenFrame(benchmark::State& state) {
  auto town = std::make_unique<Town>();
  if (!town->ok) {
    // The loop must not be entered after this call, hence the return; the message shows up in the
    // results in place of a time.
    state.SkipWithError(town->error.c_str());
    return;
  }
  long before = bench::AllocationCount();
  auto begin = std::chrono::steady_clock::now();
  // Tracing covers the loop alone, leaving out the building and tearing down of the town.
  bench::TraceAllocations(true);
  for (auto _ : state) town->world.Frame(kDt);
  bench::TraceAllocations(false);
  // Read before the counters are written: their entries are allocated.
  const long allocations = bench::AllocationCount() - before;
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  double frames = static_cast<double>(state.iterations());
  // The goal of 0.15 ms reads as 150 in this counter.
  state.counters["us_per_frame"] = ns / frames / 1000.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  // Shows how many of the panels are real ones, since a change in that number shifts the frame
  // cost by itself.
  state.counters["town_panels"] = town->townPanels;
}
BENCHMARK(BM_TownScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
