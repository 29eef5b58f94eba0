// One frame of the player with many idle behaviours and waiting coroutines:
// the fixed cost every screen and handler adds to each frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/player.h"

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

}  // namespace

BENCHMARK_MAIN();
