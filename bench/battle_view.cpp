// A whole client-computed fight as the player watches it (battle_view/test_support/
// whole_fight.h says what it holds), played frame by frame at 30 frames a second until
// the fight ends (BENCH_LOG=1 shows the log).
// Reported per frame: the mean and the worst CPU time, and the heap allocations
// of the steady frames (and how many of those frames allocate at all), and the objects
// (game objects and components) made per frame in them. The steady frames are every frame
// but each wave's set-up (its first three seconds: its cards built and brought in) and the
// fight's last: that one gathers the end report and starts the leaving, once a fight, and
// its allocations are reported apart (end_frame_allocations). steady_allocations_per_frame,
// steady_frames_allocating, steady_allocations_per_fight and steady_allocations_per_wave are
// those frames'. after_first_setup_allocations counts every frame after the first wave's set-up
// but the last, the later waves' set-ups among them.
// Among them, reported apart as well: the number frames, which show a floating number or word
// (number_frames, number_frame_allocations): the numbers are copies of one template, made
// when the fight starts for as many as it can show at once, hidden once their time is over and
// shown again for later values, their rows keeping their buffers' room meanwhile; those of them
// that make no object (reused_number_frames, reused_number_frame_allocations); and the frames
// that make objects (object_frames, object_frame_allocations), counted in the steady ones as
// every frame is: a wave's cards make their effects' holders and pooled effects (charge, anger,
// release, buffs and the block's mark) when they are built, so these are the frames where a hit
// shows more numbers than the copies made ahead, or an effect of no card shows its first of an id.
// still_frame_allocations are the allocations of all frames that make no object.
// The frames a wave's cards come on (each wave's first), the worst of them apart: wave_frame_worst_ms,
// wave_frame_allocations and wave_frame_objects; the views and their effects, the pets' items, the
// bullets and the show-ins' runs and scripts are made in the frames before (the walk, the last wave's
// end, or the frames a first wave with nothing before it waits), so these frames only take them. The
// benchmark fails when one of them, in any fight of the process, allocates or makes an object, and
// when a steady frame of any fight allocates at all.
// waves is how many waves came on; missing_effects how many scene effects the last fight asked
// for and did not find (each a fault of the shipped effect table or prefabs).
// A frame is an event frame when the fight moved in it: the rules took a step or a
// push, or a card's army, anger, death, buffs or visibility changed. The others are
// frames where only time passes. Both are reported apart: event_frames with
// event_allocations_per_frame and event_frames_allocating, and time_frames_allocating
// with time_allocations_per_frame.
// The counters above are the last fight's. Each of the three fights of the process apart
// (first_, second_ and third_fight_): its steady allocations, its set-up allocations (the
// fight's creation and its first wave's three seconds) and its peak heap over what was held
// before it, in KiB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "battle/rules/battle_log.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_card.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/test_support/whole_fight.h"
#include "engine/debug.h"
#include "engine/object.h"
#include "engine/player.h"

