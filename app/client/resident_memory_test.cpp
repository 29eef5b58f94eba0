#include "resident_memory.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace client {
namespace {

// Each row: what is resident (the process's own pages and those of files) and, at each change of
// kind (into a look, out of it), in the looks' own heap, at each frame's end and at each change,
// then at the end.
TEST(ClientResidentMemory, ThePeaksSharesAreWhatEachSpanOfWorkReached) {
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
}

// What is resident is read exactly, however many CPUs the pages were touched on: the system keeps
// its count a CPU at a time and folds each CPU's into the whole only every some tens of pages,
// which its own high-water mark and the usage's peak read as they stand.
TEST(ClientResidentMemory, WhatIsResidentCountsThePagesEachCpuTouched) {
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
TEST(ClientResidentMemory, WhatIsResidentIsDueAReadOnceAPageCameSinceTheLast) {
  constexpr size_t kPages = 64;
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const double expected = static_cast<double>(kPages * page) - 4 * page;
  // Threads an earlier test left may give pages back meanwhile (the whole program shuffled): the
  // growth is tried again then, while every try must tell that a read is due.
  bool quiet = false;
  double grown = 0;
  MemoryShares::Reading read;
  for (int attempt = 0; attempt < 5 && grown < expected; ++attempt) {
    void* pages = ::mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    // A quiet moment: a read with no fault before the next ask (the test's own threads may fault).
    bool calm = false;
    for (int i = 0; i < 100 && !calm; ++i) {
      read = ReadResident();
      calm = !ResidentMayHaveRisen();
    }
    quiet = quiet || calm;
    std::thread([&] {
      for (size_t i = 0; i < kPages; ++i) static_cast<volatile char*>(pages)[i * page] = 1;
    }).join();
    EXPECT_TRUE(ResidentMayHaveRisen()) << "pages touched on another thread";
    grown = ReadResident().anonymous - read.anonymous;
    ::munmap(pages, kPages * page);
  }
  EXPECT_GE(grown, expected);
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


// What is resident is the whole process's, read on the main thread: memory another thread
// touched counts, and the peak's readings meet it.
TEST(ClientResidentMemory, ThePeakCountsWhatOtherThreadsTouched) {
  const double before = ReadResident().resident();
  static constexpr size_t kBytes = size_t{64} << 20;
  std::unique_ptr<std::vector<char>> touched;
  std::thread([&touched] {
    touched = std::make_unique<std::vector<char>>(kBytes);
    for (size_t i = 0; i < touched->size(); i += 4096) (*touched)[i] = static_cast<char>(i);
  }).join();
  MemoryShares shares;
  shares.Sample(ReadResident());
  touched.reset();
  shares.End(ReadResident());
  EXPECT_GE(shares.peakBytes(), before + 48.0 * (1 << 20)) << "resident before " << before;
  EXPECT_GE(shares.gamePeakBytes(), before + 48.0 * (1 << 20));
}

}  // namespace
}  // namespace client
