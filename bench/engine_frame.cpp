// One frame of the player with many idle behaviours and waiting coroutines:
// the fixed cost every screen and handler adds to each frame; and the freeing
// of a screen of many colliders.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

constexpr int kBehaviours = 10000;
constexpr int kCoroutines = 1000;

class Idle : public engine::Behaviour {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
};

engine::Coroutine WaitLong() {
  for (;;) co_await engine::WaitForSeconds(1e6f);
}

void BM_EngineFrame(benchmark::State& state) {
  engine::Player player;
  for (int i = 0; i < kBehaviours; ++i) {
    auto* b = engine::GameObject::Create("idle")->AddComponent<Idle>();
    if (i < kCoroutines) b->StartCoroutine(WaitLong());
  }
  player.StepFrame(1 / 30.0f);  // past every Start
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) player.StepFrame(1 / 30.0f);
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
  state.counters["ns_per_behaviour"] = ns / (static_cast<double>(state.iterations()) * kBehaviours);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// A screen of `colliders` boxes closed at once: its objects destroyed and freed, as the
// destroy phase frees them. The argument is the count, so that the growth with it shows.
void BM_FreeManyColliders(benchmark::State& state) {
  engine::Player player;
  const int colliders = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* screen = engine::GameObject::Create("screen");
    for (int i = 0; i < colliders; ++i) {
      engine::GameObject* box = engine::GameObject::Create("box");
      box->AddComponent<engine::BoxCollider>();
      box->transform()->SetParent(screen->transform(), false);
    }
    state.ResumeTiming();
    engine::Object::DestroyImmediate(screen);
    engine::World::Instance().FreeAllDead();
  }
  state.SetItemsProcessed(state.iterations() * colliders);
}
BENCHMARK(BM_FreeManyColliders)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The world reset of a scene change or a quit over `roots` root objects, each with a behaviour.
void BM_ResetManyRoots(benchmark::State& state) {
  engine::Player player;
  const int roots = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < roots; ++i) engine::GameObject::Create("root")->AddComponent<Idle>();
    state.ResumeTiming();
    engine::World::Instance().Reset();
  }
  state.SetItemsProcessed(state.iterations() * roots);
}
BENCHMARK(BM_ResetManyRoots)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
