// Steady-frame allocation counts for benchmarks, read from the shared counter of every heap
// allocation (tests/support/AllocationCounter.h; link the allocation_counter library).
#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"

namespace bench {

/// Runs `frame` once per benchmark iteration and reports the heap allocations of the average
/// iteration as the counter "allocs_per_frame" (warm the scene up before calling it).
template <class Frame>
void MeasureSteadyFrames(benchmark::State& state, Frame&& frame) {
  const long before = AllocationCount();
  for (auto _ : state) frame();
  const long allocs = AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

}  // namespace bench
