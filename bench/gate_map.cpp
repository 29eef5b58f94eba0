// Building one page of the gate map as the map does when a stage opens: the
// page copied from its template, then filled with ten open gates (nine dotted
// paths between them) and two chests. Alone, with the frame that draws the
// paths' dots, and with the last gate opened afterwards, whose path is drawn
// dot by dot. The goal: under 2 ms. And the page shown, frame after frame, once its
// paths are drawn: such a frame allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "battle/module_battle.pb.h"
#include "campaign/campaign_prefabs.h"
#include "campaign/gate_map_page.h"
#include "campaign/gate_map_popup.h"
#include "config_start_up.h"
#include "config/config_store.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/object.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "tools/config-pack/pack_builder.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"

namespace {

constexpr int kStage = 101;
constexpr int kGates = 10;
constexpr int kFirstGate = 10101;
constexpr int kOpen = 1;
constexpr int kNew = 4;
constexpr int kBeaten = 8;

class GateMapFixture {
 public:
  GateMapFixture() {
    engine::Debug::SetEchoToStderr(false);
    config_pack::PackBuilder builder;
    std::string battles;
    std::string paths;
    // The gates climb the page in a zigzag; each path joins a gate to the one before.
    for (int i = 0; i < kGates; ++i) {
      const int x = (i % 2) ? 150 : -150;
      const int y = -400 + 90 * i;
      battles += "row { StageId: " + std::to_string(kStage) + " BattleId: " + std::to_string(kFirstGate + i) +
                 " BattleName: \"Gate " + std::to_string(i + 1) + "\" Postion: \"" + std::to_string(x) + "," +
                 std::to_string(y) + "\"" + (i == kGates - 1 ? " BossId: 900" : "") + " }\n";
      if (i > 0) {
        const int px = (i % 2) ? -150 : 150;
        paths += "row { CurGate: " + std::to_string(kFirstGate + i) + " FromGate: " + std::to_string(kFirstGate + i - 1) +
                 " Start { x: " + std::to_string(px) + " y: " + std::to_string(y - 90) + " } StartHandle { x: 0 y: " +
                 std::to_string(y - 60) + " } EndHandle { x: 0 y: " + std::to_string(y - 30) + " } End { x: " +
                 std::to_string(x) + " y: " + std::to_string(y) + " } Distance: 40 }\n";
      }
    }
    std::string error;
    ok_ = config_pack::AddTableSource(builder, ConfigFile::stage_info_config,
                                      "row { StageId: 101 StageName: \"Palace Gate\" HeDengColor: 1 UnLockLevel: 1 }",
                                      &error) &&
          config_pack::AddTableSource(builder, ConfigFile::battle_info_config, battles, &error) &&
          config_pack::AddTableSource(builder, ConfigFile::battle_bezier_config, paths, &error) &&
          config_pack::AddTableSource(builder, ConfigFile::stage_box_config,
                                      "row { BoxId: 1 StageId: 101 Pos { x: -60 y: 0 } }\nrow { BoxId: 2 StageId: 101 Pos { x: 60 y: 300 } }",
                                      &error);
    if (!ok_) {
      error_ = error;
      return;
    }
    builder.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error);
    ok_ = bench::StartConfig({"StageConfig", "BattleConfig", "ModuleUnlockConfig", "StageBoxConfig", "BattleBezierConfig"});
    if (!ok_) {
      error_ = "config start-up failed";
      return;
    }
    for (int i = 0; i < kGates; ++i) {
      module_battle::PBBattleInfo* b = info.add_battle_info();
      b->set_id(kFirstGate + i);
      b->set_status(i < kGates - 1 ? (kOpen | kBeaten) : kOpen);
      b->set_star(3);
    }
    info.mutable_stage_info()->set_id(kStage);
    info.mutable_stage_info()->set_status(1);
    for (int box = 1; box <= 2; ++box) info.mutable_stage_info()->add_stage_box_info()->set_stage_box_id(box);
    opened = info;
    opened.mutable_battle_info(kGates - 1)->set_status(kOpen | kNew);

    auto* root = engine::GameObject::Create("UI Root");
    root->AddComponent<uikit::UIRoot>();
    auto* map = engine::GameObject::Create("Map", root->transform());
    map->AddComponent<uikit::UIPanel>();
    dragRoot = map->transform();
    campaign_prefabs::Register();
    auto* popup = engine::Resources::Load<engine::GameObject>(GateMapPopup::kPath);
    if (popup)
      for (GateMapPage* page : popup->GetComponentsInChildren<GateMapPage>(true)) pageTemplate = page->gameObject();
    if (!pageTemplate) {
      ok_ = false;
      error_ = "no gate map page in the gate map's prefab";
    }
  }

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // What the map does for a stage it has not shown yet.
  GateMapPage* Build() {
    engine::GameObject* go = engine::Instantiate(pageTemplate);
    go->transform()->SetParent(dragRoot, false);
    GateMapPage* page = go->GetComponent<GateMapPage>();
    go->SetActive(true);
    page->SetData(&info);
    return page;
  }