namespace {

// The limits this program holds (bench/README.md): the first one broken, reported at the end, and
// the program's status is then 1.
std::string g_limitBroken;

// CPU time of this process, in milliseconds: what a frame costs, whatever else the machine runs.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_WholeFightFrames(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(getenv("BENCH_LOG") != nullptr);
  battle_log::SetSink([](battle_log::Level, const std::string&) {});
  whole_fight::SetUpArt();
  double meanMs = 0, worstMs = 0, allocsPerFrame = 0, endFrameAllocs = 0, allocatingFrames = 0, objectsPerFrame = 0;
  double numberFrames = 0, numberAllocs = 0, objectFrames = 0, objectAllocs = 0, steadyPerFight = 0;
  double reusedFrames = 0, reusedAllocs = 0, stillAllocs = 0, waves = 0, afterFirstSetUp = 0;
  double eventFrames = 0, eventPerFrame = 0, eventAllocating = 0;
  double timePerFrame = 0, timeAllocating = 0;
  double waveFrameMs = 0, waveFrameAllocs = 0, waveFrameObjects = 0;
  std::vector<double> steadyOfFight, setUpOfFight, peakKbOfFight;
  int frames = 0;
  int missingEffects = 0;
  std::string error;
  // The most any wave's frame of any fight allocated and made, and where.
  long waveFrameAllocsAny = 0;
  int64_t waveFrameObjectsAny = 0;
  std::string waveFrameFault;
  // The first fight whose steady frames allocated, and where.
  std::string steadyFault;
  const bool loaded = whole_fight::LoadTemplates(&error);
  if (!loaded) state.SkipWithError(("templates: " + error).c_str());
  for (auto _ : state) {
    state.PauseTiming();
    if (!loaded) break;
    std::optional<whole_fight::Session> fight;
    bench::ResetPeakBytes();
    const long heapBefore = bench::g_liveBytes.load();
    long setUp = bench::AllocationCount();
    fight.emplace(state.range(0) == 1 ? whole_fight::Session::Play::ByHand : whole_fight::Session::Play::Auto,
                  state.range(0) != 2);
    state.ResumeTiming();
    double total = 0, worst = 0;
    long allocsAfterWarmUp = 0, endFrame = 0, afterFirstSetUpNow = 0;
    int n = 0, measured = 0, allocating = 0, numbers = 0, making = 0;
    long numberAllocsNow = 0, objectAllocsNow = 0, eventAllocsNow = 0, timeAllocsNow = 0;
    int reused = 0;
    long reusedAllocsNow = 0, stillAllocsNow = 0;
    int events = 0, eventsAllocating = 0, timesAllocating = 0;
    double waveMs = 0;
    long waveAllocs = 0;
    int64_t waveObjects = 0;
    int64_t objectsAfterWarmUp = 0;
    while (!fight->ended() && n < 30 * 60 * 20) {
      const uint64_t stateBefore = whole_fight::FightState();
      bench::TraceAllocations(n >= whole_fight::Session::kSetUpFrames);
      if (bench::g_tracing) std::fprintf(stderr, "FRAME %d\n", n);  // marks the frames in a trace
      long before = bench::AllocationCount();
      int64_t objectsBefore = engine::Object::CreatedCount();
      const int64_t numbersBefore = fight->numbersShown();
      const int wavesBefore = fight->wavesBegun();
      const double t0 = CpuMs();
      fight->StepFrame();
      const double ms = CpuMs() - t0;
      total += ms;
      if (ms > worst) worst = ms;
      long made = bench::AllocationCount() - before;
      const int64_t objects = engine::Object::CreatedCount() - objectsBefore;
      if (n == whole_fight::Session::kSetUpFrames - 1) setUp = bench::AllocationCount() - setUp;
      if (fight->wavesBegun() != wavesBefore) {
        waveMs = std::max(waveMs, ms);
        waveAllocs = std::max(waveAllocs, made);
        waveObjects = std::max(waveObjects, objects);
        if ((made > 0 || objects > 0) && waveFrameFault.empty())
          waveFrameFault = "wave " + std::to_string(fight->wavesBegun()) + " (frame " + std::to_string(n) + ") allocated " +
                           std::to_string(made) + " times and made " + std::to_string(objects) + " objects";
        waveFrameAllocsAny = std::max(waveFrameAllocsAny, made);
        waveFrameObjectsAny = std::max(waveFrameObjectsAny, objects);
      }
      if (fight->ended()) {
        endFrame = made;
      } else {
        if (n >= whole_fight::Session::kSetUpFrames) afterFirstSetUpNow += made;
        if (!fight->settingUp()) {
          allocsAfterWarmUp += made;
          ++measured;
          if (made > 0) ++allocating;
          if (made > 0 && steadyFault.empty())
            steadyFault = "fight " + std::to_string(steadyOfFight.size() + 1) + " (frame " + std::to_string(n) +
                          ") allocated " + std::to_string(made) + " times";
          // Closes the frame in a trace, so a frame making objects can be told from the others.
          if (bench::g_tracing) std::fprintf(stderr, "FRAME_MADE %lld\n", static_cast<long long>(objects));
          objectsAfterWarmUp += objects;
          if (objects > 0) {
            ++making;
            objectAllocsNow += made;
          } else {
            stillAllocsNow += made;
          }
          if (fight->numbersShown() != numbersBefore) {
            ++numbers;
            numberAllocsNow += made;
            if (objects == 0) {
              ++reused;
              reusedAllocsNow += made;
            }
          }
          if (whole_fight::FightState() != stateBefore) {
            ++events;
            eventAllocsNow += made;
            if (made > 0) ++eventsAllocating;
          } else {
            timeAllocsNow += made;
            if (made > 0) ++timesAllocating;
          }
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
    objectsPerFrame = measured ? static_cast<double>(objectsAfterWarmUp) / measured : 0;
    numberFrames = numbers;
    numberAllocs = static_cast<double>(numberAllocsNow);
    steadyPerFight = static_cast<double>(allocsAfterWarmUp);
    objectFrames = making;
    objectAllocs = static_cast<double>(objectAllocsNow);
    reusedFrames = reused;
    reusedAllocs = static_cast<double>(reusedAllocsNow);
    stillAllocs = static_cast<double>(stillAllocsNow);
    waves = fight->wavesBegun();
    afterFirstSetUp = static_cast<double>(afterFirstSetUpNow);
    steadyOfFight.push_back(steadyPerFight);
    setUpOfFight.push_back(static_cast<double>(setUp));
    peakKbOfFight.push_back(static_cast<double>(bench::PeakBytes() - heapBefore) / 1024.0);
    eventFrames = events;
    eventPerFrame = events ? static_cast<double>(eventAllocsNow) / events : 0;
    eventAllocating = eventsAllocating;
    const int timeFrames = measured - events;
    timePerFrame = timeFrames > 0 ? static_cast<double>(timeAllocsNow) / timeFrames : 0;
    timeAllocating = timesAllocating;
    missingEffects = fight->missingEffects();
    waveFrameMs = waveMs;
    waveFrameAllocs = static_cast<double>(waveAllocs);
    waveFrameObjects = static_cast<double>(waveObjects);
    fight.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["missing_effects"] = missingEffects;
  state.counters["mean_ms_per_frame"] = meanMs;
  state.counters["worst_ms_per_frame"] = worstMs;
  state.counters["allocations_per_frame"] = allocsPerFrame;
  state.counters["end_frame_allocations"] = endFrameAllocs;
  state.counters["frames_allocating"] = allocatingFrames;
  state.counters["objects_made_per_frame"] = objectsPerFrame;
  state.counters["number_frames"] = numberFrames;
  state.counters["number_frame_allocations"] = numberAllocs;
  state.counters["steady_allocations_per_frame"] = allocsPerFrame;
  state.counters["steady_frames_allocating"] = allocatingFrames;
  state.counters["steady_allocations_per_fight"] = steadyPerFight;
  state.counters["object_frames"] = objectFrames;
  state.counters["object_frame_allocations"] = objectAllocs;
  state.counters["reused_number_frames"] = reusedFrames;
  state.counters["reused_number_frame_allocations"] = reusedAllocs;
  state.counters["still_frame_allocations"] = stillAllocs;
  state.counters["waves"] = waves;
  state.counters["steady_allocations_per_wave"] = waves > 0 ? steadyPerFight / waves : 0;
  state.counters["after_first_setup_allocations"] = afterFirstSetUp;
  // The fights of the process one by one: the first is the one a player sees after starting the client.
  for (size_t i = 0; i < steadyOfFight.size() && i < 3; ++i) {
    const std::string fight = std::string(i == 0 ? "first" : i == 1 ? "second" : "third") + "_fight_";
    state.counters[fight + "steady_allocations"] = steadyOfFight[i];
    state.counters[fight + "setup_allocations"] = setUpOfFight[i];
    state.counters[fight + "peak_heap_kb"] = peakKbOfFight[i];
  }
  state.counters["event_frames"] = eventFrames;
  state.counters["event_allocations_per_frame"] = eventPerFrame;
  state.counters["event_frames_allocating"] = eventAllocating;
  state.counters["time_allocations_per_frame"] = timePerFrame;
  state.counters["time_frames_allocating"] = timeAllocating;
  state.counters["wave_frame_worst_ms"] = waveFrameMs;
  state.counters["wave_frame_allocations"] = waveFrameAllocs;
  state.counters["wave_frame_objects"] = waveFrameObjects;
  state.counters["wave_frame_allocations_any_fight"] = static_cast<double>(waveFrameAllocsAny);
  state.counters["wave_frame_objects_any_fight"] = static_cast<double>(waveFrameObjectsAny);
  // The limits: the frame a wave comes on allocates nothing and makes no object, and no steady frame
  // of any fight allocates.
  std::string fault;
  if (!waveFrameFault.empty()) fault = "a wave's frame is not ready ahead: " + waveFrameFault;
  if (fault.empty() && !steadyFault.empty()) fault = "a steady frame allocates: " + steadyFault;
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    if (g_limitBroken.empty()) g_limitBroken = fault;
  }
}
// Argument 0: automatic play; 1: by hand, as a campaign fight (full anger asks the tutorial); 2:
// automatic play whose first wave comes on with neither a walk nor an opening screen before it.
BENCHMARK(BM_WholeFightFrames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    whole_fight::SetUpArt();
    auto player = std::make_unique<engine::Player>(whole_fight::Folders());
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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_limitBroken.empty()) return 0;
  std::fprintf(stderr, "battle_view_bench: limit broken: %s\n", g_limitBroken.c_str());
  return 1;
}
