#pragma once
// Marks the spans a benchmark times for valgrind's callgrind, so that its instruction count
// covers only them. Run one benchmark a program under
//   valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=OUT
// with --benchmark_filter='^NAME$' and a short --benchmark_min_time, and divide the total
// instructions (`callgrind_annotate OUT`, "PROGRAM TOTALS") by the "spans" counter, which
// counts the program's spans over every run. Outside valgrind the marks cost next to nothing.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

namespace bench {

class InstructionSpans {
 public:
  void Begin() { CALLGRIND_TOGGLE_COLLECT; }
  void End() {
    CALLGRIND_TOGGLE_COLLECT;
    ++Total();
  }
  void Report(benchmark::State& state) const { state.counters["spans"] = static_cast<double>(Total()); }

 private:
  static long& Total() {
    static long spans = 0;
    return spans;
  }
};

}  // namespace bench
