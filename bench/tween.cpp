// Tweens and scripts as screens and battles drive them: a long chain of
// instant script nodes, a frame with many running tweens, and one evaluation
// of a script number.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "engine/player.h"
#include "tween/action/action_player.h"
#include "tween/expr/reverse_polish.h"
#include "tween/tweener/tweener_transform.h"

namespace {

// Repeat(100000, CallFunc) finishes within one call; the counter reports how
// far the stack reached below the first call's frame, in bytes.
void BM_RepeatOfInstantCalls(benchmark::State& state) {
  engine::Player player;
  auto* go = engine::GameObject::Create("actor");
  ActionPlayer* ap = ActionPlayer::Get(go);
  uintptr_t highest = 0, lowest = UINTPTR_MAX;
  int64_t calls = 0;
  ap->registerFunction("tick", ActionPlayer::CallFuncDelegate([&] {
                         volatile char probe = 0;
                         auto at = reinterpret_cast<uintptr_t>(&probe);
                         if (at > highest) highest = at;
                         if (at < lowest) lowest = at;
                         ++calls;
                       }));
  ActionPtr script = ActionMaker::Repeat(static_cast<int>(state.range(0)), ActionMaker::CallFunc("tick"));
  for (auto _ : state) {
    ap->playAction(script, nullptr);
    benchmark::DoNotOptimize(calls);
  }
  state.counters["stack_spread_bytes"] = static_cast<double>(highest - lowest);
  state.counters["calls_per_run"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(calls);
}
BENCHMARK(BM_RepeatOfInstantCalls)->Arg(100000)->Unit(benchmark::kMillisecond);

// One frame of the player with 1,000 looping position tweens running.
void BM_FrameOfActiveTweens(benchmark::State& state) {
  engine::Player player;
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = engine::GameObject::Create("tweened");
    auto* t = TweenerPosition::To(go, 1.0f + static_cast<float>(i % 7) * 0.1f, {100, 50, 0});
    t->loop = TweenerBase::LoopStyle::PingPong;
    t->set_ease(static_cast<TweenerBase::Ease>(i % 41));
  }
  player.StepFrame(1 / 30.0f);
  for (auto _ : state) player.StepFrame(1 / 30.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfActiveTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A 20-token statement with four variables from the getter.
void BM_EvaluateStatement(benchmark::State& state) {
  ReversePolish rp("a*2+b*3-max(c,1)/2+d*0.5");
  rp.variableGetterFunction = [](const std::string& name) {
    switch (name.empty() ? 0 : name[0]) {
      case 'a': return 1.5;
      case 'b': return 2.0;
      case 'c': return 4.0;
      case 'd': return 8.0;
      default: return std::nan("");
    }
  };
  for (auto _ : state) benchmark::DoNotOptimize(rp.calculate());
}
BENCHMARK(BM_EvaluateStatement)->Unit(benchmark::kNanosecond);

// The same statement parsed, as the script parser does once per argument.
void BM_ParseStatement(benchmark::State& state) {
  for (auto _ : state) {
    ReversePolish rp("a*2+b*3-max(c,1)/2+d*0.5");
    benchmark::DoNotOptimize(rp.items().data());
  }
}
BENCHMARK(BM_ParseStatement)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
