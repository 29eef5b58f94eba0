#include "frame_times.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace client {
namespace {

// The nearest-rank 99th percentile of a plain copy, for comparison.
double ExactP99(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const size_t rank = (ms.size() * 99 + 99) / 100;
  return ms[rank - 1];
}

TEST(ClientFrameTimes, MeanP99AndTheWorstFrameWithItsScreen) {
  struct Row {
    const char* name;
    std::vector<double> ms;
    double mean;
    double worst;
    int worst_frame;
  } rows[] = {
      {"one frame", {2.5}, 2.5, 2.5, 1},
      {"a spike among steady frames", {0.2, 0.2, 0.2, 13.0, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2}, 1.48, 13.0, 4},
      {"the first of equal worst frames is kept", {1, 3, 3, 2}, 2.25, 3, 2},
      {"free frames", {0, 0, 0}, 0, 0, 1},
      {"a clock that stepped back counts as free", {1, -4, 1}, 2.0 / 3, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int frame = 0;
    int asked = 0;
    FrameTimes times([&] {
      ++asked;
      return "screen " + std::to_string(frame);
    });
    for (double ms : row.ms) {
      ++frame;
      times.Add(ms);
    }
    EXPECT_EQ(times.frames(), static_cast<int>(row.ms.size()));
    EXPECT_NEAR(times.meanMs(), row.mean, 1e-9);
    EXPECT_DOUBLE_EQ(times.worstMs(), row.worst);
    EXPECT_EQ(times.worstFrame(), row.worst_frame);
    EXPECT_EQ(times.worstScreen(), "screen " + std::to_string(row.worst_frame));
    EXPECT_LE(asked, frame) << "the screen is named only for a new worst frame";
    std::vector<double> clamped = row.ms;
    for (double& v : clamped) v = std::max(v, 0.0);
    const double exact = ExactP99(clamped);
    EXPECT_GE(times.p99Ms(), exact * (1 - 1e-9));
    EXPECT_LE(times.p99Ms(), std::max(exact * 1.01, 1e-4));
    EXPECT_LE(times.p99Ms(), times.worstMs());
  }
}

TEST(ClientFrameTimes, P99OfAThousandFramesSkipsTheTenWorst) {
  // 990 frames of 0.1..1 ms, 10 spikes of 20..29 ms: the 99th percentile is the
  // slowest ordinary frame (the first), not a spike.
  std::vector<double> ms;
  for (int i = 0; i < 990; ++i) ms.push_back(1.0 - 0.9 * ((i * 37) % 990) / 989.0);
  for (int i = 0; i < 10; ++i) ms.insert(ms.begin() + 50 + i * 90, 20.0 + i);
  int asked = 0;
  std::string shown = "town";
  FrameTimes times([&] {
    ++asked;
    return shown;
  });
  for (size_t i = 0; i < ms.size(); ++i) {
    if (i == 50 + 9 * 90) shown = "mailbox";
    times.Add(ms[i]);
  }
  EXPECT_NEAR(times.p99Ms(), 1.0, 0.01);
  EXPECT_GE(times.p99Ms(), ExactP99(ms) * (1 - 1e-9));
  EXPECT_DOUBLE_EQ(times.worstMs(), 29.0);
  EXPECT_EQ(times.worstScreen(), "mailbox");
  // The screen is asked for each frame that joined the slowest five so far, and for no other.
  int joined = 0;
  std::vector<double> kept;
  for (double v : ms) {
    if (kept.size() < FrameTimes::kSlowest || v > kept.back()) {
      ++joined;
      kept.push_back(v);
      std::sort(kept.begin(), kept.end(), std::greater<>());
      if (kept.size() > FrameTimes::kSlowest) kept.pop_back();
    }
  }
  EXPECT_EQ(asked, joined);
  EXPECT_LT(asked, 60);
  ASSERT_EQ(times.slowestCount(), FrameTimes::kSlowest);
  for (int i = 0; i < FrameTimes::kSlowest; ++i) {
    EXPECT_DOUBLE_EQ(times.slowest(i).ms, 29.0 - i);
    EXPECT_EQ(times.slowest(i).frame, 51 + (9 - i) * 90);
    EXPECT_EQ(times.slowest(i).screen, i == 0 ? "mailbox" : "town");
  }
  double sum = 0;
  for (double v : ms) sum += v;
  EXPECT_NEAR(times.meanMs(), sum / 1000, 1e-9);
}

TEST(ClientFrameTimes, NothingMeasuredReadsAsZero) {
  FrameTimes times;
  EXPECT_EQ(times.frames(), 0);
  EXPECT_EQ(times.meanMs(), 0);
  EXPECT_EQ(times.p99Ms(), 0);
  EXPECT_EQ(times.worstFrame(), 0);
  EXPECT_EQ(Describe(times, 12.5), "frames 0, main thread CPU a frame: mean 0.000 ms, p99 0.000 ms, worst 0.000 ms; "
                                   "peak resident memory 12.5 MB");
}

TEST(ClientFrameTimes, TheLineNamesTheWorstFramesScreen) {
  FrameTimes times([] { return std::string(); });
  times.Add(0.5);
  EXPECT_EQ(Describe(times, 3), "frames 1, main thread CPU a frame: mean 0.500 ms, p99 0.500 ms, worst 0.500 ms "
                                "(frame 1, on no screen); peak resident memory 3.0 MB");
  FrameTimes named([] { return std::string("panels/TownPanel"); });
  named.Add(1.25);
  EXPECT_NE(Describe(named, 3).find("worst 1.250 ms (frame 1, on panels/TownPanel)"), std::string::npos);
  const std::string split = Describe(named, 64.8, {28.3, 36.5});
  EXPECT_TRUE(split.ends_with("; peak resident memory 64.8 MB (now 28.3 MB anonymous, 36.5 MB file-backed)")) << split;
}

// Each row: what is resident (the process's own pages and those of files) and, at each change of
// kind (into a look, out of it), in the looks' own heap, at each frame's end and at each change,
// then at the end.
TEST(ClientFrameTimes, ThePeaksSharesAreWhatEachSpanOfWorkReached) {
  enum Kind { kFrameEnd, kToLook, kToGame };
  struct Reading {
    Kind kind;
    double anonymous, file;
    double looks = 0;  // resident in the looks' own heap
  };
  struct Row {
    const char* name;
    std::vector<Reading> readings;
    MemoryShares::Reading end;
    double game, held, peak;
  };
  const Row rows[] = {
      {"the game alone", {{kFrameEnd, 18, 2}, {kFrameEnd, 20, 2}}, {19, 2}, 22, 0, 22},
      {"a look that takes and gives back", {{kToLook, 16, 2}, {kFrameEnd, 25, 2}, {kToGame, 16, 2}}, {16, 2}, 18, 0,
       27},
      // Other threads go on beside a look (the web peer compressing a reply the frame asked for):
      // what rises beside the looks' heap is no look's.
      {"what rises beside the looks' heap in a look is the game's", {{kToLook, 16, 2}, {kToGame, 18, 2}}, {18, 2},
       20, 0, 20},
      // Whether the game would have touched them is not known.
      {"the pages of code a look touches first are the game's", {{kToLook, 16, 2}, {kToGame, 16, 2.5}}, {17, 2.5},
       19.5, 0, 19.5},
      {"what the looks' own heap holds", {{kToLook, 16, 2}, {kToGame, 19, 2, 3}}, {19, 2}, 18, 3, 21},
      {"the game rising past a look's peak, less what the looks hold",
       {{kToLook, 16, 2}, {kToGame, 18, 2, 2}, {kFrameEnd, 22, 2}, {kToLook, 25, 2, 2}, {kToGame, 25, 2, 2}}, {26, 2},
       26, 2, 28},
      // A frame's end between two looks is the game's: it rises between the changes.
      {"the game's rise between the looks",
       {{kToLook, 16, 2}, {kToGame, 16, 2}, {kFrameEnd, 24, 2}, {kToLook, 18, 2}, {kToGame, 18, 2}}, {18, 2}, 26, 0,
       26},
      {"a look that lets go of what the looks held",
       {{kToLook, 16, 2}, {kToGame, 19, 2, 3}, {kToLook, 19, 2, 3}, {kToGame, 17, 2, 1}}, {17, 2}, 18, 1, 21},
      {"the game's memory let go in a look", {{kToLook, 16, 2}, {kToGame, 12, 2}}, {12, 2}, 18, 0, 18},
      {"a second change to the same kind reads nothing", {{kToLook, 16, 2}, {kToLook, 30, 2, 9}, {kToGame, 17, 2, 1}},
       {17, 2}, 18, 1, 19},
  };
  constexpr double kMb = 1 << 20;
  for (const Row& r : rows) {
    MemoryShares shares;
    for (const Reading& at : r.readings) {
      const MemoryShares::Reading now{at.anonymous * kMb, at.file * kMb, at.looks * kMb};
      if (at.kind == kFrameEnd)
        shares.Sample(now);
      else
        shares.Switch(at.kind == kToLook, now);
    }
    shares.End({r.end.anonymous * kMb, r.end.file * kMb});
    EXPECT_DOUBLE_EQ(shares.gamePeakBytes() / kMb, r.game) << r.name;
    EXPECT_DOUBLE_EQ(shares.harnessHeldBytes() / kMb, r.held) << r.name;
    EXPECT_DOUBLE_EQ(shares.peakBytes() / kMb, r.peak) << r.name;
  }
  FrameTimes times;
  times.Add(0.5);
  EXPECT_TRUE(Describe(times, 30, {}, {24.25, 0.5})
                  .ends_with("; peak resident memory 30.0 MB; of the peak, the game's 24.2 MB and the harness's looks' "
                             "5.8 MB (0.5 MB of it kept in their caches)"));
}

TEST(ClientFrameTimes, TheSlowestFramesAreListedSlowestFirst) {
  struct Row {
    const char* name;
    std::vector<double> ms;
    std::string line;
  } rows[] = {
      {"nothing measured", {}, ""},
      {"fewer frames than places", {0.5, 2, 1}, "slowest frames: 2.000 ms (frame 2, on s2), 1.000 ms (frame 3, on s3), "
                                                "0.500 ms (frame 1, on s1)"},
      {"a later frame of the same time stays behind", {1, 1, 1, 1, 1, 1},
       "slowest frames: 1.000 ms (frame 1, on s1), 1.000 ms (frame 2, on s2), 1.000 ms (frame 3, on s3), "
       "1.000 ms (frame 4, on s4), 1.000 ms (frame 5, on s5)"},
      {"slower frames push the quickest out", {3, 0.1, 0.2, 0.3, 0.4, 5, 0.05, 4, 0.25},
       "slowest frames: 5.000 ms (frame 6, on s6), 4.000 ms (frame 8, on s8), 3.000 ms (frame 1, on s1), "
       "0.400 ms (frame 5, on s5), 0.300 ms (frame 4, on s4)"},
      {"a stepped-back clock counts as free", {-1, 0.5}, "slowest frames: 0.500 ms (frame 2, on s2), "
                                                         "0.000 ms (frame 1, on s1)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int frame = 0;
    FrameTimes times([&] { return "s" + std::to_string(frame); });
    for (double ms : row.ms) {
      ++frame;
      times.Add(ms);
    }
    EXPECT_EQ(DescribeSlowest(times), row.line);
    if (!row.ms.empty()) {
      EXPECT_EQ(times.slowest(0).frame, times.worstFrame());
      EXPECT_EQ(times.slowest(0).screen, times.worstScreen());
    }
  }
  FrameTimes unnamed;
  unnamed.Add(0.25);
  EXPECT_EQ(DescribeSlowest(unnamed), "slowest frames: 0.250 ms (frame 1, on no screen)");
}

TEST(ClientFrameTimes, TheClocksRead) {
  const double start = ThreadCpuMs();
  volatile double x = 0;
  for (int i = 0; i < 2000000; ++i) x = x + std::sqrt(static_cast<double>(i));
  EXPECT_GT(ThreadCpuMs(), start);
  EXPECT_GT(PeakResidentMb(), 1.0);
  const ResidentMemory now = ResidentNow();
  EXPECT_GT(now.anonymous_mb, 0.1);
  EXPECT_GT(now.file_mb, 0.1);
  // The kernel keeps these counts per CPU and sums them roughly when read: after a
  // process has grown on many CPUs the two readings may part by some pages a CPU.
  const double peak = PeakResidentMb();
  EXPECT_LE(now.anonymous_mb + now.file_mb, peak + 1.0 + peak / 100);
}

// What is resident is read exactly, however many CPUs the pages were touched on: the system keeps
// its count a CPU at a time and folds each CPU's into the whole only every some tens of pages,
// which its own high-water mark and the usage's peak read as they stand.
TEST(ClientFrameTimes, WhatIsResidentCountsThePagesEachCpuTouched) {
  const int cpus = std::max(1, static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
  // Fewer pages a CPU than the system folds at once, on every CPU.
  constexpr size_t kPages = 24;
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const double bytes = static_cast<double>(cpus * kPages * page);
  // What another test's threads let go meanwhile shrinks a reading, never each of several: a
  // CPU's count left unfolded would miss its pages at every try.
  double grown = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::vector<void*> touched(cpus, nullptr);
    const MemoryShares::Reading before = ReadResident();
    ASSERT_GT(before.anonymous, 0);
    ASSERT_GT(before.file, 0);
    std::vector<std::thread> threads;
    for (int cpu = 0; cpu < cpus; ++cpu) {
      threads.emplace_back([&, cpu] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        ::pthread_setaffinity_np(::pthread_self(), sizeof one, &one);
        void* pages = ::mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) return;
        for (size_t i = 0; i < kPages; ++i) static_cast<volatile char*>(pages)[i * page] = 1;
        touched[cpu] = pages;
      });
    }
    for (std::thread& t : threads) t.join();
    const MemoryShares::Reading now = ReadResident();
    for (void* pages : touched)
      if (pages) ::munmap(pages, kPages * page);
    grown = now.anonymous - before.anonymous;
    if (grown >= bytes - 16.0 * page) break;
  }
  // The threads' own stacks and the allocator's bits beside them: a few pages more at most.
  EXPECT_GE(grown, bytes - 16.0 * page) << cpus << " CPUs";
  EXPECT_LE(grown, bytes + cpus * 16.0 * page + (2 << 20)) << cpus << " CPUs";
}

// What is resident grows by faults alone: pages another thread touches for the first time
// tell the next ask that a read is due, a read tells it no more, and with nothing touched since
// what is resident is at most what was read.
TEST(ClientFrameTimes, WhatIsResidentIsDueAReadOnceAPageCameSinceTheLast) {
  constexpr size_t kPages = 64;
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  void* pages = ::mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  // A quiet moment: a read with no fault before the next ask (the test's own threads may fault).
  bool quiet = false;
  MemoryShares::Reading read;
  for (int i = 0; i < 100 && !quiet; ++i) {
    read = ReadResident();
    quiet = !ResidentMayHaveRisen();
  }
  std::thread([&] {
    for (size_t i = 0; i < kPages; ++i) static_cast<volatile char*>(pages)[i * page] = 1;
  }).join();
  EXPECT_TRUE(ResidentMayHaveRisen()) << "pages touched on another thread";
  const MemoryShares::Reading after = ReadResident();
  EXPECT_GE(after.anonymous - read.anonymous, static_cast<double>(kPages * page) - 4 * page);
  ::munmap(pages, kPages * page);
  // Where the system may fold pages on its own the ask is always true; elsewhere a moment comes
  // when it is false, and then nothing grew.
  if (!quiet) GTEST_SKIP() << "every read met a fault, or the system folds pages into huge ones";
  for (int i = 0; i < 100; ++i) {
    read = ReadResident();
    if (ResidentMayHaveRisen()) continue;
    EXPECT_LE(ReadResident().resident(), read.resident());
    break;
  }
}

// A weighed look's allocations come from the looks' own heap, and count there until let go,
// wherever that happens; what the game does inside a look, and a look only timed, allocate from
// the game's.
TEST(ClientFrameTimes, WhatAWeighedLookAllocatesLiesInTheLooksOwnHeap) {
  if (!AllocationsCounted()) GTEST_SKIP() << "the program's operators are left out (the thread sanitizer's runtime has them)";
  constexpr size_t kMb = size_t{1} << 20;
  const double before = LookHeapResidentBytes();
  std::unique_ptr<std::vector<char>> theLooks, theGames, timed;
  {
    const HarnessLook look;
    theLooks = std::make_unique<std::vector<char>>(kMb, 'l');
    {
      const HarnessLook::Game game;
      theGames = std::make_unique<std::vector<char>>(kMb, 'g');
    }
  }
  {
    const HarnessLook search(HarnessLook::Memory::Unweighed);
    timed = std::make_unique<std::vector<char>>(kMb, 't');
  }
  const double held = LookHeapResidentBytes() - before;
  EXPECT_GE(held, kMb);
  // The look's block alone (its size class is twice its size at most).
  EXPECT_LE(held, 2 * kMb + 64 * 1024);
  // Let go in the game's work, its pages go back: its first alone stays, for its class's list.
  theLooks.reset();
  EXPECT_LE(LookHeapResidentBytes() - before, 64 * 1024);
  // Used again by a later look.
  {
    const HarnessLook look;
    theLooks = std::make_unique<std::vector<char>>(kMb, 'l');
  }
  EXPECT_GE(LookHeapResidentBytes() - before, kMb);
  EXPECT_EQ((*theLooks)[kMb - 1], 'l');
  EXPECT_EQ((*theGames)[kMb - 1], 'g');
  EXPECT_EQ((*timed)[kMb - 1], 't');
  // A block of tens of kilobytes, as a walk's records and a thumb's rows are, gives its pages back too.
  std::unique_ptr<std::vector<char>> record;
  {
    const HarnessLook look;
    record = std::make_unique<std::vector<char>>(40 * 1024, 'r');
  }
  const double withRecord = LookHeapResidentBytes();
  record.reset();
  EXPECT_GE(withRecord - LookHeapResidentBytes(), 32 * 1024);
}

// The peak is the whole process's, read on the main thread: memory another thread touched counts.
TEST(ClientFrameTimes, ThePeakCountsWhatOtherThreadsTouched) {
  const ResidentMemory now = ResidentNow();
  const double before = now.anonymous_mb + now.file_mb;
  constexpr size_t kBytes = size_t{64} << 20;
  std::thread([] {
    std::vector<char> touched(kBytes);
    for (size_t i = 0; i < touched.size(); i += 4096) touched[i] = static_cast<char>(i);
    volatile char sink = touched[kBytes / 2];
    (void)sink;
  }).join();
  EXPECT_GE(PeakResidentMb(), before + 48) << "resident before " << before;
}

// Each fight, from the frame a fight is on to the frame it is not: its frames after its first
// three seconds and those of them that allocated. Frames outside a fight count for none.
TEST(ClientFightAllocations, EachFightsFramesAfterItsSetUp) {
  struct Frame {
    bool on;
    int64_t allocations;
    int64_t stretch = 1;
  };
  struct Row {
    const char* name;
    std::vector<Frame> frames;  // a tenth of a second each
    std::vector<FightAllocations::Fight> fights;
  };
  auto fight = [](int seconds10, int64_t setUp, std::vector<int64_t> later) {
    std::vector<Frame> frames;
    for (int i = 0; i < seconds10; ++i) frames.push_back({true, setUp});
    for (int64_t a : later) frames.push_back({true, a});
    return frames;
  };
  auto join = [](std::vector<std::vector<Frame>> parts) {
    std::vector<Frame> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::vector<Frame> between{{false, 9}, {false, 9}};
  const Row rows[] = {
      {"no fight", between, {}},
      {"a set-up that allocates, then steady frames", fight(30, 50, {0, 0, 0}), {{3, 0, 0}}},
      {"allocating frames after the set-up", fight(30, 5, {0, 4, 0, 1}), {{4, 2, 5}}},
      {"two fights apart", join({between, fight(30, 1, {2}), between, fight(30, 1, {0, 0})}), {{1, 1, 2}, {2, 0, 0}}},
      {"a fight too short to pass its set-up", join({fight(10, 3, {}), between}), {{0, 0, 0}}},
      {"a wave's end and the next one's coming in are not play",
       join({fight(30, 1, {0}), {{true, 6, 0}, {true, 6, 0}, {true, 3, 2}, {true, 0, 2}, {true, 4, 2}}}), {{3, 1, 4}}},
      {"a wave ending and the next beginning in one frame", join({fight(30, 1, {0, 0}), {{true, 5, 2}, {true, 0, 2}}}),
       {{3, 0, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    size_t at = 0;
    FightAllocations fights([&row, &at] { return row.frames[at].on; }, [&row, &at] { return row.frames[at].stretch; });
    for (; at < row.frames.size(); ++at) fights.Add(0.1, row.frames[at].allocations);
    ASSERT_EQ(fights.fights().size(), row.fights.size());
    for (size_t i = 0; i < row.fights.size(); ++i) {
      EXPECT_EQ(fights.fights()[i].frames, row.fights[i].frames) << "fight " << i + 1;
      EXPECT_EQ(fights.fights()[i].allocating, row.fights[i].allocating) << "fight " << i + 1;
      EXPECT_EQ(fights.fights()[i].allocations, row.fights[i].allocations) << "fight " << i + 1;
    }
  }
}

TEST(ClientFightAllocations, AFrameWithATouchIsTheTouchs) {
  FightAllocations fights([] { return true; });
  for (int i = 0; i < 40; ++i) fights.Add(0.1, 0);
  FightAllocations::Touched();
  fights.Add(0.1, 9);
  fights.Add(0.1, 2);
  ASSERT_EQ(fights.fights().size(), 1u);
  EXPECT_EQ(fights.fights()[0].frames, 11);
  EXPECT_EQ(fights.fights()[0].allocating, 1);
  EXPECT_EQ(fights.fights()[0].allocations, 2);
}

TEST(ClientFightAllocations, TheLineTellsEachFight) {
  size_t at = 0;
  const bool on[] = {true, true, true, false, true, true};
  FightAllocations fights([&] { return on[at]; });
  for (; at < std::size(on); ++at) fights.Add(2.0, at == 2 ? 7 : 0);
  const std::vector<std::string> lines = DescribeFights(fights, true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "fight 1: 1 of 2 frames after its first 3 s allocate (7 allocations)");
  EXPECT_EQ(lines[1], "fight 2: 0 of 1 frames after its first 3 s allocate (0 allocations)");
  // A program that counts none tells no number of allocating frames.
  const std::vector<std::string> uncounted = DescribeFights(fights, false);
  ASSERT_EQ(uncounted.size(), 2u);
  EXPECT_EQ(uncounted[1].rfind("fight 2: 1 frames after its first 3 s, their allocations not counted ", 0), 0u) << uncounted[1];
}

// The program's operators count this thread's allocations, and the looks' are told apart.
TEST(ClientFightAllocations, TheThreadsAllocationsAreCountedAndTheLooksApart) {
  if (!AllocationsCounted()) GTEST_SKIP() << "the program's operators are left out (the thread sanitizer's runtime has them)";
  const int64_t before = ThreadAllocations();
  auto made = std::make_unique<int>(3);
  EXPECT_EQ(ThreadAllocations() - before, 1);
  HarnessLook::TakeAllocations();
  {
    HarnessLook look;
    std::vector<int> in(100);
    EXPECT_EQ(in.size(), 100u);
  }
  EXPECT_EQ(HarnessLook::TakeAllocations(), 1);
  // Another thread's are its own.
  int64_t there = -1;
  std::thread([&there] {
    const int64_t start = ThreadAllocations();
    auto other = std::make_unique<int>(4);
    there = ThreadAllocations() - start;
  }).join();
  EXPECT_EQ(there, 1);
}

}  // namespace
}  // namespace client
