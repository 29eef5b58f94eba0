// What the activity model costs a frame: a list of 50 activity records as the
// login or a refresh brings it (records replaced, their timers armed again,
// the refresh event posted), and the per-frame examination of the named
// timers those records leave armed. The goal is well under 20 us a frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/module_core.pb.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "player/activity/active_data.h"

namespace {

constexpr int kRecords = 50;

// Fifty activities with windows ahead, so that each arms its member timer;
// the ones with timers of their own carry their parameters. The sign-in and
// login gifts (8, 9) are left out: they would send requests.
module_core::PBMsgActiveListNotify List(int32_t nowSeconds) {
  module_core::PBMsgActiveListNotify list;
  for (int id = 1, made = 0; made < kRecords; ++id) {
    if (id == 8 || id == 9) continue;
    module_core::PBActiveOpen* p = list.add_active_list();
    p->set_active_id(id);
    p->set_open(id % 3 == 0 ? 0 : 1);
    p->set_start_time(nowSeconds + (id % 3 == 0 ? 600 : -600));
    p->set_end_time(nowSeconds + 3600 + id);
    p->set_red_point(id % 2);
    if (id == 11 || id == 36) p->add_param(nowSeconds + 120);
    if (id == 23) {
      p->add_param(1);
      p->add_param(nowSeconds + 60);
    }
    if (id == 25 || id == 26) p->add_param(300);
    if (id == 28) {
      p->add_param(300);
      p->add_param(120);
      p->add_param(600);
    }
    ++made;
  }
  return list;
}

struct Fixture {
  Fixture() {
    engine::Debug::SetEchoToStderr(false);
    TimeUtil::init(1'800'000'000'000);
  }
  engine::ScopedAppFolders folders;
};

void BM_RefreshDataFiftyRecords(benchmark::State& state) {
  static Fixture fixture;
  const module_core::PBMsgActiveListNotify list = List(static_cast<int32_t>(TimeUtil::getUTCTimeNow() / 1000));
  for (auto _ : state) {
    ActiveData::Instance().RefreshData(list);
    WQTime::Examine();
  }
  state.counters["timers"] = WQTime::Count();
}
BENCHMARK(BM_RefreshDataFiftyRecords);

// An idle frame: every timer is examined, none is due.
void BM_TimerScanFrame(benchmark::State& state) {
  static Fixture fixture;
  ActiveData::Instance().RefreshData(List(static_cast<int32_t>(TimeUtil::getUTCTimeNow() / 1000)));
  for (auto _ : state) WQTime::Examine();
  state.counters["timers"] = WQTime::Count();
}
BENCHMARK(BM_TimerScanFrame);

}  // namespace

BENCHMARK_MAIN();
