// Copies and destruction of registered templates, what opening and closing a popup costs the
// engine before any game code runs: the team screen, the partner collection and the activity
// hall as registered, and a list of 8,000 objects (rows of sprites, labels and listeners) such
// as a filled hall leaves to destroy. Copies go under an inactive holder, so that no Awake runs,
// and the dead trees are freed whole. Each timed span is marked for callgrind's instruction
// count (instruction_spans.h); the copy benchmarks also count heap blocks a copy makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "activity/activity_prefabs.h"
#include "activity/hall/award_popup.h"
#include "allocation_counter.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/world.h"
#include "hero/hero_prefabs.h"
#include "hero/partner_popup.h"
#include "instruction_spans.h"
#include "team/hero_team_popup.h"
#include "team/team_prefabs.h"
#include "uikit/ui_button.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/card_prefabs.h"

namespace {

constexpr int kListRows = 1000;  // eight objects a row

class Fixture {
 public:
  Fixture() {
    engine::Debug::SetEchoToStderr(false);
    TeamPrefabs::Register();
    HeroPrefabs::Register();
    CardPrefabs::Register();
    ActivityPrefabs::Register();
    holder_ = engine::GameObject::Create("Holder");
    holder_->SetActive(false);
    list_ = BuildList();
  }

  // The template a benchmark copies: a registered path, or the list.
  const engine::GameObject* Template(const std::string& path) {
    if (path.empty()) return list_;
    return engine::Resources::Load<engine::GameObject>(path);
  }
  engine::Transform* holder() const { return holder_->transform(); }

  static int CountObjects(const engine::GameObject* go) {
    int n = 1;
    for (const auto& c : go->children()) n += CountObjects(c.get());
    return n;
  }

 private:
  // A scroll list's rows as a filled list holds them: a button with its background and
  // frame, labels for a name, a number and a hidden tip, an icon with a badge, a line.
  engine::GameObject* BuildList() {
    auto* list = engine::GameObject::Create("List", holder_->transform());
    for (int r = 0; r < kListRows; ++r) {
      auto* row = engine::GameObject::Create("Row" + std::to_string(r), list->transform());
      row->AddComponent<uikit::UISprite>()->SetDimensions(400, 80);
      row->AddComponent<engine::BoxCollider>()->size = {400, 80, 0};
      row->AddComponent<uikit::UIButton>();
      row->AddComponent<uikit::UIEventListener>();
      auto* frame = engine::GameObject::Create("Frame", row->transform());
      frame->AddComponent<uikit::UISprite>()->SetDimensions(400, 80);
      auto* name = engine::GameObject::Create("Name", row->transform());
      name->AddComponent<uikit::UILabel>()->set_text("Row name " + std::to_string(r));
      auto* number = engine::GameObject::Create("Number", row->transform());
      number->AddComponent<uikit::UILabel>()->set_text(std::to_string(r * 7));
      auto* icon = engine::GameObject::Create("Icon", row->transform());
      icon->AddComponent<uikit::UISprite>()->SetDimensions(64, 64);
      auto* badge = engine::GameObject::Create("Badge", icon->transform());
      badge->AddComponent<uikit::UISprite>()->SetDimensions(20, 20);
      auto* tip = engine::GameObject::Create("Tip", row->transform());
      tip->AddComponent<uikit::UILabel>()->set_text("new");
      tip->SetActive(false);
      auto* line = engine::GameObject::Create("Line", row->transform());
      line->AddComponent<uikit::UISprite>()->SetDimensions(400, 2);
    }
    return list;
  }

  engine::ScopedAppFolders folders_;
  engine::Player player_;
  engine::GameObject* holder_ = nullptr;
  engine::GameObject* list_ = nullptr;
};

// Made by the first benchmark and gone before main returns: the engine's objects are torn
// down while the caches their components point into still exist.
std::unique_ptr<Fixture>& FixtureSlot() {
  static std::unique_ptr<Fixture> fixture;
  return fixture;
}

Fixture& TheFixture() {
  if (!FixtureSlot()) FixtureSlot() = std::make_unique<Fixture>();
  return *FixtureSlot();
}

void FreeEverythingDead() { engine::World::Instance().FreeAllDead(); }

// A copy made and freed before the measured ones: what a first copy sets up once (lookup
// tables, the heap's room) is not counted in a short run.
void WarmUp(Fixture& f, const engine::GameObject* tpl) {
  engine::Object::DestroyImmediate(engine::Instantiate(tpl, f.holder()));
  FreeEverythingDead();
}

// The template at `path`, copied once untimed; null, with the run skipped, when there is none.
const engine::GameObject* WarmTemplate(benchmark::State& state, Fixture& f, const std::string& path) {
  const engine::GameObject* tpl = f.Template(path);
  if (!tpl) {
    state.SkipWithError(("no template " + path).c_str());
    return nullptr;
  }
  WarmUp(f, tpl);
  return tpl;
}

// One copy a run; the copy is destroyed and freed untimed.
void BM_Instantiate(benchmark::State& state, const std::string& path) {
  Fixture& f = TheFixture();
  const engine::GameObject* tpl = WarmTemplate(state, f, path);
  if (!tpl) return;
  bench::InstructionSpans spans;
  long blocks = 0;
  for (auto _ : state) {
    const long before = bench::AllocationCount();
    spans.Begin();
    engine::GameObject* copy = engine::Instantiate(tpl, f.holder());
    spans.End();
    blocks += bench::AllocationCount() - before;
    state.PauseTiming();
    engine::Object::DestroyImmediate(copy);
    FreeEverythingDead();
    state.ResumeTiming();
  }
  spans.Report(state);
  state.counters["objects"] = Fixture::CountObjects(tpl);
  state.counters["blocks_a_copy"] = static_cast<double>(blocks) / static_cast<double>(state.iterations());
}

// The copy's destruction and the freeing of its memory; the copy is made untimed.
void BM_DestroyAndFree(benchmark::State& state, const std::string& path) {
  Fixture& f = TheFixture();
  const engine::GameObject* tpl = WarmTemplate(state, f, path);
  if (!tpl) return;
  bench::InstructionSpans spans;
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* copy = engine::Instantiate(tpl, f.holder());
    state.ResumeTiming();
    spans.Begin();
    engine::Object::DestroyImmediate(copy);
    FreeEverythingDead();
    spans.End();
  }
  spans.Report(state);
}

BENCHMARK_CAPTURE(BM_Instantiate, HeroTeamPopup, std::string(HeroTeamPopup::kPath))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Instantiate, PartnerPopup, std::string(PartnerPopup::kPath))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Instantiate, AwardPopup, std::string(AwardPopup::kPath))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Instantiate, List8000, std::string())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DestroyAndFree, HeroTeamPopup, std::string(HeroTeamPopup::kPath))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DestroyAndFree, PartnerPopup, std::string(PartnerPopup::kPath))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DestroyAndFree, List8000, std::string())->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  FixtureSlot().reset();
  benchmark::Shutdown();
  return 0;
}
