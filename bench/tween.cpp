// Tweens and scripts as screens and battles drive them: a long chain of
// instant script nodes, a frame with many running tweens, one evaluation of a
// script number, and scripts played again and again once warmed up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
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

// One script of delays, a spawn and a host call, played round after round on
// 8 objects, with one shared function table, stepped at 30 frames a second
// until every script ended. Arg 0: the same objects every round; arg 1: new
// objects every round, as cards of a new wave (making an object and its
// player, and destroying it, are not counted; its first delay tweener is).
// Reported after 3 rounds of warm-up: heap allocations per play.
void BM_ScriptsPlayedAgain(benchmark::State& state) {
  static const std::string kScript = "Sequence(Delay(0.2),Spawn(Delay(0.1),CallFunc(attack)),Delay(0.3))";
  constexpr int kObjects = 8, kWarmUp = 3;
  const bool fresh = state.range(0) != 0;
  engine::Player player;
  int64_t attacks = 0;
  auto table = std::make_shared<ActionFunctionTable>();
  table->registerFunction("attack", ActionPlayer::CallFuncDelegateG([&attacks](engine::GameObject*) { ++attacks; }));
  std::vector<ActionPlayer*> players;
  auto make = [&] {
    players.clear();
    for (int i = 0; i < kObjects; ++i) {
      ActionPlayer* p = ActionPlayer::Get(engine::GameObject::Create("actor"));
      p->useFunctions(table);
      players.push_back(p);
    }
  };
  make();
  int playing = 0;
  auto done = [&playing](ActionPlayer*) { --playing; };
  long allocations = 0;
  int64_t plays = 0;
  auto round = [&](bool measured) {
    if (fresh) {
      for (ActionPlayer* p : players) engine::Object::Destroy(p->gameObject());
      player.StepFrame(1 / 30.0f);
      make();
    }
    bench::TraceAllocations(measured);
    long before = bench::AllocationCount();
    for (ActionPlayer* p : players) {
      ++playing;
      p->playAction(kScript, done);
    }
    for (int f = 0; f < 60 && playing > 0; ++f) player.StepFrame(1 / 30.0f);
    bench::TraceAllocations(false);
    if (measured) {
      allocations += bench::AllocationCount() - before;
      plays += kObjects;
    }
  };
  for (int i = 0; i < kWarmUp; ++i) round(false);
  for (auto _ : state) round(true);
  if (playing != 0) state.SkipWithError("scripts did not end");
  state.counters["allocations_per_play"] = plays ? static_cast<double>(allocations) / plays : 0;
  state.counters["attacks_per_play"] = static_cast<double>(attacks) / ((state.iterations() + kWarmUp) * kObjects);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_ScriptsPlayedAgain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