  // The last gate closed, then opened anew by a refresh: its path animates.
  GateMapPage* BuildThenOpenLast() {
    module_battle::PBStageBattleInfo closed = info;
    closed.mutable_battle_info(kGates - 1)->set_status(0);
    engine::GameObject* go = engine::Instantiate(pageTemplate);
    go->transform()->SetParent(dragRoot, false);
    GateMapPage* page = go->GetComponent<GateMapPage>();
    go->SetActive(true);
    page->SetData(&closed);
    page->RefreshGate(opened.battle_info());
    return page;
  }

  engine::Player player;
  module_battle::PBStageBattleInfo info;
  module_battle::PBStageBattleInfo opened;

 private:
  engine::ScopedAppFolders folders_;
  engine::GameObject* pageTemplate = nullptr;
  engine::Transform* dragRoot = nullptr;
  bool ok_ = false;
  std::string error_;
};

GateMapFixture& Fixture() {
  static GateMapFixture fixture;
  return fixture;
}

enum class Kind { SetData, WithFrame, OpenLast };

void Run(benchmark::State& state, Kind kind) {
  GateMapFixture& fixture = Fixture();
  if (!fixture.ok()) {
    state.SkipWithError(fixture.error().c_str());
    return;
  }
  size_t gates = 0;
  size_t lines = 0;
  for (auto _ : state) {
    GateMapPage* page = kind == Kind::OpenLast ? fixture.BuildThenOpenLast() : fixture.Build();
    if (kind == Kind::WithFrame) fixture.player.StepFrame(1.0f / 30.0f);
    state.PauseTiming();
    gates = page->mGateItems.size();
    lines = page->mLines.size();
    engine::Object::DestroyImmediate(page->gameObject());
    // Freed here, untimed: left for a frame, the pages would pile up and the next benchmark pay.
    engine::World::Instance().FreeAllDead();
    state.ResumeTiming();
  }
  state.counters["gates"] = static_cast<double>(gates);
  state.counters["paths"] = static_cast<double>(lines);
}

void BM_GateMapPageSetData(benchmark::State& state) { Run(state, Kind::SetData); }
BENCHMARK(BM_GateMapPageSetData)->Unit(benchmark::kMicrosecond);

void BM_GateMapPageSetDataAndDrawFrame(benchmark::State& state) { Run(state, Kind::WithFrame); }
BENCHMARK(BM_GateMapPageSetDataAndDrawFrame)->Unit(benchmark::kMicrosecond);

void BM_GateMapPageSetDataThenNewGate(benchmark::State& state) { Run(state, Kind::OpenLast); }
BENCHMARK(BM_GateMapPageSetDataThenNewGate)->Unit(benchmark::kMicrosecond);

// The page with its last gate opened anew, past its first five seconds (its new path drawn dot
// by dot, each dot popping, over the first three): the allocations a frame of the map at rest,
// and those of the drawing's frames before (drawing_allocations).
void BM_GateMapSteadyFrame(benchmark::State& state) {
  GateMapFixture& fixture = Fixture();
  if (!fixture.ok()) {
    state.SkipWithError(fixture.error().c_str());
    return;
  }
  GateMapPage* page = fixture.BuildThenOpenLast();
  const long drawingBefore = bench::AllocationCount();
  for (int i = 0; i < 150; ++i) fixture.player.StepFrame(1.0f / 30.0f);
  const long drawing = bench::AllocationCount() - drawingBefore;
  const int64_t objectsBefore = engine::Object::CreatedCount();
  const long before = bench::AllocationCount();
  bench::TraceAllocations(true);
  for (auto _ : state) fixture.player.StepFrame(1.0f / 30.0f);
  bench::TraceAllocations(false);
  // Read before the counters are written: their entries are allocated.
  const long allocations = bench::AllocationCount() - before;
  const int64_t objects = engine::Object::CreatedCount() - objectsBefore;
  const double frames = static_cast<double>(state.iterations());
  engine::Object::DestroyImmediate(page->gameObject());
  engine::World::Instance().FreeDead();
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["objects_made_per_frame"] = static_cast<double>(objects) / frames;
  state.counters["drawing_allocations"] = static_cast<double>(drawing);
}
BENCHMARK(BM_GateMapSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
