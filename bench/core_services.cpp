// The per-frame costs of the application core: one bus update delivering
// delayed events to many handlers, and one pass over the named timers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/player.h"
#include "engine/time.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;

class CountingHandler : public IMsgHandler {
 public:
  void HandleMessage(int, const BundlePtr& bundle) override { sum += bundle ? 1 : 0; }
  int64_t sum = 0;
};

// 1,000 handlers over 100 ids; 200 events queued with no delay each frame and
// delivered by that frame's update (2,000 handler calls).
void BM_BusUpdateDelivering(benchmark::State& state) {
  MsgManager::clearInstance();
  MsgManager& bus = MsgManager::Instance();
  std::vector<CountingHandler> handlers(1000);
  for (size_t i = 0; i < handlers.size(); ++i) bus.AddMsgHandler(static_cast<int>(i % 100), &handlers[i]);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("id", 1);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) bus.SendMsg(i % 100, bundle, 0.0f);
    bus.Update(kDt);
  }
  benchmark::DoNotOptimize(handlers[0].sum);
  MsgManager::clearInstance();
}
BENCHMARK(BM_BusUpdateDelivering);

// The same bus with 200 items still counting down: the walk alone.
void BM_BusUpdateCountingDown(benchmark::State& state) {
  MsgManager::clearInstance();
  MsgManager& bus = MsgManager::Instance();
  std::vector<CountingHandler> handlers(1000);
  for (size_t i = 0; i < handlers.size(); ++i) bus.AddMsgHandler(static_cast<int>(i % 100), &handlers[i]);
  for (int i = 0; i < 200; ++i) bus.SendMsg(i % 100, nullptr, 1e9f);
  for (auto _ : state) bus.Update(kDt);
  benchmark::DoNotOptimize(bus.QueueLength());
  MsgManager::clearInstance();
}
BENCHMARK(BM_BusUpdateCountingDown);

// One examination of 100 named timers, none of them due.
void BM_TimerPass(benchmark::State& state) {
  engine::Player player;
  engine::WallClock::SetFixedUtcMs(1000000);
  TimeUtil::Reset();
  WQTime::Clear();
  int fired = 0;
  for (int i = 0; i < 100; ++i) {
    WQTime::Register("meter" + std::to_string(i), 3600000 + i, [&fired] { ++fired; }, nullptr);
  }
  for (auto _ : state) WQTime::Examine();
  benchmark::DoNotOptimize(fired);
  WQTime::Clear();
  engine::WallClock::UseRealClock();
}
BENCHMARK(BM_TimerPass);

}  // namespace

BENCHMARK_MAIN();
